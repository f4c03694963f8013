/*
 * Gates presses on interactability and turns them into button events, with Button relying on the
 * pressed flag that Selectable keeps.
 */
#include "Vell/UI/Selectable.h"

#include "Vell/Core/GameObject.h"
#include "Vell/UI/CanvasGroup.h"

namespace Vell {

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::Of(*gameObject()).interactable;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Does not ask IsInteractable, so a widget turned off in mid-press still loses its pressed
    // flag.
    pointerDown_ = false;
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) onPress.Invoke();
}

void Button::OnPointerUp(PointerEventData& e) {
    // Read before the base call, which clears the flag; read after it, onRelease would never fire.
    const bool wasDown = isPointerDown();
    Selectable::OnPointerUp(e);
    if (wasDown) onRelease.Invoke();
}

}  // namespace Vell
