// SPDX-License-Identifier: GPL-3.0-or-later
#include "list2.h"

namespace almacore {

// Holds int codes in a hand-managed linked list whose nodes own separately allocated values, so
// every removal frees both value and node and keeps the count in step.
List2::~List2() {
    Clear();
}

void List2::Add(int code) {
    head_ = new Node{new int(code), head_};
    ++count_;
}

int List2::GetItem(int position) const {
    // The count bounds the walk below, so it never follows a null link.
    if (position <= 0 || position > count_) return 0;
    const Node* node = head_;
    for (int p = 1; p < position; ++p) node = node->next;
    return *node->value;
}

bool List2::HasItem(int code) const {
    for (const Node* node = head_; node != nullptr; node = node->next)
        if (*node->value == code) return true;
    return false;
}

void List2::Erase(int code) {
    // Working on the link rather than the node lets the head be unlinked like any other node.
    Node** link = &head_;
    while (*link != nullptr) {
        Node* node = *link;
        if (*node->value == code) {
            *link = node->next;
            delete node->value;
            delete node;
            --count_;
        } else {
            link = &node->next;
        }
    }
}

void List2::Clear() {
    while (head_ != nullptr) {
        Node* node = head_;
        head_ = node->next;
        delete node->value;
        delete node;
    }
    count_ = 0;
}

}  // namespace almacore
