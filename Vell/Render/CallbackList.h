#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "Vell/Core/BlockPool.h"
#include "Vell/Core/Guard.h"
#include "Vell/Core/InlineFunction.h"
#include "Vell/Core/SpareStorage.h"

namespace Vell {

// Listeners removed by the id Add returned, for lists that run every frame or
// on every animation event: unlike Event, invoking does not copy the list.
// Listeners removed meanwhile are skipped, listeners added meanwhile wait for
// the next call, and a failing listener is logged while the others run on.
template <class... Args>
class CallbackList {
public:
    using Listener = std::function<void(Args...)>;

    CallbackList() = default;
    CallbackList(const CallbackList&) = default;
    CallbackList(CallbackList&&) noexcept = default;
    CallbackList& operator=(const CallbackList&) = default;
    CallbackList& operator=(CallbackList&&) noexcept = default;
    // Lists come and go with their owners (an animation's every entry): the next list reuses the storage.
    ~CallbackList() { SpareEntries::Give(std::move(entries_)); }

    int Add(Listener listener) { return Keep(Slot(std::move(listener))); }
    // A small listener (a weak pointer and a few words) is kept in place, in
    // its pooled block, and costs no allocation of its own.
    template <class F, class = std::enable_if_t<std::is_invocable_v<std::decay_t<F>&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, Listener>>>
    int Add(F&& listener) {
        return Keep(Slot::From(std::forward<F>(listener)));
    }
    bool Remove(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->id != id || it->removed) continue;
            if (depth_ > 0)
                it->removed = true;
            else
                entries_.erase(it);
            return true;
        }
        return false;
    }
    void Clear() {
        if (depth_ == 0) {
            entries_.clear();
            return;
        }
        for (Entry& e : entries_) e.removed = true;
    }
    std::size_t size() const {
        std::size_t n = 0;
        for (const Entry& e : entries_) n += e.removed ? 0 : 1;
        return n;
    }
    bool empty() const { return size() == 0; }

    void Invoke(Args... args) {
        if (entries_.empty()) return;
        ++depth_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
            if (entries_[i].removed) continue;
            // Held while it runs: it may add listeners and so move the list.
            const std::shared_ptr<Slot> l = entries_[i].listener;
            Guard([&] { (*l)(args...); });
        }
        if (--depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }

private:
    using Slot = InlineFunction<void(Args...)>;
    struct Entry {
        int id;
        std::shared_ptr<Slot> listener;
        bool removed;
    };
    using SpareEntries = SpareStorage<std::vector<Entry>, 16>;

    int Keep(Slot listener) {
        if (entries_.capacity() == 0) entries_ = SpareEntries::Take();
        entries_.push_back({nextId_, std::allocate_shared<Slot>(PoolAllocator<Slot>(), std::move(listener)), false});
        return nextId_++;
    }

    std::vector<Entry> entries_;
    int nextId_ = 1;
    int depth_ = 0;
};

}  // namespace Vell
