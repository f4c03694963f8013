#pragma once
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Vell {

// A move-only callable kept inside the object, never on the heap: for
// handlers stored on paths that must not allocate once warm. std::function
// keeps only trivially copyable callables of two words in place, so a capture
// of a weak or shared pointer already goes to the heap there. A callable
// larger than the capacity is refused at compile time.
template <class Signature, std::size_t Capacity = 6 * sizeof(void*)>
class InlineFunction;

namespace Detail {
template <class T>
inline constexpr bool kIsStdFunction = false;
template <class S>
inline constexpr bool kIsStdFunction<std::function<S>> = true;
}  // namespace Detail

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
    template <class F>
    static constexpr bool kCallable =
        !std::is_same_v<std::decay_t<F>, InlineFunction> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>;

public:
    static constexpr std::size_t kCapacity = Capacity;

    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}

    template <class F, class = std::enable_if_t<kCallable<F>>>
    InlineFunction(F&& f) {
        using D = std::decay_t<F>;
        static_assert(sizeof(D) <= Capacity, "the callable does not fit in place: raise the capacity");
        static_assert(alignof(D) <= alignof(std::max_align_t));
        static_assert(std::is_nothrow_move_constructible_v<D>);
        // An empty std::function or null pointer stays empty, as std::function would.
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> || Detail::kIsStdFunction<D>)
            if (f == nullptr) return;
        ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
        ops_ = &kOps<D>;
    }

    InlineFunction(InlineFunction&& other) noexcept { Take(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            Take(other);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    // In place when it fits, else through a std::function: for APIs that take
    // any callable and keep the small ones off the heap.
    template <class F, class = std::enable_if_t<kCallable<F>>>
    static InlineFunction From(F&& f) {
        if constexpr (sizeof(std::decay_t<F>) <= Capacity && alignof(std::decay_t<F>) <= alignof(std::max_align_t) &&
                      std::is_nothrow_move_constructible_v<std::decay_t<F>>)
            return InlineFunction(std::forward<F>(f));
        else
            return InlineFunction(std::function<R(Args...)>(std::forward<F>(f)));
    }

    explicit operator bool() const noexcept { return ops_ != nullptr; }

    R operator()(Args... args) const {
        if (ops_ == nullptr) throw std::bad_function_call();
        return ops_->invoke(storage_, std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*move)(void* from, void* to) noexcept;
        void (*destroy)(void*) noexcept;
    };

    template <class D>
    static constexpr Ops kOps{
        [](void* p, Args&&... args) -> R {
            return std::invoke(*static_cast<D*>(p), std::forward<Args>(args)...);
        },
        [](void* from, void* to) noexcept {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        },
        [](void* p) noexcept { static_cast<D*>(p)->~D(); },
    };

    void Take(InlineFunction& other) noexcept {
        if (other.ops_ == nullptr) return;
        other.ops_->move(other.storage_, storage_);
        ops_ = std::exchange(other.ops_, nullptr);
    }
    void Reset() noexcept {
        if (ops_ != nullptr) std::exchange(ops_, nullptr)->destroy(storage_);
    }

    // Called through a const handle as std::function is: the callable itself may change.
    alignas(std::max_align_t) mutable unsigned char storage_[Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace Vell
