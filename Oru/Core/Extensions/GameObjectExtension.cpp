/*
 * Wraps engine calls on game objects: switching them on or off, setting layers, cloning,
 * destroying and keeping them across scene loads. The functions hold no state and act directly on
 * the object passed in. They differ in how they treat a missing object: CustomSetActive ignores
 * it, and InstantiateSelf throws.
 */
#include "Oru/Core/Extensions/GameObjectExtension.h"

#include "Oru/Core/Extensions/TransformExtension.h"
#include "Vell/Platform/Application.h"

namespace Oru::Core::Extensions::GameObjectExtension {

// Liveness is tested first because activeSelf() dereferences the object. The comparison uses the
// object's own flag.
void CustomSetActive(const Vell::Ref<Vell::GameObject>& self, bool active) {
    if (!self.IsAlive() || self->activeSelf() == active) return;
    self->SetActive(active);
}

// Sets the parent before its children and goes one call deeper per level of the hierarchy,
// inactive or not.
void SetLayerRecursively(const Vell::Ref<Vell::GameObject>& self, int layer) {
    self->layer(layer);
    const Vell::Ref<Vell::Transform> t = self->transform();
    for (int i = 0; i < t->childCount(); ++i) SetLayerRecursively(t->GetChild(i)->gameObject(), layer);
}

Vell::Ref<Vell::GameObject> InstantiateSelf(const Vell::Ref<Vell::GameObject>& self,
                                            const Vell::Ref<Vell::Transform>& parent) {
    // Checked before cloning, so a missing source raises an error naming the parameter and no copy
    // is made.
    if (!self.IsAlive()) throw Vell::ArgumentNullError::ForParameter("self");
    Vell::Ref<Vell::GameObject> copy = Vell::GameObject::Instantiate(self, parent);
    TransformExtension::ResetTRS(copy->transform());
    return copy;
}

void DestroySafe(const Vell::Ref<Vell::GameObject>& self, float delay) {
    Vell::Object::Destroy(self, delay);
}

void DontDestroyOnLoad(const Vell::Ref<Vell::GameObject>& self) {
    if (Vell::Application::isPlaying()) Vell::Object::DontDestroyOnLoad(self);
}

void DontDestroyOnLoad(const Vell::Ref<Vell::Behaviour>& self) {
    if (Vell::Application::isPlaying()) Vell::Object::DontDestroyOnLoad(self->gameObject());
}

}  // namespace Oru::Core::Extensions::GameObjectExtension
