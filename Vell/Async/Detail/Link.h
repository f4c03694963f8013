#pragma once

namespace Vell::Detail {

// An intrusive doubly-linked list node; a list is a sentinel Link. Waits live
// in coroutine frames, so linking them costs no allocation and a frame that is
// destroyed unlinks itself.
struct Link {
    Link* prev = this;
    Link* next = this;

    Link() = default;
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;
    ~Link() { Unlink(); }

    bool Linked() const { return next != this; }
    bool Empty() const { return next == this; }

    void Unlink() {
        prev->next = next;
        next->prev = prev;
        prev = next = this;
    }

    // Links this node at the end of the list headed by `head`.
    void LinkBack(Link& head) {
        Unlink();
        prev = head.prev;
        next = &head;
        head.prev->next = this;
        head.prev = this;
    }

    // Moves every node of this list to the (empty) list `into`.
    void SpliceInto(Link& into) {
        if (Empty()) return;
        into.next = next;
        into.prev = prev;
        next->prev = &into;
        prev->next = &into;
        prev = next = this;
    }
};

// A link that knows the object it is a member of.
template <class T>
struct BackLink : Link {
    T* object = nullptr;
};

}  // namespace Vell::Detail
