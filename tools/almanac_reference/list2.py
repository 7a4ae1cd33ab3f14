# SPDX-License-Identifier: GPL-3.0-or-later
"""List2: a singly linked list of int event codes, inserting at the head."""


class _Node:
    __slots__ = ("item", "next")

    def __init__(self, item, nxt):
        self.item = item
        self.next = nxt


class List2:
    def __init__(self):
        self.head = None
        self.count = 0

    def Add(self, code):
        # Duplicates are allowed; the newest code is position 1.
        self.head = _Node(int(code), self.head)
        self.count += 1

    def Count(self):
        return self.count

    def GetItem(self, position):
        if position <= 0 or position > self.count:
            return 0
        node = self.head
        for _ in range(position - 1):
            node = node.next
        return node.item

    def HasItem(self, code):
        node = self.head
        while node is not None:
            if node.item == code:
                return True
            node = node.next
        return False

    def Erase(self, code):
        """Removes every node that holds the code."""
        prev = None
        node = self.head
        while node is not None:
            nxt = node.next
            if node.item == code:
                if prev is None:
                    self.head = nxt
                else:
                    prev.next = nxt
                self.count -= 1
            else:
                prev = node
            node = nxt

    def Clear(self):
        self.head = None
        self.count = 0

    def items(self):
        """Codes from position 1 (head) to Count()."""
        out = []
        node = self.head
        while node is not None:
            out.append(node.item)
            node = node.next
        return out
