/*
 * Declares the payment channel choice and the QR code window, each with a param that brings in the
 * opener's callback, a controller for the widgets and a view.
 */
#pragma once
#include <functional>
#include <string>

#include "App/Protobuf/Oru.pb.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"

namespace Oru::App::Views {

class PayOptionsViewParam : public Core::UI::UIViewParam {
public:
    // Called once the view has been told to close and the provider has been changed; may be left
    // empty.
    std::function<void(::Oru::PayChannel)> onPaymentSelected;
};

class PayOptionsViewController : public Core::UI::UIControllerOf<PayOptionsViewController> {
public:
    ORU_WIDGET(Vell::Button, btnWeChatPay, "Panel/BtnWeChatPay");
    ORU_WIDGET(Vell::Button, btnAlipay, "Panel/BtnAlipay");
};

class PayOptionsView : public Core::UI::UIViewOf<PayOptionsViewController, PayOptionsViewParam> {
protected:
    void OnShow() override;
    float OnShowAnimation() override;
    float OnCloseAnimation() override;
};

class PayQRCodeViewParam : public Core::UI::UIViewParam {
public:
    std::string content;
    // Runs when the player confirms the question asked on closing, so it rests on the player's
    // answer. May be left empty.
    std::function<void()> callback;
};

class PayQRCodeViewController : public Core::UI::UIControllerOf<PayQRCodeViewController> {
public:
    ORU_WIDGET(Vell::Image, imgQRCode, "Panel/ImgQRCode");
    ORU_WIDGET(Vell::Button, btnClose, "Panel/BtnClose");
};

// Leaving it asks whether the payment went through.
class PayQRCodeView : public Core::UI::UIViewOf<PayQRCodeViewController, PayQRCodeViewParam> {
protected:
    void OnShow() override;
};

}  // namespace Oru::App::Views
