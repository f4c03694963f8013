/*
 * Finds the UI rectangle behind a component or game object, and can turn an object into one that
 * fills its parent. The two lookups refuse a dead reference before they read its transform.
 */
#include "Oru/Core/Extensions/Services/ComponentExtension.h"

#include "Vell/Core/Exception.h"

namespace Oru::Core::Extensions {

namespace ComponentExtension {

Vell::Ref<Vell::RectTransform> GetRectTransform(const Vell::Ref<Vell::Component>& component) {
    if (!component.IsAlive()) throw Vell::ArgumentNullError::ForParameter("component");
    return component->transform().As<Vell::RectTransform>();
}

}  // namespace ComponentExtension

namespace GameObjectExtension {

Vell::Ref<Vell::RectTransform> GetRectTransform(const Vell::Ref<Vell::GameObject>& gameObject) {
    if (!gameObject.IsAlive()) throw Vell::ArgumentNullError::ForParameter("gameObject");
    return gameObject->transform().As<Vell::RectTransform>();
}

Vell::Ref<Vell::RectTransform> ToStretchParent(const Vell::Ref<Vell::GameObject>& self) {
    Vell::Ref<Vell::RectTransform> rt = self->transform().As<Vell::RectTransform>();
    // Must come before the writes below, which need a rectangle to act on.
    if (!rt.IsSet()) rt = self->AddComponent<Vell::RectTransform>();
    rt->anchorMin({0, 0});
    rt->anchorMax({1, 1});
    // With zero offsets the corners sit on the anchors, so no earlier margin survives.
    rt->offsetMin({0, 0});
    rt->offsetMax({0, 0});
    return rt;
}

}  // namespace GameObjectExtension

}  // namespace Oru::Core::Extensions
