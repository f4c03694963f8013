/*
 * Shows one line of speech and schedules its own end. ShowContent writes the text, activates the
 * object, plays the show animation and queues two delayed calls, one for the hide animation and
 * one to deactivate the object.
 */
#include "App/Runtime/Battle/View/UIFloatingText.h"

#include "App/Runtime/Battle/Logic/Utils/DelayInvoker.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Transform.h"

namespace App::Runtime::Battle {

void UIFloatingText::LookUp() {
    lookedUp_ = true;
    if (!_text.IsSet())
        if (const Vell::Ref<Vell::Transform> t = transform()->Find("Canvas/Text"); t.IsAlive())
            _text = t->gameObject()->GetComponent<Vell::UI::Text>();
    if (!anim.IsSet()) anim = GetComponent<Vell::Animator>();
}

void UIFloatingText::ShowContent(const std::string& content) {
    // Looks again while the text is unset, so a call that comes before Awake can still find it.
    if (!lookedUp_ || !_text.IsSet()) LookUp();
    if (_text.IsAlive()) _text->text(content);
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    if (anim.IsAlive()) anim->Play("textShow");
    const Vell::Ref<UIFloatingText> self = SelfAs<UIFloatingText>();
    DelayInvoker::DelayInvoke(
        &hideSlot_,
        [self] {
            // The object may have been destroyed or switched off before the delay ends.
            if (self.IsAlive() && self->gameObject()->activeSelf() && self->anim.IsAlive())
                self->anim->Play("textHide");
        },
        Vell::FP::FromFloat(kHideAnimAfter));
    DelayInvoker::DelayInvoke(
        &offSlot_,
        [self] {
            if (self.IsAlive()) self->gameObject()->SetActive(false);
        },
        Vell::FP::FromFloat(kOffAfter));
}

}  // namespace App::Runtime::Battle
