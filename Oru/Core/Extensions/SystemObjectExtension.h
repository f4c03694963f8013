#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "Oru/Core/Extensions/TypeExtension.h"
#include "Vell/Core/Ref.h"

namespace Oru::Core::Extensions::SystemObjectExtension {

namespace Detail {

template <class T>
void* MostDerived(T& self) {
    if constexpr (std::is_polymorphic_v<T>)
        return dynamic_cast<void*>(&self);
    else
        return &self;
}

// The run-time type of an object; only registered types have members by name.
template <class T>
Type RequireRegistered(const T& self) {
    const Type type = TypeRegistry::TypeOf(self);
    if (type == nullptr)
        throw Vell::InvalidOperationError(std::string("The type '") + typeid(self).name() +
                                          "' is not registered for access by name.");
    return type;
}

// The member of that exact name on the type or a base, with the object
// pointer moved to the type that declares it.
const MemberInfo* FindMember(Type type, std::string_view name, bool field, void*& object);

template <class V>
V Unbox(std::any value) {
    if (!value.has_value()) {
        if constexpr (std::is_default_constructible_v<V> &&
                      (std::is_pointer_v<V> || requires(V v) { v == nullptr; }))
            return V{};
        else
            throw Vell::NullReferenceError();
    }
    if (V* p = std::any_cast<V>(&value)) return std::move(*p);
    throw Vell::ArgumentError("Specified cast is not valid.");
}

template <class T>
void SetMember(T& self, std::string_view name, const std::any& value, bool field) {
    void* object = MostDerived(self);
    const MemberInfo* m = FindMember(RequireRegistered(self), name, field, object);
    if (m == nullptr) return;
    if (!m->set) throw Vell::ArgumentError("Property set method not found.");
    m->set(object, value);
}

template <class T>
std::any GetMember(const T& self, std::string_view name, bool field) {
    void* object = MostDerived(const_cast<T&>(self));
    const MemberInfo* m = FindMember(RequireRegistered(self), name, field, object);
    return m == nullptr ? std::any() : m->get(object);
}

}  // namespace Detail

// Public members by exact, case-sensitive name. A name the type does not have
// changes nothing; a value of the wrong type is an ArgumentError.
template <class T>
void SetPropertyValue(T& self, std::string_view propertyName, const std::any& value) {
    Detail::SetMember(self, propertyName, value, false);
}
template <class T, class V>
requires(!std::is_same_v<std::decay_t<V>, std::any>) void SetPropertyValue(T& self,
                                                                           std::string_view propertyName,
                                                                           V&& value) {
    Detail::SetMember(self, propertyName, std::any(std::forward<V>(value)), false);
}
template <class T>
std::any GetPropertyValue(const T& self, std::string_view propertyName) {
    return Detail::GetMember(self, propertyName, false);
}
template <class V, class T>
V GetPropertyValue(const T& self, std::string_view propertyName) {
    return Detail::Unbox<V>(Detail::GetMember(self, propertyName, false));
}

template <class T>
void SetFieldValue(T& self, std::string_view fieldName, const std::any& value) {
    Detail::SetMember(self, fieldName, value, true);
}
template <class T, class V>
requires(!std::is_same_v<std::decay_t<V>, std::any>) void SetFieldValue(T& self, std::string_view fieldName,
                                                                        V&& value) {
    Detail::SetMember(self, fieldName, std::any(std::forward<V>(value)), true);
}
template <class T>
std::any GetFieldValue(const T& self, std::string_view fieldName) {
    return Detail::GetMember(self, fieldName, true);
}
template <class V, class T>
V GetFieldValue(const T& self, std::string_view fieldName) {
    return Detail::Unbox<V>(Detail::GetMember(self, fieldName, true));
}

// "Set" tests: a destroyed engine object is not null here.
template <class T>
bool IsNull(const T* self) {
    return self == nullptr;
}
template <class T>
bool IsNull(const Vell::Ref<T>& self) {
    return !self.IsSet();
}
template <class T>
bool IsNull(const std::shared_ptr<T>& self) {
    return self == nullptr;
}
template <class T>
bool IsNotNull(const T& self) {
    return !IsNull(self);
}

template <class U, class T>
U* As(T* self) {
    return dynamic_cast<U*>(self);
}
template <class U, class T>
Vell::Ref<U> As(const Vell::Ref<T>& self) {
    return self.template As<U>();
}

template <class A, class T>
const A* GetAttribute(const T& self) {
    return TypeExtension::GetAttribute<A>(TypeRegistry::TypeOf(self));
}

// With an action: runs it (when given) and gives `self` back. With a function:
// its result; a missing function is an error.
template <class T, class F>
requires std::is_invocable_v<F&, T&>
decltype(auto) Self(T& self, F&& f) {
    bool missing = false;
    if constexpr (requires { f == nullptr; }) missing = f == nullptr;
    if constexpr (std::is_void_v<std::invoke_result_t<F&, T&>>) {
        if (!missing) f(self);
        return (self);
    } else {
        if (missing) throw Vell::ArgumentNullError::ForParameter("func");
        return f(self);
    }
}

}  // namespace Oru::Core::Extensions::SystemObjectExtension
