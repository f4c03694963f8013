#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "Oru/Core/EventSystems/Delegate.h"

namespace Oru::Core {

// The ordered callback list every event of the framework keeps. Adding
// appends (a callback added twice runs twice); removing drops the last
// occurrence of the same callback; Invoke calls the list as it was when it
// began, and a failure of a callback ends the call and reaches the caller.
//
// The list is shared with running calls and copied only when it is changed
// while a call holds it, so a call never allocates.
template <class... A>
class CallbackList {
public:
    using Callback = Action<A...>;

    void Add(Callback callback) { Mutable().push_back(std::move(callback)); }

    // Whether the callback was found.
    bool Remove(const Callback& callback) {
        if (!items_) return false;
        for (std::size_t i = items_->size(); i-- > 0;) {
            if ((*items_)[i] == callback) {
                std::vector<Callback>& items = Mutable();
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }

    void Clear() { items_.reset(); }
    bool Empty() const { return !items_ || items_->empty(); }
    std::size_t Count() const { return items_ ? items_->size() : 0; }

    // Touches no member after the first callback runs, so a callback may
    // destroy the object that holds this list.
    void Invoke(A... args) const {
        if (Empty()) return;
        const std::shared_ptr<const std::vector<Callback>> snapshot = items_;
        for (const Callback& callback : *snapshot) callback(args...);
    }

private:
    std::vector<Callback>& Mutable() {
        if (!items_)
            items_ = std::make_shared<std::vector<Callback>>();
        else if (items_.use_count() > 1)
            items_ = std::make_shared<std::vector<Callback>>(*items_);
        return *items_;
    }

    std::shared_ptr<std::vector<Callback>> items_;
};

}  // namespace Oru::Core
