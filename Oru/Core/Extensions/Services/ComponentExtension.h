#pragma once
#include "Vell/Core/Component.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Ref.h"
#include "Vell/UI/RectTransform.h"

namespace Oru::Core::Extensions {

namespace ComponentExtension {

// The component's transform when it is a UI rectangle, else empty.
Vell::Ref<Vell::RectTransform> GetRectTransform(const Vell::Ref<Vell::Component>& component);

}  // namespace ComponentExtension

namespace GameObjectExtension {

Vell::Ref<Vell::RectTransform> GetRectTransform(const Vell::Ref<Vell::GameObject>& gameObject);
// Gives the object a UI rectangle (when it has none) that covers its parent exactly.
Vell::Ref<Vell::RectTransform> ToStretchParent(const Vell::Ref<Vell::GameObject>& self);

}  // namespace GameObjectExtension

}  // namespace Oru::Core::Extensions
