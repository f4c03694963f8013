#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "Oru/Core/Components/UI/Hypertext/HypertextBase.h"
#include "Oru/Core/EventSystems/IUnregister.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"
#include "Vell/UI/Toggle.h"

namespace Oru::App::Views {

// The texts the agreement links and the notice button open; installed by the
// layer that shows them.
struct AgreementLinks {
    std::function<void()> showUserAgreement;
    std::function<void()> showPrivacyAgreement;
    std::function<void()> showNotice;
    static AgreementLinks& Current();
    // A clicked span: the user agreement, else the privacy policy, else nothing.
    static void OnLink(const std::string& text);
};

class AgreementViewParam : public Core::UI::UIViewParam {
public:
    std::function<void()> btnConfirmCallback;
    std::function<void()> btnCancelCallback;
};

class AgreementViewController : public Core::UI::UIControllerOf<AgreementViewController> {
public:
    ORU_WIDGET(Vell::Button, btnConfirm, "Panel/BtnConfirm");
    ORU_WIDGET(Vell::Button, btnCancel, "Panel/BtnCancel");
    ORU_WIDGET(Core::Components::UI::Hypertext::ColorTagHypertext, txtContent, "Panel/TxtContent");
};

class AgreementView : public Core::UI::UIViewOf<AgreementViewController, AgreementViewParam,
                                                Core::UI::UIViewInstances::Several> {
public:
    static const std::string_view kContent;

protected:
    void OnCreate() override;
    void OnShow() override;
    float OnShowAnimation() override;
    float OnCloseAnimation() override;
};

class EntryViewController : public Core::UI::UIControllerOf<EntryViewController> {
public:
    ORU_WIDGET(Vell::Button, btnAgeTips, "BtnAgeTips");
    ORU_WIDGET(Vell::Button, btnNotice, "BtnNotice");
    ORU_WIDGET(Vell::Button, btnStart, "BtnStart");
    ORU_WIDGET(Vell::UI::Text, txtVersion, "TxtVersion");
    ORU_WIDGET(Vell::GameObject, AgreeTrans, "AgreeTrans");
    ORU_WIDGET(Vell::Toggle, AgreeToggle, "AgreeTrans/AgreeToggle");
    ORU_WIDGET(Core::Components::UI::Hypertext::ColorTagHypertext, AgreeTxt, "AgreeTrans/AgreeTxt");
    ORU_WIDGET(Core::Components::UI::Hypertext::ColorTagHypertext, ConventionTxt, "ConventionTxt");
};

// The start button is the login's busy mark.
class EntryView : public Core::UI::UIViewOf<EntryViewController> {
public:
    static constexpr std::string_view _agreement = "Oru.Agreement_EntryView";
    static bool GetIsAgree();
    static void SetAgree(bool isAgree);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::vector<Core::EventSystems::UnregisterHandle> _handles;
};

// The start-up's agreement gate and entry screen, and the scene start's close.
void InstallStartupScreens();

}  // namespace Oru::App::Views
