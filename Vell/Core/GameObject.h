#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Vell/Core/Component.h"
#include "Vell/Core/Scene.h"
#include "Vell/Core/Transform.h"
#include "Vell/Math/Quaternion.h"
#include "Vell/Math/Vector3.h"

namespace Vell {

// A node of the scene: a name, an active flag, a layer, a transform and
// components. It belongs to the scene it was made in (the active one).
class GameObject final : public Object {
    struct Token {};

public:
    // The transform kind is chosen at creation: a UI node asks for its rectangle.
    template <class TTransform = Transform>
    static Ref<GameObject> Create(std::string name = "New Game Object") {
        static_assert(std::is_base_of_v<Transform, TTransform>);
        return CreateWith(std::move(name), MakeRef<TTransform>());
    }
    static Ref<GameObject> CreateWith(std::string name, Ref<Transform> transform);

    explicit GameObject(Token) {}

    std::string name() const override;
    void name(std::string value) override;
    bool activeSelf() const;
    bool activeInHierarchy() const;
    void SetActive(bool value);
    int layer() const;
    void layer(int value);
    // Plain data: the engine's hide flags (61 is hidden and not saved).
    unsigned hideFlags = 0;

    Ref<Transform> transform() const;
    Scene scene() const;

    // A transform type replaces the current transform in place (same
    // hierarchy and local values).
    template <class T, class... A>
    Ref<T> AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        CheckAlive();
        Ref<T> c = MakeRef<T>(std::forward<A>(args)...);
        if constexpr (std::is_base_of_v<Transform, T>)
            ReplaceTransform(c);
        else
            Attach(c);
        return c;
    }

    template <class T>
    Ref<T> GetComponent() const {
        CheckAlive();
        for (const Ref<Component>& c : components_)
            if (auto* p = ComponentAs<T>(c.get())) return Ref<T>(std::shared_ptr<T>(c.shared(), p));
        return {};
    }
    // GetComponent without taking a handle, for engine walks that run every frame.
    template <class T>
    T* GetComponentRaw() const {
        CheckAlive();
        for (const Ref<Component>& c : components_)
            if (auto* p = ComponentAs<T>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<Ref<T>>& out) const {
        CheckAlive();
        for (const Ref<Component>& c : components_)
            if (auto* p = ComponentAs<T>(c.get())) out.push_back(Ref<T>(std::shared_ptr<T>(c.shared(), p)));
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> out;
        GetComponents(out);
        return out;
    }
    // This object first, then its descendants depth first; inactive objects
    // are skipped unless asked for.
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        CheckAlive();
        Ref<T> found;
        Walk(includeInactive, [&](const GameObject& g) {
            found = g.GetComponent<T>();
            return !found.IsSet();
        });
        return found;
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        CheckAlive();
        std::vector<Ref<T>> out;
        Walk(includeInactive, [&](const GameObject& g) {
            g.GetComponents(out);
            return true;
        });
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    Ref<T> GetComponentInParent() const;

    // The first active object with that name, or an empty handle. A name with
    // '/' is a path of names ("/Root/Child" starts at a root).
    static Ref<GameObject> Find(std::string_view name);
    // Every live game object, in creation order.
    static std::vector<Ref<GameObject>> All();

    // A deep copy of a tree: components by Clone, handles into the tree
    // remapped. Wakes the copy when it is active. Position and rotation are
    // world values; parent null keeps it a root of the active scene.
    static Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Ref<Transform>& parent = {},
                                       bool instantiateInWorldSpace = false);
    static Ref<GameObject> Instantiate(const Ref<GameObject>& original, Vector3 position, Quaternion rotation,
                                       const Ref<Transform>& parent = {});
    static Ref<Component> InstantiateComponent(const Ref<Component>& original,
                                               const Ref<Transform>& parent = {},
                                               bool instantiateInWorldSpace = false);

    // Calls visit on this object then its descendants, depth first, while it returns true.
    template <class F>
    bool Walk(bool includeInactive, F&& visit) const;

private:
    friend class World;
    friend class Component;
    friend class Transform;
    void Attach(const Ref<Component>& c);
    void ReplaceTransform(const Ref<Transform>& t);

    bool activeSelf_ = true;
    int layer_ = 0;
    int sceneHandle_ = 0;
    Ref<Transform> transform_;
    // Its buffer from the block pool, as a screen's copy makes one per node.
    std::vector<Ref<Component>, PoolAllocator<Ref<Component>>> components_;
};

template <class F>
bool GameObject::Walk(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy()) return true;
    if (!visit(*this)) return false;
    for (Transform* child : transform_->childrenRaw())
        if (!child->owner()->Walk(includeInactive, visit)) return false;
    return true;
}

template <class T>
Ref<T> GameObject::GetComponentInParent() const {
    CheckAlive();
    for (const Transform* t = transform_.get(); t; t = t->parentRaw())
        if (Ref<T> c = t->owner()->GetComponent<T>(); c.IsSet()) return c;
    return {};
}

template <class T>
Ref<T> Component::GetComponent() const {
    return gameObject()->template GetComponent<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject()->template GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject()->template GetComponentsInChildren<T>(includeInactive);
}
template <class T>
Ref<T> Component::GetComponentInParent() const {
    return gameObject()->template GetComponentInParent<T>();
}

// The first component of type T on an active object (or any object), in
// creation order; empty when there is none.
template <class T>
Ref<T> FindObjectOfType(bool includeInactive = false) {
    for (const Ref<GameObject>& g : GameObject::All()) {
        if (!includeInactive && !g->activeInHierarchy()) continue;
        if (Ref<T> c = g->GetComponent<T>(); c.IsSet()) return c;
    }
    return {};
}
template <class T>
std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false) {
    std::vector<Ref<T>> out;
    for (const Ref<GameObject>& g : GameObject::All())
        if (includeInactive || g->activeInHierarchy()) g->GetComponents(out);
    return out;
}

// Copies the component's object and returns the matching component of the copy.
template <class T>
requires std::is_base_of_v<Component, T> Ref<T> Instantiate(const Ref<T>& original,
                                                            const Ref<Transform>& parent = {},
                                                            bool instantiateInWorldSpace = false) {
    return GameObject::InstantiateComponent(original, parent, instantiateInWorldSpace).template As<T>();
}
inline Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Ref<Transform>& parent = {},
                                   bool instantiateInWorldSpace = false) {
    return GameObject::Instantiate(original, parent, instantiateInWorldSpace);
}
inline Ref<GameObject> Instantiate(const Ref<GameObject>& original, Vector3 position, Quaternion rotation,
                                   const Ref<Transform>& parent = {}) {
    return GameObject::Instantiate(original, position, rotation, parent);
}

}  // namespace Vell
