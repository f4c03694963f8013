#pragma once
#include <memory>

#include "Oru/App/Views/AlertView.h"
#include "Oru/App/Views/EntryViews.h"
#include "Oru/App/Views/GuideView.h"
#include "Oru/App/Views/MessageViews.h"
#include "Oru/App/Views/WaitingView.h"
#include "Oru/Core/UI/UIManager.h"

namespace Oru::App::Views {

// The openers of the framework's own dialogs and screens.
class UIManagerExtension {
public:
    using ViewPtr = std::shared_ptr<Core::UI::UIView>;

    static Vell::Task<ViewPtr> ShowAlert(Vell::Ref<Core::UI::UIManager> manager,
                                         std::shared_ptr<AlertViewParam> param);
    static Vell::Task<ViewPtr> ShowMessagePopup(Vell::Ref<Core::UI::UIManager> manager,
                                                std::shared_ptr<MessagePopupViewParam> param);
    static Vell::Task<ViewPtr> ShowMessageDrawer(Vell::Ref<Core::UI::UIManager> manager,
                                                 std::shared_ptr<MessageDrawerViewParam> param);
    static Vell::Task<ViewPtr> ShowWaiting(Vell::Ref<Core::UI::UIManager> manager, float duration = 0,
                                           float delay = 0);
    static void CloseWaiting(Vell::Ref<Core::UI::UIManager> manager);
    static Vell::Task<ViewPtr> ShowAgreement(Vell::Ref<Core::UI::UIManager> manager,
                                             std::shared_ptr<AgreementViewParam> param);
    static Vell::Task<ViewPtr> ShowEntry(Vell::Ref<Core::UI::UIManager> manager);
    static void CloseEntry(Vell::Ref<Core::UI::UIManager> manager);
    static Vell::Task<ViewPtr> ShowLogin(Vell::Ref<Core::UI::UIManager> manager);
    static Vell::Task<ViewPtr> ShowSetting(Vell::Ref<Core::UI::UIManager> manager);
    static void CloseSetting(Vell::Ref<Core::UI::UIManager> manager);
    // The framework guide's overlay; completes when it is open.
    static Vell::Task<ViewPtr> ShowGuide(Vell::Ref<Core::UI::UIManager> manager,
                                         std::shared_ptr<GuideViewParam> param);
    // Cheap when nothing is open: asked every late frame once the guide is done.
    static void CloseGuide();
};

// Puts the dialogs behind the services' alerts, toasts and waiting overlay.
void InstallAppDialogs();

}  // namespace Oru::App::Views
