/*
 * Pointer events only start or end a press, and Update measures its age on the unscaled clock,
 * invoking the listeners on the first frame where it reaches holdTime.
 */
#include "Vell/UI/ButtonLongPress.h"

#include "Vell/Core/GameObject.h"
#include "Vell/Core/Time.h"
#include "Vell/UI/Selectable.h"

namespace Vell {

void ButtonLongPress::OnPointerDown(PointerEventData& e) {
    held_ = fired_ = false;
    if (e.button != PointerButton::Left) return;
    // A button turned off takes no long press either.
    if (Ref<Selectable> s = gameObject()->GetComponent<Selectable>(); s.IsSet() && !s->IsInteractable())
        return;
    held_ = true;
    pressTime_ = Time::unscaledTime;
}

void ButtonLongPress::OnPointerUp(PointerEventData& e) {
    if (fired_) e.eligibleForClick = false;
    held_ = fired_ = false;
}

void ButtonLongPress::OnPointerExit(PointerEventData&) {
    // fired_ stays set, so releasing after a long press still cancels the click.
    held_ = false;
}

void ButtonLongPress::Update() {
    if (!held_ || fired_ || Time::unscaledTime - pressTime_ < holdTime) return;
    fired_ = true;
    onLongPress.Invoke();
}

}  // namespace Vell
