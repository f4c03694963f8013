/*
 * Declares the settings screen: a controller that binds the widgets by path, and a view whose
 * private handlers are wired to them in OnCreate.
 */
#pragma once
#include <functional>
#include <string>

#include "Oru/Core/Components/UI/Hypertext/HypertextBase.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/InputField.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Slider.h"
#include "Vell/UI/Text.h"

namespace Oru::App::Views {

class SettingViewController : public Core::UI::UIControllerOf<SettingViewController> {
public:
    ORU_WIDGET(Vell::Button, btnClose, "Panel/BtnClose");
    ORU_WIDGET(Vell::Button, btnRedeemUse, "Panel/Redeem/BtnRedeemUse");
    ORU_WIDGET(Vell::Button, btnMusic, "Panel/Music/BtnMusic");
    ORU_WIDGET(Vell::Button, btnSfx, "Panel/Sfx/BtnSfx");
    ORU_WIDGET(Vell::Button, btnJoinQQ, "Panel/Buttons/BtnJoinQQ");
    ORU_WIDGET(Vell::Button, btnBindWeChat, "Panel/Buttons/BtnBindWeChat");
    ORU_WIDGET(Vell::Button, btnBindTapTap, "Panel/Buttons/BtnBindTapTap");
    ORU_WIDGET(Vell::Button, btnBindU8, "Panel/Buttons/BtnBindU8");
    ORU_WIDGET(Vell::Button, btnUserCenter, "Panel/Buttons/BtnUserCenter");
    ORU_WIDGET(Vell::Button, btnExitGame, "Panel/Buttons/BtnExitGame");
    // Its parent, Panel/Redeem, is the row shown or hidden once the redeem function's state is
    // known, so the field has to stay a direct child of it.
    ORU_WIDGET(Vell::InputField, inputField, "Panel/Redeem/InputField");
    ORU_WIDGET(Vell::Slider, sliderMusic, "Panel/Music/SliderMusic");
    ORU_WIDGET(Vell::Slider, sliderSfx, "Panel/Sfx/SliderSfx");
    ORU_WIDGET(Vell::UI::Text, txtID, "Panel/TxtID");
    // The colour-tag type, because its spans are clicked: each goes to AgreementLinks::OnLink.
    ORU_WIDGET(Core::Components::UI::Hypertext::ColorTagHypertext, txtInfo, "Panel/TxtInfo");
};

// The account id, the agreement links, the music and sound switches, the
// redeem code and the exit; the profile screen and the binding reminder open it.
class SettingView : public Core::UI::UIViewOf<SettingViewController> {
public:
    // The two coloured spans are the links; the word between them lies outside the tags and is
    // plain text.
    static constexpr std::string_view kInfo =
        "<color=#43C3FF>《用户协议》</color> 和 <color=#43C3FF>《隐私政策》</color>";

protected:
    void OnCreate() override;

private:
    void OnMusic();
    void OnSfx();
    // Reads the state from AudioManager, so it serves both the first drawing and the one after a
    // tap.
    void DrawMusic();
    void DrawSfx();
    // Static and fed by value because it can finish after the view has gone.
    static Vell::Task<void> ShowRedeemRow(std::weak_ptr<Core::UI::UIView> weak,
                                          Vell::Ref<SettingViewController> controller);
    void OnRedeem();
    void OnJoinQQ();
    void OnBindWeChat();
};

}  // namespace Oru::App::Views
