/*
 * Drives the two payment windows. The first switches PaymentManager to the channel tapped and
 * reports it to the opener; the second draws its content as a QR code and asks a question before
 * it closes. Both wire their buttons in OnShow, because the listeners carry the param of that
 * showing, and so they clear the earlier listeners first.
 */
#include "Oru/App/Views/PayViews.h"

#include "Oru/App/IAP/PaymentManager.h"
#include "Oru/App/Native/PluginBridgeService.h"
#include "Oru/App/Views/UIManagerExtension.h"
#include "Vell/Assets/Sprite.h"
#include "Vell/Async/Tween.h"
#include "Vell/UI/RectTransform.h"

namespace Oru::App::Views {
namespace {

using Core::UI::UIManager;

// Fades the group and slides the children over the same time, which is returned as the animation's
// length. For a view 1000 high, out gives alpha 0 and y = -1100, in gives alpha 1 and y = 0.
// Children named "UIMask..." keep their place.
float Slide(Core::UI::UIController& controller, bool out, float duration) {
    Vell::Ref<Vell::CanvasGroup> group = controller.canvasGroup;
    if (group.IsAlive()) {
        Vell::Tween::FromTo<float>(group->alpha, out ? 0.0f : 1.0f, duration, [group](float a) {
            if (group.IsAlive()) group->alpha = a;
        }).SetUpdate(Vell::TimeKind::Realtime);
    }
    const Vell::Ref<Vell::Transform> t = controller.transform();
    auto rect = t.As<Vell::RectTransform>();
    const float height = rect.IsSet() ? rect->rect().height : 0.0f;
    for (int i = 0; i < t->childCount(); ++i) {
        const Vell::Ref<Vell::RectTransform> child = t->GetChild(i).As<Vell::RectTransform>();
        if (!child.IsSet() || child->name().rfind("UIMask", 0) == 0) continue;
        if (!out) Vell::Tween::KillAll(child.get());
        Vell::Tween::FromTo<float>(
            child->anchoredPosition().y, out ? -(height + 100.0f) : 0.0f, duration,
            [child](float y) {
                if (child.IsAlive()) child->anchoredPosition(Vell::Vector2(child->anchoredPosition().x, y));
            })
            .SetUpdate(Vell::TimeKind::Realtime);
    }
    return duration;
}

}  // namespace

ORU_REGISTER_VIEW(PayOptionsView);
ORU_REGISTER_VIEW(PayQRCodeView);

void PayOptionsView::OnShow() {
    const auto param = this->param();
    const auto& c = controller();
    const std::weak_ptr<Core::UI::UIView> weak = weak_from_this();
    auto wire = [&](const Vell::Ref<Vell::Button>& button, ::Oru::PayChannel channel) {
        if (!button.IsAlive()) return;
        button->onClick.RemoveAllListeners();
        // A plain pointer, as the button keeps the listener and a Ref inside it would make the
        // button hold itself.
        Vell::Button* raw = button.get();
        button->onClick.AddListener([raw, weak, param, channel] {
            // Makes a second tap on this button do nothing until the next OnShow wires it again.
            raw->onClick.RemoveAllListeners();
            if (auto self = weak.lock()) self->Close();
            // Changed before the opener is told, so that a payment started from its callback meets
            // the chosen provider.
            IAP::PaymentManager::Instance()->ChangeProvider(channel);
            if (param->onPaymentSelected) param->onPaymentSelected(channel);
        });
    };
    wire(c->btnWeChatPay, ::Oru::PayChannel_WeChatPay);
    wire(c->btnAlipay, ::Oru::PayChannel_Alipay);
}

float PayOptionsView::OnShowAnimation() {
    return Slide(*controller(), false, 0.3f);
}
float PayOptionsView::OnCloseAnimation() {
    return Slide(*controller(), true, 0.3f);
}

void PayQRCodeView::OnShow() {
    const auto param = this->param();
    const auto& c = controller();
    if (c->imgQRCode.IsAlive()) {
        auto texture = PluginBridgeService::GenQRCode(param->content, 16, Vell::QrErrorCorrection::Q);
        auto sprite = Vell::MakeRef<Vell::Sprite>();
        sprite->texture = texture;
        // Covers the whole texture: one of 400 by 400 gives (0, 0, 400, 400).
        sprite->textureRect =
            Vell::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
        c->imgQRCode->sprite(sprite);
    }
    if (!c->btnClose.IsAlive()) return;
    c->btnClose->onClick.RemoveAllListeners();
    const std::weak_ptr<Core::UI::UIView> weak = weak_from_this();
    // The button only asks; the view stays open until the question is confirmed. The alert may
    // outlast the view, hence the weak pointer, while the captured param keeps the callback within
    // reach even then.
    c->btnClose->onClick.AddListener([weak, param] {
        auto alert = std::make_shared<AlertViewParam>();
        alert->content = "是否已截图且支付成功";
        alert->btnConfirmCallback = [weak, param] {
            if (auto self = weak.lock()) self->Close();
            if (param->callback) param->callback();
        };
        UIManagerExtension::ShowAlert(UIManager::Instance(), alert).Forget();
    });
}

}  // namespace Oru::App::Views
