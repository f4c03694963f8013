#pragma once
#include <functional>
#include <string>

#include "Oru/Core/Components/UI/Hypertext/HypertextBase.h"
#include "Oru/Core/UI/UIController.h"
#include "Oru/Core/UI/UIView.h"
#include "Vell/UI/InputField.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Slider.h"
#include "Vell/UI/Text.h"

namespace Oru::App::Views {

class SettingViewController : public Vell::Cloneable<SettingViewController, Core::UI::UIController> {
public:
    void Remap(const Vell::RefRemap& remap) override {
        Vell::ComponentRegistry::RemapReferences(*this, remap);
    }
    Vell::Ref<Vell::Button> btnClose;
    Vell::Ref<Vell::Button> btnRedeemUse;
    Vell::Ref<Vell::Button> btnMusic;
    Vell::Ref<Vell::Button> btnSfx;
    Vell::Ref<Vell::Button> btnJoinQQ;
    Vell::Ref<Vell::Button> btnBindWeChat;
    Vell::Ref<Vell::Button> btnBindTapTap;
    Vell::Ref<Vell::Button> btnBindU8;
    Vell::Ref<Vell::Button> btnUserCenter;
    Vell::Ref<Vell::Button> btnExitGame;
    Vell::Ref<Vell::InputField> inputField;
    Vell::Ref<Vell::Slider> sliderMusic;
    Vell::Ref<Vell::Slider> sliderSfx;
    Vell::Ref<Vell::UI::Text> txtID;
    Vell::Ref<Core::Components::UI::Hypertext::ColorTagHypertext> txtInfo;
};

// The account id, the agreement links, the music and sound switches, the
// redeem code and the exit; the profile screen and the binding reminder open it.
class SettingView : public Core::UI::UIView {
public:
    static constexpr std::string_view kInfo =
        "<color=#43C3FF>《用户协议》</color> 和 <color=#43C3FF>《隐私政策》</color>";

protected:
    void OnCreate() override;

private:
    void OnMusic();
    void OnSfx();
    void DrawMusic();
    void DrawSfx();
    static Vell::Task<void> ShowRedeemRow(std::weak_ptr<Core::UI::UIView> weak,
                                          Vell::Ref<SettingViewController> controller);
    void OnRedeem();
    void OnJoinQQ();
    void OnBindWeChat();

    Vell::Ref<SettingViewController> _controller;
};

}  // namespace Oru::App::Views
