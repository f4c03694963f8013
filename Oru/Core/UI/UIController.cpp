/*
 * Registers the plain controller with the shared settings, and in Awake makes sure that the
 * screen's root has a canvas and a canvas group, adding whichever is missing.
 */
#include "Oru/Core/UI/UIController.h"

#include "Oru/Core/Extensions/GameObjectExtension.h"

namespace Oru::Core::UI {
namespace {

const bool registered = [] {
    auto b = Vell::ComponentRegistry::Register<UIController>("UIController");
    UIController::DeclareSettings(b);
    return true;
}();

}  // namespace

void UIController::Awake() {
    (void)registered;
    using Oru::Core::Extensions::GameObjectExtension::GetOrAddComponent;
    canvas = GetOrAddComponent<Vell::Canvas>(gameObject());
    canvasGroup = GetOrAddComponent<Vell::CanvasGroup>(gameObject());
}

}  // namespace Oru::Core::UI
