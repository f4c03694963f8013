#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "Vell/Core/Guard.h"

namespace Vell {

// A listener list whose entries are removed by the id Add returned. Invoke
// calls the list as it was when it began; a failing listener is logged and the
// next one still runs.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Most lists hold one listener (a button's click): it is kept in place, so
    // setting it up costs no block of its own. The slot is filled only while the
    // list is empty, so it is always older than every entry of the rest.
    int Add(Listener listener) {
        const int id = nextId_++;
        if (!hasFirst_ && rest_.empty()) {
            first_ = {id, std::move(listener)};
            hasFirst_ = true;
        } else {
            rest_.push_back({id, std::move(listener)});
        }
        return id;
    }
    bool Remove(int id) {
        if (hasFirst_ && first_.id == id) {
            hasFirst_ = false;
            first_.listener = nullptr;
            return true;
        }
        for (auto it = rest_.begin(); it != rest_.end(); ++it) {
            if (it->id == id) {
                rest_.erase(it);
                return true;
            }
        }
        return false;
    }
    void Clear() {
        hasFirst_ = false;
        first_.listener = nullptr;
        rest_.clear();
    }
    bool empty() const { return !hasFirst_ && rest_.empty(); }
    std::size_t size() const { return (hasFirst_ ? 1 : 0) + rest_.size(); }

    void Invoke(Args... args) const {
        if (empty()) return;
        // The list as it was when the call began: listeners may add or remove.
        const bool hadFirst = hasFirst_;
        const Listener first = hadFirst ? first_.listener : Listener();
        const std::vector<Entry> rest = rest_;
        if (hadFirst) Guard([&] { first(args...); });
        for (const Entry& e : rest) Guard([&] { e.listener(args...); });
    }

private:
    struct Entry {
        int id = 0;
        Listener listener;
    };
    Entry first_;
    bool hasFirst_ = false;
    std::vector<Entry> rest_;
    int nextId_ = 1;
};

}  // namespace Vell
