// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace almacore {

// A day's event codes: a singly linked list with insertion at the head, so position 1
// is the code added last. Duplicates are kept.
class List2 {
public:
    List2() = default;
    ~List2();
    List2(const List2&) = delete;
    List2& operator=(const List2&) = delete;

    void Add(int code);
    int Count() const { return count_; }
    // 1-based from the head; 0 for a position <= 0 or beyond the count.
    int GetItem(int position) const;
    bool HasItem(int code) const;
    // Removes every node holding the code.
    void Erase(int code);
    // Removes every node.
    void Clear();

private:
    struct Node {
        int* value;
        Node* next;
    };
    Node* head_ = nullptr;
    int count_ = 0;
};

}  // namespace almacore
