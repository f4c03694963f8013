/*
 * Declares the popup and the drawer, each as a param the opener fills, a controller that binds the
 * widgets by their path in the UI asset, and a view that copies the one into the other whenever it
 * is shown.
 */
#pragma once
#include <functional>
#include <string>

#include "Oru/Core/Components/UI/Hypertext/HypertextBase.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/ScrollRect.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace Oru::App::Views {

class MessagePopupViewParam : public Core::UI::UIViewParam {
public:
    // Left empty, it hides the popup's title row and not just the label.
    std::string title;
    std::string content;
    // Clicks on the content's colour-tagged spans.
    std::function<void(const std::string&)> Act;
};

class MessagePopupViewController : public Core::UI::UIControllerOf<MessagePopupViewController> {
public:
    ORU_WIDGET(Vell::Button, btnClose, "Panel/BtnClose");
    ORU_WIDGET(Vell::Button, btnConfirm, "");
    // Its parent, Panel/Title, is the row switched off for an empty title, so moving the label in
    // the asset changes what gets hidden.
    ORU_WIDGET(Vell::UI::Text, txtTitle, "Panel/Title/TxtTitle");
    // Has to be the colour-tag type, since OnShow hands it Act for the clicks on its spans.
    ORU_WIDGET(Core::Components::UI::Hypertext::ColorTagHypertext, txtContent,
               "Panel/Scroll/Content/TxtContent");
    ORU_WIDGET(Vell::ScrollRect, scrollRect, "Panel/Scroll");
};

class MessagePopupView : public Core::UI::UIViewOf<MessagePopupViewController, MessagePopupViewParam,
                                                   Core::UI::UIViewInstances::Several> {
protected:
    void OnCreate() override;
    void OnShow() override;
    float OnShowAnimation() override;
    float OnCloseAnimation() override;
};

// Carries no click handler: the drawer's content is a plain Text.
class MessageDrawerViewParam : public Core::UI::UIViewParam {
public:
    std::string title;
    std::string content;
};

class MessageDrawerViewController : public Core::UI::UIControllerOf<MessageDrawerViewController> {
public:
    ORU_WIDGET(Vell::UI::Text, txtTitle, "Panel/TxtTitle");
    ORU_WIDGET(Vell::UI::Text, txtContent, "Panel/Scroll/Content/TxtContent");
    ORU_WIDGET(Vell::ScrollRect, scrollRect, "Panel/Scroll");
};

class MessageDrawerView : public Core::UI::UIViewOf<MessageDrawerViewController, MessageDrawerViewParam,
                                                    Core::UI::UIViewInstances::Several> {
protected:
    void OnShow() override;
    float OnShowAnimation() override;
    float OnCloseAnimation() override;
};

}  // namespace Oru::App::Views
