#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "Vell/Core/Engine.h"
#include "Vell/Core/Exception.h"

namespace App::Runtime::Common {

// A stack of released objects with hooks on hand-out and take-back. Objects
// are shared so that one may still be held by its user after a Clear.
template <class T>
class Pool {
public:
    using Hook = std::function<void(T&)>;

    Pool(Hook actionOnGet = {}, Hook actionOnRecycle = {})
        : _actionOnGet(std::move(actionOnGet)), _actionOnRecycle(std::move(actionOnRecycle)) {}

    std::shared_ptr<T> Get() {
        std::shared_ptr<T> element;
        if (_stack.empty()) {
            element = std::make_shared<T>();
            ++count_;
        } else {
            element = std::move(_stack.back());
            _stack.pop_back();
        }
        if (_actionOnGet) _actionOnGet(*element);
        return element;
    }

    // Only a release of the object on top is caught as a double release.
    void Recycle(std::shared_ptr<T> element) {
        if (!_stack.empty() && _stack.back() == element)
            throw Vell::Exception(
                "Internal error. Trying to destroy object that is already released to pool.");
        if (_actionOnRecycle) _actionOnRecycle(*element);
        _stack.push_back(std::move(element));
    }

    // Objects still handed out are forgotten.
    void Clear() {
        _stack.clear();
        count_ = 0;
    }

    int count() const { return count_; }
    int activeCount() const { return count_ - inactiveCount(); }
    int inactiveCount() const { return static_cast<int>(_stack.size()); }

private:
    std::vector<std::shared_ptr<T>> _stack;
    Hook _actionOnGet;
    Hook _actionOnRecycle;
    int count_ = 0;
};

// One shared pool of lists per element type; a returned list is cleared and
// keeps its capacity, so per-frame users allocate nothing once warm.
template <class T>
class ListPool {
public:
    static std::shared_ptr<std::vector<T>> Get() { return Shared().Get(); }
    static void Recycle(std::shared_ptr<std::vector<T>> element) { Shared().Recycle(std::move(element)); }

private:
    static Pool<std::vector<T>>& Shared() {
        static Pool<std::vector<T>>* pool = [] {
            auto* p = new Pool<std::vector<T>>({}, [](std::vector<T>& l) { l.clear(); });
            Vell::Engine::AddResetHook([p] { p->Clear(); });
            return p;
        }();
        return *pool;
    }
};

}  // namespace App::Runtime::Common
