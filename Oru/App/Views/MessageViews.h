#pragma once
#include <functional>
#include <string>

#include "Oru/Core/Components/UI/Hypertext/HypertextBase.h"
#include "Oru/Core/UI/UIController.h"
#include "Oru/Core/UI/UIView.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/UI/ScrollRect.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace Oru::App::Views {

class MessagePopupViewParam : public Core::UI::UIViewParam {
public:
    std::string title;
    std::string content;
    // Clicks on the content's colour-tagged spans.
    std::function<void(const std::string&)> Act;
};

class MessagePopupViewController
    : public Vell::Cloneable<MessagePopupViewController, Core::UI::UIController> {
public:
    // A copy's references point into the copy.
    void Remap(const Vell::RefRemap& remap) override {
        Vell::ComponentRegistry::RemapReferences(*this, remap);
    }
    Vell::Ref<Vell::Button> btnClose;
    Vell::Ref<Vell::Button> btnConfirm;
    Vell::Ref<Vell::UI::Text> txtTitle;
    Vell::Ref<Core::Components::UI::Hypertext::ColorTagHypertext> txtContent;
    Vell::Ref<Vell::ScrollRect> scrollRect;
};

class MessagePopupView : public Core::UI::UIView {
public:
    bool IsSingleton() const override { return false; }
    void IsSingleton(bool) override {}

protected:
    void OnCreate() override;
    void OnShow() override;
    float OnShowAnimation() override;
    float OnCloseAnimation() override;

private:
    Vell::Ref<MessagePopupViewController> _controller;
};

class MessageDrawerViewParam : public Core::UI::UIViewParam {
public:
    std::string title;
    std::string content;
};

class MessageDrawerViewController
    : public Vell::Cloneable<MessageDrawerViewController, Core::UI::UIController> {
public:
    // A copy's references point into the copy.
    void Remap(const Vell::RefRemap& remap) override {
        Vell::ComponentRegistry::RemapReferences(*this, remap);
    }
    Vell::Ref<Vell::UI::Text> txtTitle;
    Vell::Ref<Vell::UI::Text> txtContent;
    Vell::Ref<Vell::ScrollRect> scrollRect;
};

class MessageDrawerView : public Core::UI::UIView {
public:
    bool IsSingleton() const override { return false; }
    void IsSingleton(bool) override {}

protected:
    void OnCreate() override;
    void OnShow() override;
    float OnShowAnimation() override;
    float OnCloseAnimation() override;

private:
    Vell::Ref<MessageDrawerViewController> _controller;
};

}  // namespace Oru::App::Views
