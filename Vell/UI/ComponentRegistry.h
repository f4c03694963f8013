#pragma once
#include <climits>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "Vell/Core/Exception.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Math/Color.h"
#include "Vell/Math/Vector2.h"
#include "Vell/Math/Vector3.h"
#include "Vell/Math/Vector4.h"

namespace Vell {

// What a prefab loader needs while it fills components: the prefab's root,
// where it is (for messages), and the references to resolve once the whole
// tree exists.
struct PrefabContext {
    std::string address;
    Ref<GameObject> root;
    std::vector<std::function<void()>> deferred;
    // The node at a path below the root ("" is the root); empty when missing.
    Ref<GameObject> Resolve(std::string_view path) const;
    // A failure naming the address and what was being read.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const;
};

// Reads and writes one field type as JSON.
template <class V, class = void>
struct JsonField;

// Every component type a prefab may hold, with its serialized fields. A
// prefab names types and fields only from here; nothing else is built.
class ComponentRegistry {
public:
    using Json = nlohmann::json;

    struct FieldInfo {
        std::string name;
        bool isReference = false;
        // A list of references, written as an array of paths.
        bool isList = false;
        std::type_index referenceType = typeid(void);
        // The child path a controller's reference takes when the prefab leaves it out.
        std::string defaultPath;
        std::function<void(Component&, const Json&, PrefabContext&, const std::string& where)> read;
        std::function<void(Component&, const RefRemap&)> remap;
    };
    struct TypeInfo {
        std::string name;
        std::type_index type = typeid(void);
        std::function<Ref<Component>(GameObject&)> add;
        std::vector<FieldInfo> fields;
        const FieldInfo* Field(std::string_view field) const;
    };

    // Where a reference field's node leads: the member set from it (empty when
    // the node holds no U), and whether it was found.
    using ReferenceAssign = std::function<bool(Component&, const Ref<GameObject>&)>;
    using ReferenceRemap = std::function<void(Component&, const RefRemap&)>;
    // A list field's entry i, of `count` the prefab names.
    using ReferenceListAssign =
        std::function<bool(Component&, std::size_t i, std::size_t count, const Ref<GameObject>&)>;

    // A reference field of T. Only the member's own part is made per type: the
    // reading and resolving are shared, as every controller has many.
    template <class T, class U, class B>
    requires std::is_base_of_v<B, T>
    static FieldInfo ReferenceField(std::string name, Ref<U> B::*member, std::string defaultPath) {
        return MakeReferenceField(
            std::move(name), typeid(U), std::move(defaultPath),
            [member](Component& c, const Ref<GameObject>& node) {
                Ref<U> value = ReferenceTo<U>(node);
                const bool found = value.IsSet();
                static_cast<T&>(c).*member = std::move(value);
                return found;
            },
            [member](Component& c, const RefRemap& r) { r(static_cast<T&>(c).*member); });
    }

    // A list of references of T, each entry found as a single reference is.
    template <class T, class U, class B>
    requires std::is_base_of_v<B, T>
    static FieldInfo ReferenceListField(std::string name, std::vector<Ref<U>> B::*member) {
        return MakeReferenceListField(
            std::move(name), typeid(U),
            [member](Component& c, std::size_t i, std::size_t count, const Ref<GameObject>& node) {
                std::vector<Ref<U>>& list = static_cast<T&>(c).*member;
                if (list.size() != count) list.resize(count);
                list[i] = ReferenceTo<U>(node);
                return list[i].IsSet();
            },
            [member](Component& c, const RefRemap& r) { r(static_cast<T&>(c).*member); });
    }

    template <class T>
    class Builder {
    public:
        explicit Builder(TypeInfo& info) : info_(&info) {}

        // A plain public field.
        template <class V, class B>
        requires std::is_base_of_v<B, T> Builder& Field(std::string name, V B::*member) {
            return Property<V>(
                std::move(name), [member](const T& c) { return c.*member; },
                [member](T& c, V v) { c.*member = std::move(v); });
        }
        // A value read and written through accessors.
        template <class V, class G, class S>
        Builder& Property(std::string name, G get, S set) {
            (void)get;
            FieldInfo f;
            f.name = std::move(name);
            f.read = [set](Component& c, const Json& j, PrefabContext& ctx, const std::string& where) {
                V v{};
                if (!JsonField<V>::Read(j, v)) ctx.Fail(where, "has a value of the wrong kind");
                set(static_cast<T&>(c), std::move(v));
            };
            info_->fields.push_back(std::move(f));
            return *this;
        }
        // A reference to a node or a component inside the prefab, written as a
        // path from the prefab's root; a controller gives its default path.
        template <class U, class B>
        requires std::is_base_of_v<B, T> Builder& Reference(std::string name, Ref<U> B::*member,
                                                            std::string defaultPath = {}) {
            info_->fields.push_back(ReferenceField<T>(std::move(name), member, std::move(defaultPath)));
            return *this;
        }
        // A field made beforehand, such as a controller's widget.
        Builder& Add(const FieldInfo& field) {
            info_->fields.push_back(field);
            return *this;
        }

