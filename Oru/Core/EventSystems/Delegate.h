#pragma once
#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

namespace Oru::Core {

// A callable with an identity, so that a callback list can remove "the same
// callback": the same function on the same object. A delegate made from a
// member function or a free function is the same as every other delegate made
// from that function (and object); one made from a lambda or functor is a new
// callback, which its copies share.
template <class Signature>
class Delegate;

namespace Detail {

struct DelegateIdentity {
    enum class Kind : std::uint8_t { Empty, Unique, Function, Member };
    Kind kind = Kind::Empty;
    const void* target = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> code{};

    static DelegateIdentity Unique() {
        static std::uint64_t next = 0;
        DelegateIdentity id;
        id.kind = Kind::Unique;
        const std::uint64_t n = ++next;
        std::memcpy(id.code.data(), &n, sizeof n);
        return id;
    }
    template <class P>
    static DelegateIdentity Of(Kind kind, const void* target, P pointer) {
        static_assert(sizeof(P) <= sizeof(code));
        DelegateIdentity id;
        id.kind = kind;
        id.target = target;
        std::memcpy(id.code.data(), &pointer, sizeof(P));
        return id;
    }
    bool operator==(const DelegateIdentity&) const = default;
};

}  // namespace Detail

template <class R, class... A>
class Delegate<R(A...)> {
public:
    Delegate() = default;

    // A new callback (lambda, functor, std::function).
    template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, Delegate> && std::is_invocable_r_v<R, F&, A...>)
        Delegate(F&& callable)
        : fn_(std::forward<F>(callable)), id_(Detail::DelegateIdentity::Unique()) {}

    // A free function: the same as every delegate of that function.
    Delegate(R (*function)(A...))
        : fn_(function),
          id_(function
                  ? Detail::DelegateIdentity::Of(Detail::DelegateIdentity::Kind::Function, nullptr, function)
                  : Detail::DelegateIdentity{}) {}

    // A member function on an object: the same as every delegate of that pair.
    template <class C, class M>
    requires(std::is_member_function_pointer_v<M>&& std::is_invocable_r_v<R, M, C*, A...>)
        Delegate(C* object, M method)
        : fn_([object, method](A... args) -> R { return (object->*method)(std::forward<A>(args)...); }),
          id_(Detail::DelegateIdentity::Of(Detail::DelegateIdentity::Kind::Member, object, method)) {}

    // As above with the method fixed at compile time, which keeps the callable
    // small enough to need no heap block.
    template <auto Method, class C>
    static Delegate Bind(C* object) {
        Delegate d;
        d.fn_ = [object](A... args) -> R { return (object->*Method)(std::forward<A>(args)...); };
        d.id_ = Detail::DelegateIdentity::Of(Detail::DelegateIdentity::Kind::Member, object, Method);
        return d;
    }

    R operator()(A... args) const { return fn_(std::forward<A>(args)...); }
    explicit operator bool() const { return static_cast<bool>(fn_); }

    // The same callback, not equal behaviour.
    bool operator==(const Delegate& other) const { return id_ == other.id_; }

    // A delegate that compares equal to this one and calls nothing: what a
    // handle keeps to remove the callback later without copying its target.
    Delegate Identity() const {
        Delegate d;
        d.id_ = id_;
        return d;
    }

private:
    std::function<R(A...)> fn_;
    Detail::DelegateIdentity id_;
};

template <class... A>
using Action = Delegate<void(A...)>;
template <class R, class... A>
using Func = Delegate<R(A...)>;

}  // namespace Oru::Core
