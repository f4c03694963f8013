#pragma once
#include <functional>
#include <stack>

#include "Vell/Core/Log.h"

namespace Oru::Core::Components::UI::Hypertext {

// A small stack of reusable elements (lists lent to mesh builds).
template <class T>
class ObjectPool {
public:
    explicit ObjectPool(std::function<void(T&)> onGet = {}, std::function<void(T&)> onRelease = {})
        : _onGet(std::move(onGet)), _onRelease(std::move(onRelease)) {}

    int CountAll = 0;
    int CountInactive() const { return static_cast<int>(_stack.size()); }
    int CountActive() const { return CountAll - CountInactive(); }

    T Get() {
        T element{};
        if (_stack.empty()) {
            ++CountAll;
        } else {
            element = std::move(_stack.top());
            _stack.pop();
        }
        if (_onGet) _onGet(element);
        return element;
    }
    void Release(T element) {
        if (!_stack.empty() && _stack.top() == element)
            Vell::Log::Error("Internal error. Trying to destroy object that is already released to pool.");
        if (_onRelease) _onRelease(element);
        _stack.push(std::move(element));
    }

private:
    std::stack<T> _stack;
    std::function<void(T&)> _onGet;
    std::function<void(T&)> _onRelease;
};

}  // namespace Oru::Core::Components::UI::Hypertext
