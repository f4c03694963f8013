#pragma once
#include <type_traits>

#include "Vell/Core/GameObject.h"
#include "Vell/Core/Ref.h"
#include "Vell/Core/Transform.h"

namespace Oru::Core::Extensions::GameObjectExtension {

// A missing object is empty or destroyed.
template <class T>
Vell::Ref<T> GetOrAddComponent(const Vell::Ref<Vell::GameObject>& self) {
    if (!self.IsAlive()) return {};
    if (Vell::Ref<T> c = self->GetComponent<T>(); c.IsSet()) return c;
    return self->AddComponent<T>();
}

// The object's own component first, then the nearest ancestor's.
template <class T>
Vell::Ref<T> FindInParents(const Vell::Ref<Vell::GameObject>& self) {
    if (!self.IsAlive()) return {};
    return self->GetComponentInParent<T>();
}

// Shows or hides a widget's object (or the object itself); nothing for a missing one.
template <class C>
void SetShown(const Vell::Ref<C>& c, bool on) {
    if (!c.IsAlive()) return;
    if constexpr (std::is_same_v<C, Vell::GameObject>)
        c->SetActive(on);
    else
        c->gameObject()->SetActive(on);
}

// No activation or deactivation callbacks when the flag already matches.
void CustomSetActive(const Vell::Ref<Vell::GameObject>& self, bool active);
void SetLayerRecursively(const Vell::Ref<Vell::GameObject>& self, int layer);
Vell::Ref<Vell::GameObject> InstantiateSelf(const Vell::Ref<Vell::GameObject>& self,
                                            const Vell::Ref<Vell::Transform>& parent);
void DestroySafe(const Vell::Ref<Vell::GameObject>& self, float delay);
// Only while the game plays; the component form marks the component's object.
void DontDestroyOnLoad(const Vell::Ref<Vell::GameObject>& self);
void DontDestroyOnLoad(const Vell::Ref<Vell::Behaviour>& self);

}  // namespace Oru::Core::Extensions::GameObjectExtension
