#pragma once
#include "Oru/Core/UI/UIManager.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/UiTestDriver.h"

// Free of the test framework, so the screen tour presses the way tests do.
namespace Oru::Test {

// A tap at the centre of a button, through the event system as a finger
// would, once its screen has finished opening and the button takes input;
// false when it cannot be tapped yet. Something in front of it takes the tap.
inline bool TapWidget(const Oru::Core::UI::ViewPtr& view, const Vell::Ref<Vell::GameObject>& node) {
    if (!view || !view->IsInitialized || !view->Controller.IsAlive() || !node.IsAlive() ||
        !node->activeInHierarchy())
        return false;
    if (const auto& group = view->Controller->canvasGroup;
        group.IsAlive() && (!group->interactable || group->alpha < 1.0f))
        return false;
    const auto button = node->GetComponent<Vell::Button>();
    const auto rect = node->transform().As<Vell::RectTransform>();
    if (!button.IsSet() || !button->IsInteractable() || !rect.IsSet()) return false;
    Vell::UiTestDriver::ClickAt(Vell::UiTestDriver::ScreenPoint(*rect));
    return true;
}

}  // namespace Oru::Test
