/*
 * Shows, as this node's text, the caption of the animation playing on track 0 of the parent's
 * skeleton, and clears it when there is none. Looking anew in each LateUpdate, it follows
 * animation changes without being told of them.
 */
#include "Oru/App/Views/SkeletonCaption.h"

#include "Vell/Anim/SkeletonComponent.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Transform.h"
#include "Vell/UI/ComponentRegistry.h"
#include "Vell/UI/Text.h"

namespace Oru::App::Views {

void SkeletonCaption::Register() {
    static const bool once = [] {
        Vell::ComponentRegistry::Register<SkeletonCaption>("SkeletonCaption");
        return true;
    }();
    (void)once;
}

void SkeletonCaption::LateUpdate() {
    // Static so that "no caption" keeps one address from frame to frame; the test against shown_
    // compares addresses, not texts.
    static const std::string kNone;
    const std::string* caption = &kNone;
    const Vell::Ref<Vell::Transform> parent = transform()->parent();
    const auto* skeleton =
        parent.IsAlive() ? parent->gameObject()->GetComponentRaw<Vell::SkeletonComponent>() : nullptr;
    if (skeleton != nullptr && skeleton->isActiveAndEnabled() && skeleton->animationState() != nullptr)
        if (const auto entry = skeleton->animationState()->GetCurrent(0))
            caption = &entry->animation().caption;
    // The data outlives a playing entry; the pointer only tells a change.
    if (caption == shown_) return;
    shown_ = caption;
    if (const Vell::Ref<Vell::UI::Text> text = gameObject()->GetComponent<Vell::UI::Text>(); text.IsSet())
        text->text(*caption);
}

}  // namespace Oru::App::Views
