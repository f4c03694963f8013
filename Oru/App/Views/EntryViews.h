#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "Oru/Core/Components/UI/Hypertext/HypertextBase.h"
#include "Oru/Core/EventSystems/IUnregister.h"
#include "Oru/Core/UI/UIController.h"
#include "Oru/Core/UI/UIView.h"
#include "Oru/Core/UI/UIViewParam.h"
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

class AgreementViewController : public Vell::Cloneable<AgreementViewController, Core::UI::UIController> {
public:
    void Remap(const Vell::RefRemap& remap) override {
        Vell::ComponentRegistry::RemapReferences(*this, remap);
    }
    Vell::Ref<Vell::Button> btnConfirm;
    Vell::Ref<Vell::Button> btnCancel;
    Vell::Ref<Core::Components::UI::Hypertext::ColorTagHypertext> txtContent;
};

class AgreementView : public Core::UI::UIView {
public:
    static const std::string_view kContent;
    bool IsSingleton() const override { return false; }
    void IsSingleton(bool) override {}

protected:
    void OnCreate() override;
    void OnShow() override;
    float OnShowAnimation() override;
    float OnCloseAnimation() override;

private:
    Vell::Ref<AgreementViewController> _controller;
};

class EntryViewController : public Vell::Cloneable<EntryViewController, Core::UI::UIController> {
public:
    void Remap(const Vell::RefRemap& remap) override {
        Vell::ComponentRegistry::RemapReferences(*this, remap);
    }
    Vell::Ref<Vell::Button> btnAgeTips;
    Vell::Ref<Vell::Button> btnNotice;
    Vell::Ref<Vell::Button> btnStart;
    Vell::Ref<Vell::UI::Text> txtVersion;
    Vell::Ref<Vell::GameObject> AgreeTrans;
    Vell::Ref<Vell::Toggle> AgreeToggle;
    Vell::Ref<Core::Components::UI::Hypertext::ColorTagHypertext> AgreeTxt;
    Vell::Ref<Core::Components::UI::Hypertext::ColorTagHypertext> ConventionTxt;
};

// The start button is the login's busy mark.
class EntryView : public Core::UI::UIView {
public:
    static constexpr std::string_view _agreement = "Oru.Agreement_EntryView";
    static bool GetIsAgree();
    static void SetAgree(bool isAgree);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Vell::Ref<EntryViewController> _controller;
    std::vector<Core::EventSystems::UnregisterHandle> _handles;
};

// The start-up's agreement gate and entry screen, and the scene start's close.
void InstallStartupScreens();

}  // namespace Oru::App::Views
