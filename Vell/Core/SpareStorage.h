#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace Vell {

// Emptied strings or vectors whose heap storage the next user on the same
// thread takes, for objects made and dropped at every use. Bounded, and given
// back to the heap when the thread ends.
template <class T, std::size_t Limit>
class SpareStorage {
public:
    // A spare value (empty, with its storage), or a new one.
    static T Take() {
        Store& s = t_store;
        if (s.items == nullptr || s.items->empty()) return T{};
        T v = std::move(s.items->back());
        s.items->pop_back();
        return v;
    }

    // Empties the value and keeps its storage for the next Take.
    static void Give(T&& v) {
        if (v.capacity() <= T{}.capacity()) return;
        // First: what its elements hold may give storage back meanwhile.
        v.clear();
        Store& s = t_store;
        if (s.closed) return;
        if (s.items == nullptr) {
            t_closer.armed = true;
            s.items = new std::vector<T>();
            s.items->reserve(Limit);
        }
        if (s.items->size() < Limit) s.items->push_back(std::move(v));
    }

private:
    // Trivially destructible, so that values dropped after the thread's exit
    // hooks ran (by static objects) still find it, closed.
    struct Store {
        std::vector<T>* items;
        bool closed;
    };
    struct Closer {
        bool armed = false;
        ~Closer() {
            t_store.closed = true;
            delete t_store.items;
            t_store.items = nullptr;
        }
    };
    static inline thread_local Store t_store{};
    static inline thread_local Closer t_closer{};
};

}  // namespace Vell