    private:
        TypeInfo* info_;
    };

    // Declares a type; a second declaration of a name replaces the first.
    // "type" and "enabled" are the prefab's own keys, so no field takes them.
    template <class T>
    static Builder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        TypeInfo& info = Add(std::move(name), typeid(T));
        if constexpr (std::is_base_of_v<Transform, T>) {
            info.add = [](GameObject& g) -> Ref<Component> { return g.transform(); };
        } else {
            info.add = [](GameObject& g) -> Ref<Component> { return g.AddComponent<T>(); };
        }
        return Builder<T>(info);
    }

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    static std::vector<const TypeInfo*> All();
    // Points the registered references of a copied component into its copy's tree.
    static void RemapReferences(Component& c, const RefRemap& remap);

private:
    static TypeInfo& Add(std::string name, std::type_index type);
    static FieldInfo MakeReferenceField(std::string name, std::type_index type, std::string defaultPath,
                                        ReferenceAssign assign, ReferenceRemap remap);
    static FieldInfo MakeReferenceListField(std::string name, std::type_index type, ReferenceListAssign assign,
                                            ReferenceRemap remap);

    template <class U>
    static Ref<U> ReferenceTo(const Ref<GameObject>& node) {
        if (!node.IsSet()) return {};
        if constexpr (std::is_same_v<U, GameObject>)
            return node;
        else if constexpr (std::is_base_of_v<Transform, U>)
            return node->transform().template As<U>();
        else
            return node->template GetComponent<U>();
    }
};

template <>
struct JsonField<float> {
    static bool Read(const nlohmann::json& j, float& v) {
        if (!j.is_number()) return false;
        v = j.get<float>();
        return true;
    }
};
template <>
struct JsonField<int> {
    static bool Read(const nlohmann::json& j, int& v) {
        if (!j.is_number_integer()) return false;
        const auto x = j.get<long long>();
        if (x < INT32_MIN || x > INT32_MAX) return false;
        v = static_cast<int>(x);
        return true;
    }
};
template <>
struct JsonField<bool> {
    static bool Read(const nlohmann::json& j, bool& v) {
        if (!j.is_boolean()) return false;
        v = j.get<bool>();
        return true;
    }
};
template <>
struct JsonField<std::string> {
    static bool Read(const nlohmann::json& j, std::string& v) {
        if (!j.is_string()) return false;
        v = j.get<std::string>();
        return true;
    }
};
template <>
struct JsonField<std::vector<std::string>> {
    static bool Read(const nlohmann::json& j, std::vector<std::string>& v) {
        if (!j.is_array()) return false;
        v.clear();
        for (const auto& e : j) {
            if (!e.is_string()) return false;
            v.push_back(e.get<std::string>());
        }
        return true;
    }
};
inline bool ReadFloats(const nlohmann::json& j, float* out, std::size_t min, std::size_t max) {
    if (!j.is_array() || j.size() < min || j.size() > max) return false;
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}
template <>
struct JsonField<Vector2> {
    static bool Read(const nlohmann::json& j, Vector2& v) { return ReadFloats(j, &v.x, 2, 2); }
};
template <>
struct JsonField<Vector3> {
    static bool Read(const nlohmann::json& j, Vector3& v) { return ReadFloats(j, &v.x, 2, 3); }
};
template <>
struct JsonField<Vector4> {
    static bool Read(const nlohmann::json& j, Vector4& v) { return ReadFloats(j, &v.x, 4, 4); }
};
template <>
struct JsonField<Color> {
    static bool Read(const nlohmann::json& j, Color& v) {
        v.a = 1.0f;
        return ReadFloats(j, &v.r, 3, 4);
    }
};
// Enumerations are written as their numbers.
template <class E>
struct JsonField<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const nlohmann::json& j, E& v) {
        int i = 0;
        if (!JsonField<int>::Read(j, i)) return false;
        v = static_cast<E>(i);
        return true;
    }
};

}  // namespace Vell
