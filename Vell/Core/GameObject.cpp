/*
 * Creates game objects, finds them by name and copies them, leaving registration, activation,
 * attachment and cloning to World. CreateWith ties object and transform together before
 * registering, since the hierarchy walks here follow transform, parent and owner without null
 * checks on the owner. The plain accessors call CheckAlive first, whereas activeInHierarchy
 * answers false for an object that is no longer alive.
 */
#include "Vell/Core/GameObject.h"

#include <unordered_map>

#include "Vell/Core/World.h"

namespace Vell {
Ref<GameObject> GameObject::CreateWith(std::string name, Ref<Transform> transform) {
    if (!transform.IsSet()) throw ArgumentNullError::ForParameter("transform");
    Ref<GameObject> g = MakeRef<GameObject>(Token{});
    // Goes straight to the base setter, past the override and its CheckAlive, as the object is not
    // registered yet.
    g->Object::name(std::move(name));
    transform->owner_ = g.get();
    g->transform_ = transform;
    // GetComponent searches only this list, so the transform has to be in it as well as in
    // transform_.
    g->components_.push_back(transform);
    World::Get().Register(g);
    return g;
}

std::string GameObject::name() const {
    CheckAlive();
    return Object::name();
}
void GameObject::name(std::string value) {
    CheckAlive();
    Object::name(std::move(value));
}
bool GameObject::activeSelf() const {
    CheckAlive();
    return activeSelf_;
}
bool GameObject::activeInHierarchy() const {
    if (!IsAlive()) return false;
    // One inactive ancestor is enough to make the whole branch below it inactive.
    for (const Transform* t = transform_.get(); t; t = t->parent_)
        if (!t->owner_->activeSelf_) return false;
    return true;
}
void GameObject::SetActive(bool value) {
    CheckAlive();
    World::Get().SetActive(*this, value);
}
int GameObject::layer() const {
    CheckAlive();
    return layer_;
}
void GameObject::layer(int value) {
    CheckAlive();
    layer_ = value;
}
Ref<Transform> GameObject::transform() const {
    CheckAlive();
    return transform_;
}
Scene GameObject::scene() const {
    CheckAlive();
    return Scene(sceneHandle_);
}

void GameObject::Attach(const Ref<Component>& c) {
    World::Get().Attach(*this, c);
}

void GameObject::ReplaceTransform(const Ref<Transform>& t) {
    World::Get().ReplaceTransform(*this, t);
}

Ref<GameObject> GameObject::Find(std::string_view name) {
    const std::size_t slash = name.find('/');
    if (slash == std::string_view::npos) {
        for (const Ref<GameObject>& g : World::Get().objects())
            if (g->activeInHierarchy() && g->nameView() == name) return g;
        return {};
    }
    // A path: "/Root/Child" starts at a root, "Parent/Child" at any object.
    const bool fromRoot = slash == 0;
    const std::string_view rest = fromRoot ? name.substr(1) : name;
    // For "/Root/Child/Leaf", rest is "Root/Child/Leaf", cut is 4 and first is "Root"; the
    // transform then looks up "Child/Leaf". For "/Root" there is no cut and the root itself is the
    // result.
    const std::size_t cut = rest.find('/');
    const std::string_view first = rest.substr(0, cut);
    for (const Ref<GameObject>& g : World::Get().objects()) {
        if (!g->activeInHierarchy() || g->nameView() != first) continue;
        if (fromRoot && g->transform_->parentRaw()) continue;
        if (cut == std::string_view::npos) return g;
        const Ref<Transform> t = g->transform_->Find(rest.substr(cut + 1));
        // A missing or inactive target does not end the search: another object named like the
        // first part may still hold the path.
        if (t.IsSet() && t->owner()->activeInHierarchy()) return t->gameObject();
    }
    return {};
}

std::vector<Ref<GameObject>> GameObject::All() {
    // The caller gets its own vector, so creating or destroying objects while looping over it does
    // not disturb the loop.
    return World::Get().objects();
}

Ref<GameObject> GameObject::Instantiate(const Ref<GameObject>& original, const Ref<Transform>& parent,
                                        bool instantiateInWorldSpace) {
    if (!original.IsSet()) throw ArgumentError("The Object you want to instantiate is null.");
    original->CheckAlive();
    RefRemap remap;
    World::InstantiateOptions o;
    o.parent = parent.get();
    // Without a parent the flag is ignored and world space is used.
    o.worldSpace = !parent.IsSet() || instantiateInWorldSpace;
    return World::Get().Instantiate(*original, o, remap);
}

Ref<GameObject> GameObject::Instantiate(const Ref<GameObject>& original, Vector3 position,
                                        Quaternion rotation, const Ref<Transform>& parent) {
    if (!original.IsSet()) throw ArgumentError("The Object you want to instantiate is null.");
    original->CheckAlive();
    RefRemap remap;
    World::InstantiateOptions o;
    o.parent = parent.get();
    // The options point at this call's own parameters, so they must not outlive it.
    o.position = &position;
    o.rotation = &rotation;
    return World::Get().Instantiate(*original, o, remap);
}

Ref<Component> GameObject::InstantiateComponent(const Ref<Component>& original, const Ref<Transform>& parent,
                                                bool instantiateInWorldSpace) {
    if (!original.IsSet()) throw ArgumentError("The Object you want to instantiate is null.");
    original->CheckAlive();
    RefRemap remap;
    World::InstantiateOptions o;
    o.parent = parent.get();
    o.worldSpace = !parent.IsSet() || instantiateInWorldSpace;
    World::Get().Instantiate(*original->owner_, o, remap);
    // The whole object was copied, and remap now knows which copy belongs to which original.
    // Passing the original handle through it yields the matching component, even when the object
    // has several of the same type.
    Ref<Component> copy = original;
    remap(copy);
    return copy;
}

}  // namespace Vell
