/*
 * Declares a configurable dialog with up to two answer buttons, plus two animation functions and a
 * blank-text test that other dialogs can share. A caller fills the parameter object, the
 * controller names the widgets, and the view works from both. AgreementView uses the same
 * animations for its own panel.
 */
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Assets/Sprite.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace Oru::App::Views {

// The defaults describe a dialog with two buttons, so a caller sets only what differs from that.
class AlertViewParam : public Core::UI::UIViewParam {
public:
    // An absent text stays distinct from an empty one here; IsBlankText treats the two alike.
    std::optional<std::string> title;
    std::optional<std::string> content;
    // The default labels mean "Confirm" and "Cancel".
    std::string btnConfirmText = "确定";
    std::string btnCancelText = "取消";
    Vell::Ref<Vell::Sprite> btnConfirmIcon;
    Vell::Ref<Vell::Sprite> btnCancelIcon;
    // Either callback may be left empty. Calling an empty std::function throws, so test it first.
    std::function<void()> btnConfirmCallback;
    std::function<void()> btnCancelCallback;
    bool onlyOneButton = false;
    bool showCloseButton = false;
    bool maskInteractable = false;
    bool dontCloseOnConfirm = false;
};

class AlertViewController : public Core::UI::UIControllerOf<AlertViewController> {
public:
    ORU_WIDGET(Vell::Button, btnConfirm, "Panel/BtnConfirm");
    ORU_WIDGET(Vell::Button, btnCancel, "Panel/BtnCancel");
    ORU_WIDGET(Vell::Button, btnClose, "Panel/BtnClose");
    ORU_WIDGET(Vell::UI::Text, txtTitle, "Panel/Title/TxtTitle");
    ORU_WIDGET(Vell::UI::Text, txtContent, "Panel/TxtContent");
    ORU_WIDGET(Vell::UI::Text, btnConfirmText, "Panel/BtnConfirm/Text");
    ORU_WIDGET(Vell::UI::Text, btnCancelText, "Panel/BtnCancel/Text");
    ORU_WIDGET(Vell::Image, btnConfirmIcon, "Panel/BtnConfirm/Icon");
    ORU_WIDGET(Vell::Image, btnCancelIcon, "Panel/BtnCancel/Icon");
};

// One or two buttons and an optional close button; several may be open.
class AlertView
    : public Core::UI::UIViewOf<AlertViewController, AlertViewParam, Core::UI::UIViewInstances::Several> {
protected:
    void OnShow() override;
    float OnShowAnimation() override;
    float OnCloseAnimation() override;
};

// The fade and 1.2 scale of the alert-like dialogs; returns the duration.
float PopInAnimation(Core::UI::UIController& controller, float duration);
// Takes the base controller, so views of unrelated types can pass theirs.
float PopOutAnimation(Core::UI::UIController& controller, float duration);
// Absent, empty or only white space (Unicode's, not only ASCII's).
bool IsBlankText(const std::optional<std::string>& text);

}  // namespace Oru::App::Views
