/*
 * Wires the settings screen once, in OnCreate, and handles its buttons. The sound switches keep no
 * state of their own: a tap changes AudioManager, saves, and redraws from what the manager then
 * says. Redeeming a code, binding WeChat and asking whether the redeem row is open finish later,
 * perhaps after the view has gone, so their continuations hold it weakly or do not touch it at
 * all. Short results are shown as toasts, a failed binding as an alert.
 */
#include "Oru/App/Views/SettingView.h"

#include <fmt/format.h>

#include "Oru/App/Api/FunctionApi.h"
#include "Oru/App/Api/ServiceApis.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Events/AppEvents.h"
#include "Oru/App/Native/PluginBridgeService.h"
#include "Oru/App/Pay/ChannelSDKManagers.h"
#include "Oru/App/Pay/QuickAndroidSDKManager.h"
#include "Oru/App/Settings/AppPreferences.h"
#include "Oru/App/Systems/LoginSystem.h"
#include "Oru/App/Views/EntryViews.h"
#include "Oru/App/Views/HypertextComponent.h"
#include "Oru/Core/Audio/AudioManager.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/Extensions/GameObjectExtension.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Async/Owner.h"
#include "Vell/Async/Tween.h"
#include "Vell/UI/Image.h"

namespace Oru::App::Views {
namespace {

using Core::UI::UIManager;
using Vell::Ref;

// Registers the hypertext component during static initialisation, as MessageViews.cpp also does.
[[maybe_unused]] const bool hypertextRegistered = (RegisterHypertextComponent(), true);

using Core::Extensions::GameObjectExtension::SetShown;

// Narrows [b, e) from both ends: " ab " ends with b = 1 and e = 3 and gives "ab". A string of
// blanks ends with b == e and gives an empty one. The cast to unsigned char is needed because
// std::isspace is undefined for negative values, which the bytes of UTF-8 text can be.
std::string Trimmed(const std::string& s) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    std::size_t b = 0, e = s.size();
    while (b < e && blank(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && blank(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

void Toast(std::string text) {
    UIManager::Instance()->ShowToast(std::move(text));
}

// The switch's sprite arrives later; the slider slides to its end meanwhile.
void DrawSwitch(const Ref<Vell::Button>& button, const Ref<Vell::Slider>& slider, bool on) {
    if (button.IsAlive()) {
        Ref<Vell::Image> image = button->gameObject()->GetComponent<Vell::Image>();
        Core::Manager::ResManager::LoadSpriteAsync("SettingViewAtlas", on ? "ToggleOn" : "ToggleOff",
                                                   [image](Ref<Vell::Sprite> sprite) {
                                                       if (image.IsAlive() && sprite.IsSet())
                                                           image->sprite(sprite);
                                                   });
    }
    if (slider.IsAlive()) {
        // Ends a slide still running from an earlier tap, or two tweens would pull at the same
        // slider. The new one starts where the slider stands: switched off at 0.6, it goes from
        // 0.6 to 0. Naming the slider as the owner below ties the tween to it for the next
        // KillAll.
        Vell::Tween::KillAll(slider.get());
        Vell::Tween::FromTo<float>(slider->value(), on ? 1.0f : 0.0f, 0.2f, [slider](float v) {
            if (slider.IsAlive()) slider->value(v);
        }).SetOwner(Vell::Owner{slider.get(), [slider] { return slider.IsAlive(); }});
    }
}

}  // namespace

ORU_REGISTER_VIEW(SettingView);

void SettingView::OnCreate() {
    UIView::OnCreate();
    SettingViewController& c = *controller();
    const std::weak_ptr<Core::UI::UIView> weak = weak_from_this();
    // The widgets may outlive the view by its destroy delay.
    auto with = [weak](void (SettingView::*f)()) {
        // Makes a listener of a member function that does nothing once the view is gone. The
        // static cast holds because weak was taken from this very view.
        return [weak, f] {
            if (auto self = std::static_pointer_cast<SettingView>(weak.lock())) (self.get()->*f)();
        };
    };

    if (c.txtID.IsAlive()) {
        const auto info = Systems::LoginSystem::UserInfo();
        // Without user info the line reads "ID: " with nothing after it. It is written only here,
        // so a later change of account does not show in an open view.
        c.txtID->text(fmt::format("ID: {0}", info ? std::to_string(info->userId) : std::string()));
    }
    if (c.txtInfo.IsAlive()) {
        c.txtInfo->OnClick([](const std::string& span) { AgreementLinks::OnLink(span); });
        c.txtInfo->text(std::string(kInfo));
    }
    if (c.btnClose.IsAlive())
        c.btnClose->onClick.AddListener([weak] {
            if (auto self = weak.lock()) self->Close();
        });

    if (c.inputField.IsAlive()) {
        Vell::InputField* field = c.inputField.get();
        // The listener belongs to the field, so it must not hold it.
        c.inputField->onValueChanged.AddListener([field](const std::string& text) {
            // A copy of its own, so writing to the field cannot change it midway. Should that
            // write raise the event again, the second call finds nothing left to trim and stops.
            const std::string trimmed = Trimmed(text);
            if (trimmed != text) field->text(trimmed);
        });
    }
    if (c.btnRedeemUse.IsAlive()) c.btnRedeemUse->onClick.AddListener(with(&SettingView::OnRedeem));
    // Not awaited: the rest of the screen is set up while the answer is on its way.
    ShowRedeemRow(weak, controller()).Forget();

    if (c.btnMusic.IsAlive()) c.btnMusic->onClick.AddListener(with(&SettingView::OnMusic));
    if (c.btnSfx.IsAlive()) c.btnSfx->onClick.AddListener(with(&SettingView::OnSfx));
    DrawMusic();
    DrawSfx();

    SetShown(c.btnJoinQQ, false);
    if (c.btnJoinQQ.IsAlive()) c.btnJoinQQ->onClick.AddListener(with(&SettingView::OnJoinQQ));
    SetShown(c.btnBindWeChat, false);
    if (c.btnBindWeChat.IsAlive()) c.btnBindWeChat->onClick.AddListener(with(&SettingView::OnBindWeChat));
    SetShown(c.btnBindTapTap, false);
    SetShown(c.btnUserCenter, false);
    SetShown(c.btnExitGame, true);
    if (c.btnExitGame.IsAlive())
        c.btnExitGame->onClick.AddListener([] { Pay::QuickAndroidSDKManager::Instance()->ExitGame(); });
}

// The flip comes first, since both the saving and the drawing work from the manager's state.
void SettingView::OnMusic() {
    auto audio = Core::Audio::AudioManager::Instance();
    audio->IsMusicOn(!audio->IsMusicOn());
    audio->SaveBGMPreferences();
    DrawMusic();
}

void SettingView::OnSfx() {
    auto audio = Core::Audio::AudioManager::Instance();
    audio->IsSoundOn(!audio->IsSoundOn());
    audio->SaveSFXPreferences();
    DrawSfx();
}

void SettingView::DrawMusic() {
    DrawSwitch(controller()->btnMusic, controller()->sliderMusic,
               Core::Audio::AudioManager::Instance()->IsMusicOn());
}

void SettingView::DrawSfx() {
    DrawSwitch(controller()->btnSfx, controller()->sliderSfx,
               Core::Audio::AudioManager::Instance()->IsSoundOn());
}

// Static, with its arguments by value, so that the suspended task depends on no view: the copies
// live in the coroutine's frame. Until the answer comes, the row stays as the asset has it.
Vell::Task<void> SettingView::ShowRedeemRow(std::weak_ptr<Core::UI::UIView> weak,
                                            Ref<SettingViewController> controller) {
    const bool open =
        co_await Api::FunctionApi::Instance().CanUnlockFunction(::Oru::GameFunction_RedeemCode, false);
    // Checked after the wait, as the view may have closed meanwhile; the controller is asked
    // separately because it can outlive the view.
    if (weak.expired() || !controller.IsAlive() || !controller->inputField.IsAlive()) co_return;
    if (auto row = controller->inputField->transform()->parent(); row.IsAlive())
        row->gameObject()->SetActive(open);
}

// The field's listener has already trimmed the text, so a code of blanks alone arrives here empty
// and is refused without a request.
void SettingView::OnRedeem() {
    const std::string code = controller()->inputField.IsAlive() ? controller()->inputField->text() : "";
    if (code.empty()) {
        Toast("兑换码不能为空！");
        return;
    }
    // The callback captures nothing of the view, so the answer is still reported after the screen
    // has closed. On success the reply goes out as a global event for whoever listens.
    Api::GiftPackCodeApi::Instance().Use(
        code, [](::Oru::Result result, std::shared_ptr<const ::Oru::UseGiftPackCodeReply> reply) {
            if (result.errcode() != ::Oru::ErrorCode_Success) {
                Toast(result.errmsg());
                return;
            }
            Core::EventSystems::TypeEventSystem::Global().Send(
                Events::GiftPackCodeExchangeEvent{std::move(reply)});
        });
}

void SettingView::OnJoinQQ() {
    const std::string key = Settings::AppPreferences::IsLoaded()
                                ? Settings::AppPreferences::Instance().misc.qqGroupAndroidKey
                                : "";
    if (!PluginBridgeService::JoinQQGroup(key, "")) Toast("未安装手机QQ或者版本不支持！");
}

// Asks WeChat for an id, binds it to the account, then updates the stored login and the button.
// The callback is set before WeChatLogin so that the answer finds it; it is the same slot the
// login view uses, and the last one set gets the answer.
void SettingView::OnBindWeChat() {
    auto wechat = Pay::WeChatSDKManager::Instance();
    if (!wechat->IsWeChatInstalled()) {
        Toast("未安装微信");
        return;
    }
    const std::weak_ptr<Core::UI::UIView> weak = weak_from_this();
    Ref<SettingViewController> controller = this->controller();
    wechat->wechatLoginCallback = [weak, controller](std::optional<std::string> openId) {
        // A refused authorisation leaves the binding as it was, without a message.
        if (!openId || openId->empty()) return;
        // The view, controller and id are passed as parameters, not captured: the lambda object is
        // gone once this statement ends, and captures read after the co_await would dangle,
        // whereas parameters are copied into the coroutine's frame.
        [](std::weak_ptr<Core::UI::UIView> view, Ref<SettingViewController> c,
           std::string id) -> Vell::Task<void> {
            ::Oru::LoginReq req;
            req.set_authsource(::Oru::AuthSource_WeChat);
            req.set_authid(id);
            auto result = co_await Api::UserApi::Instance().Bind(std::move(req));
            // A missing result and an error code both end here, before the stored login is
            // touched.
            if (!result || result->errcode() != ::Oru::ErrorCode_Success) {
                AlertParam a;
                a.content = result ? result->errmsg() : std::string();
                a.onlyOneButton = true;
                if (IAppDialogs* d = AppDialogs::Current()) d->ShowAlert(std::move(a));
                co_return;
            }
            // Done whether or not the view is still open, since the account is bound by now and
            // the stored login has to agree with it.
            if (auto info = Systems::LoginSystem::UserInfo()) {
                info->authId = id;
                info->authSource = ::Oru::AuthSource_WeChat;
                Systems::LoginSystem::SaveLoaderInfo(info);
            }
            // Only the widgets depend on the screen still being there; the toast below appears
            // either way.
            if (!view.expired() && c.IsAlive()) {
                if (c->btnBindWeChat.IsAlive()) {
                    c->btnBindWeChat->interactable(false);
                    if (auto label = c->btnBindWeChat->gameObject()->GetComponentInChildren<Vell::UI::Text>();
                        label.IsAlive())
                        label->text("已绑定");
                }
                SetShown(c->btnBindTapTap, false);
            }
            Toast("绑定成功");
        }(weak, controller, *openId)
                                  .Forget();
    };
    wechat->WeChatLogin();
}

}  // namespace Oru::App::Views
