#pragma once
#include <functional>
#include <optional>
#include <string>

#include "Oru/Core/UI/UIController.h"
#include "Oru/Core/UI/UIView.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/Assets/Sprite.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace Oru::App::Views {

class AlertViewParam : public Core::UI::UIViewParam {
public:
    std::optional<std::string> title;
    std::optional<std::string> content;
    std::string btnConfirmText = "确定";
    std::string btnCancelText = "取消";
    Vell::Ref<Vell::Sprite> btnConfirmIcon;
    Vell::Ref<Vell::Sprite> btnCancelIcon;
    std::function<void()> btnConfirmCallback;
    std::function<void()> btnCancelCallback;
    bool onlyOneButton = false;
    bool showCloseButton = false;
    bool maskInteractable = false;
    bool dontCloseOnConfirm = false;
};

class AlertViewController : public Vell::Cloneable<AlertViewController, Core::UI::UIController> {
public:
    // A copy's references point into the copy.
    void Remap(const Vell::RefRemap& remap) override {
        Vell::ComponentRegistry::RemapReferences(*this, remap);
    }
    Vell::Ref<Vell::Button> btnConfirm;
    Vell::Ref<Vell::Button> btnCancel;
    Vell::Ref<Vell::Button> btnClose;
    Vell::Ref<Vell::UI::Text> txtTitle;
    Vell::Ref<Vell::UI::Text> txtContent;
    Vell::Ref<Vell::UI::Text> btnConfirmText;
    Vell::Ref<Vell::UI::Text> btnCancelText;
    Vell::Ref<Vell::Image> btnConfirmIcon;
    Vell::Ref<Vell::Image> btnCancelIcon;
};

// One or two buttons and an optional close button; several may be open.
class AlertView : public Core::UI::UIView {
public:
    bool IsSingleton() const override { return false; }
    void IsSingleton(bool) override {}

protected:
    void OnCreate() override;
    void OnShow() override;
    float OnShowAnimation() override;
    float OnCloseAnimation() override;

private:
    Vell::Ref<AlertViewController> _controller;
};

// The fade and 1.2 scale of the alert-like dialogs; returns the duration.
float PopInAnimation(Core::UI::UIController& controller, float duration);
float PopOutAnimation(Core::UI::UIController& controller, float duration);
// Shows a text row (the label's parent) only for text that is not blank.
bool IsBlankText(const std::optional<std::string>& text);

}  // namespace Oru::App::Views
