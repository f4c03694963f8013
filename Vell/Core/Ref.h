#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "Vell/Core/BlockPool.h"
#include "Vell/Core/Exception.h"

namespace Vell {

// A counted handle to an engine object. "Set" means it names an object; "alive"
// means that object is not destroyed. A destroyed object's memory lives while
// any handle holds it, and its plain data stays readable. Handles compare and
// hash by the object's serial, which is never reused.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(std::shared_ptr<T> p) : p_(std::move(p)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : p_(other.shared()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(Ref<U>&& other) : p_(std::move(other).shared()) {}

    bool IsSet() const { return p_ != nullptr; }
    bool IsAlive() const { return p_ != nullptr && p_->IsAlive(); }
    // As the engine's objects test in a condition: alive.
    explicit operator bool() const { return IsAlive(); }

    T* get() const { return p_.get(); }
    T* operator->() const {
        if (!p_) throw NullReferenceError();
        return p_.get();
    }
    T& operator*() const {
        if (!p_) throw NullReferenceError();
        return *p_;
    }
    std::uint64_t serial() const { return p_ ? p_->serial() : 0; }
    void Reset() { p_.reset(); }

    // The same object as another type, or an empty handle when it is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(std::dynamic_pointer_cast<U>(p_));
    }

    const std::shared_ptr<T>& shared() const& { return p_; }
    std::shared_ptr<T> shared() && { return std::move(p_); }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return serial() == o.serial();
    }
    // Tests "set", not "alive": a destroyed object's handle is not null.
    bool operator==(std::nullptr_t) const { return p_ == nullptr; }

private:
    std::shared_ptr<T> p_;
};

// A new object held by a handle. Its block (object and count together) comes
// from the block pool: screens copy and free engine objects by the thousand.
template <class T, class... Args>
Ref<T> MakeRef(Args&&... args) {
    return Ref<T>(std::allocate_shared<T>(PoolAllocator<T>{}, std::forward<Args>(args)...));
}

}  // namespace Vell

template <class T>
struct std::hash<Vell::Ref<T>> {
    std::size_t operator()(const Vell::Ref<T>& r) const noexcept {
        return std::hash<std::uint64_t>{}(r.serial());
    }
};
