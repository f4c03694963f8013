#pragma once
#include <functional>
#include <string>

#include "App/Protobuf/Oru.pb.h"
#include "Oru/Core/UI/UIController.h"
#include "Oru/Core/UI/UIView.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"

namespace Oru::App::Views {

class PayOptionsViewParam : public Core::UI::UIViewParam {
public:
    std::function<void(::Oru::PayChannel)> onPaymentSelected;
};

class PayOptionsViewController : public Vell::Cloneable<PayOptionsViewController, Core::UI::UIController> {
public:
    void Remap(const Vell::RefRemap& remap) override {
        Vell::ComponentRegistry::RemapReferences(*this, remap);
    }
    Vell::Ref<Vell::Button> btnWeChatPay;
    Vell::Ref<Vell::Button> btnAlipay;
};

class PayOptionsView : public Core::UI::UIView {
protected:
    void OnCreate() override;
    void OnShow() override;
    float OnShowAnimation() override;
    float OnCloseAnimation() override;

private:
    Vell::Ref<PayOptionsViewController> _controller;
};

class PayQRCodeViewParam : public Core::UI::UIViewParam {
public:
    std::string content;
    std::function<void()> callback;
};

class PayQRCodeViewController : public Vell::Cloneable<PayQRCodeViewController, Core::UI::UIController> {
public:
    void Remap(const Vell::RefRemap& remap) override {
        Vell::ComponentRegistry::RemapReferences(*this, remap);
    }
    Vell::Ref<Vell::Image> imgQRCode;
    Vell::Ref<Vell::Button> btnClose;
};

// Leaving it asks whether the payment went through.
class PayQRCodeView : public Core::UI::UIView {
protected:
    void OnCreate() override;
    void OnShow() override;

private:
    Vell::Ref<PayQRCodeViewController> _controller;
};

}  // namespace Oru::App::Views
