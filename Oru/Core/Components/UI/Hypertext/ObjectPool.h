/*
 * Lends out elements and takes them back for reuse, the last returned going out first. Get makes a
 * new element only when the stack is empty, and Release runs its hook before storing the element.
 * There is no lock, so borrowers must not use one pool from several threads at once.
 */
#pragma once
#include <functional>
#include <memory>
#include <stack>
#include <type_traits>

#include "Vell/Core/Log.h"

namespace Oru::Core::Components::UI::Hypertext {

// A small stack of reusable elements (lists lent to mesh builds).
template <class T>
class ObjectPool {
public:
    explicit ObjectPool(std::function<void(T&)> onGet = {}, std::function<void(T&)> onRelease = {})
        : _onGet(std::move(onGet)), _onRelease(std::move(onRelease)) {}

    // Counts the elements Get has made, whether lent or waiting; Release does not lower it.
    int CountAll = 0;
    int CountInactive() const { return static_cast<int>(_stack.size()); }
    int CountActive() const { return CountAll - CountInactive(); }

    T Get() {
        T element{};
        if (_stack.empty()) {
            element = MakeNew();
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
        // Run before the push, so waiting elements are already reset and hold no old contents.
        if (_onRelease) _onRelease(element);
        _stack.push(std::move(element));
    }

private:
    // A pool of shared objects lends a new object, not an empty handle.
    static T MakeNew() {
        // A default shared pointer would be null, and the borrower could not use it.
        if constexpr (IsShared<T>::value) {
            return std::make_shared<typename T::element_type>();
        } else {
            return T{};
        }
    }
    template <class U>
    struct IsShared : std::false_type {};
    template <class U>
    struct IsShared<std::shared_ptr<U>> : std::true_type {};

    std::stack<T> _stack;
    std::function<void(T&)> _onGet;
    std::function<void(T&)> _onRelease;
};

}  // namespace Oru::Core::Components::UI::Hypertext
