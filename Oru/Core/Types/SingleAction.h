#pragma once
#include <functional>
#include <utility>

#include "Vell/Core/Exception.h"

namespace Oru::Core::Types {

// Runs its callback once (SingleAction<> without an argument, SingleAction<T>
// with one). The flag is set after the callback returns, so a failing callback
// is tried again by the next Invoke.
template <class... T>
class SingleAction {
public:
    explicit SingleAction(std::function<void(T...)> action) : action_(std::move(action)) {}

    void Invoke(T... arguments) {
        if (invoked_) return;
        if (!action_) throw Vell::NullReferenceError();
        action_(std::forward<T>(arguments)...);
        invoked_ = true;
    }

private:
    std::function<void(T...)> action_;
    bool invoked_ = false;
};

}  // namespace Oru::Core::Types
