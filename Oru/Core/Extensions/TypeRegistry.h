#pragma once
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "Vell/Core/Exception.h"

namespace Oru::Core::Extensions {

// Base of the class markers that code attaches to registered types. A marker
// kind that subclasses must not inherit declares `static constexpr bool Inherited = false;`.
class Attribute {
public:
    virtual ~Attribute() = default;
};

class ObsoleteAttribute : public Attribute {};

struct TypeInfo;
using Type = const TypeInfo*;

struct MemberInfo {
    std::string name;
    std::type_index valueType = typeid(void);
    std::function<std::any(const void*)> get;
    // Empty for a member that cannot be written.
    std::function<void(void*, const std::any&)> set;
};

// What the program tells about one of its types. Nothing here comes from
// outside data: code registers each type, and a lookup by name only finds
// what was registered.
struct TypeInfo {
    std::string fullName;
    std::string name;
    std::string module;
    std::optional<std::type_index> cppType;
    Type baseType = nullptr;
    // From a pointer to this type's object to the same object as its base.
    std::function<void*(void*)> toBase;
    std::vector<Type> interfaces;
    Type genericDefinition = nullptr;
    bool isGenericDefinition = false;
    bool isInterface = false;
    bool isAbstract = false;
    bool isPublic = true;
    struct Marker {
        std::shared_ptr<const Attribute> attribute;
        bool inherited = true;
    };
    std::vector<Marker> markers;
    std::vector<MemberInfo> properties;
    std::vector<MemberInfo> fields;

    bool IsGenericType() const { return isGenericDefinition || genericDefinition != nullptr; }
    // Strictly derived through base classes; interfaces do not count.
    bool IsSubclassOf(Type other) const;
};

struct ModuleInfo {
    std::string fullName;
    std::vector<Type> types;
};

template <class T>
class TypeBuilder;

class TypeRegistry {
public:
    // Registers T under a module (made on first use, in load order). A second
    // registration of the same full name or C++ type is an error.
    template <class T>
    static TypeBuilder<T> Register(std::string_view module, std::string_view fullName);
    // A generic definition has no C++ type of its own; its constructed types
    // point to it with GenericOf.
    static TypeInfo& RegisterGenericDefinition(std::string_view module, std::string_view fullName,
                                               bool isInterface = false);

    static Type Find(std::type_index cppType);
    template <class T>
    static Type Of() {
        return Find(typeid(T));
    }
    // The registered type of an object's run-time type, or null.
    template <class T>
    static Type TypeOf(const T& object) {
        return Find(typeid(object));
    }
    static const std::vector<ModuleInfo>& Modules();

private:
    template <class T>
    friend class TypeBuilder;
    static TypeInfo& Add(std::string_view module, std::string_view fullName,
                         std::optional<std::type_index> cppType);
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(&info) {}

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_->baseType = Require<B>();
        info_->toBase = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
        return *this;
    }
    template <class I>
    TypeBuilder& Implements() {
        static_assert(std::is_base_of_v<I, T>);
        info_->interfaces.push_back(Require<I>());
        return *this;
    }
    TypeBuilder& Implements(Type interfaceType) {
        info_->interfaces.push_back(interfaceType);
        return *this;
    }
    TypeBuilder& GenericOf(Type definition) {
        info_->genericDefinition = definition;
        return *this;
    }
    TypeBuilder& Interface() {
        info_->isInterface = true;
        info_->isAbstract = true;
        return *this;
    }
    TypeBuilder& Abstract() {
        info_->isAbstract = true;
        return *this;
    }
    TypeBuilder& NonPublic() {
        info_->isPublic = false;
        return *this;
    }
    template <class A>
    TypeBuilder& Mark(A attribute = {}) {
        static_assert(std::is_base_of_v<Attribute, A>);
        bool inherited = true;
        if constexpr (requires { A::Inherited; }) inherited = A::Inherited;
        info_->markers.push_back({std::make_shared<A>(std::move(attribute)), inherited});
        return *this;
    }
    TypeBuilder& Obsolete() { return Mark(ObsoleteAttribute{}); }

    template <class V>
    TypeBuilder& Field(std::string name, V T::*member) {
        MemberInfo m{std::move(name), typeid(V), nullptr, nullptr};
        m.get = [member](const void* o) { return std::any(static_cast<const T*>(o)->*member); };
        if constexpr (!std::is_const_v<V>)
            m.set = [member](void* o, const std::any& v) { static_cast<T*>(o)->*member = Unbox<V>(v); };
        info_->fields.push_back(std::move(m));
        return *this;
    }
    template <class G>
    TypeBuilder& Property(std::string name, G getter) {
        using V = std::decay_t<std::invoke_result_t<G, const T&>>;
        MemberInfo m{std::move(name), typeid(V), nullptr, nullptr};
        m.get = [getter](const void* o) { return std::any(std::invoke(getter, *static_cast<const T*>(o))); };
        info_->properties.push_back(std::move(m));
        return *this;
    }
    template <class G, class S>
    TypeBuilder& Property(std::string name, G getter, S setter) {
        using V = std::decay_t<std::invoke_result_t<G, const T&>>;
        Property(std::move(name), getter);
        info_->properties.back().set = [setter](void* o, const std::any& v) {
            std::invoke(setter, *static_cast<T*>(o), Unbox<V>(v));
        };
        return *this;
    }

    Type type() const { return info_; }

private:
    template <class U>
    static Type Require() {
        const Type t = TypeRegistry::Of<U>();
        if (t == nullptr)
            throw Vell::InvalidOperationError(
                "Register a base or interface before the types deriving from it.");
        return t;
    }
    template <class V>
    static const V& Unbox(const std::any& v) {
        const V* p = std::any_cast<V>(&v);
        if (p == nullptr)
            throw Vell::ArgumentError(std::string("Object of type '") + v.type().name() +
                                      "' cannot be converted to type '" + typeid(V).name() + "'.");
        return *p;
    }
    TypeInfo* info_;
};

template <class T>
TypeBuilder<T> TypeRegistry::Register(std::string_view module, std::string_view fullName) {
    return TypeBuilder<T>(Add(module, fullName, std::type_index(typeid(T))));
}

}  // namespace Oru::Core::Extensions
