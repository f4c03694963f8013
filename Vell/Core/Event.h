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

    int Add(Listener listener) {
        const int id = nextId_++;
        entries_.push_back({id, std::move(listener)});
        return id;
    }
    bool Remove(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->id == id) {
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }
    void Clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) Guard([&] { e.listener(args...); });
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace Vell
