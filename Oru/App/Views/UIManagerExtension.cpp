/*
 * Opens and closes the framework's views by type through the UIManager, and puts the services'
 * alert, toast and waiting calls on top of that. A service call reaches UIAppDialogs, which packs
 * its arguments into a view parameter where one is needed and passes it to the static openers;
 * those await OpenView and return the opened view. UIAppDialogs drops the returned tasks with
 * Forget, so a service never waits for its dialog. InstallAppDialogs has to run before the
 * services can reach this implementation.
 */
#include "Oru/App/Views/UIManagerExtension.h"

#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Views/LoginView.h"
#include "Oru/App/Views/SettingView.h"
#include "Oru/Core/Manager/Services/ResManager.h"

namespace Oru::App::Views {
namespace {

using Core::UI::UIManager;

// The services name an icon as "Atlas/Sprite".
class UIAppDialogs final : public IAppDialogs {
public:
    void ShowAlert(AlertParam p) override {
        auto param = std::make_shared<AlertViewParam>();
        param->title = std::move(p.title);
        param->content = std::move(p.content);
        // An empty button text is not copied, so the label that AlertViewParam starts with stays.
        if (!p.btnConfirmText.empty()) param->btnConfirmText = std::move(p.btnConfirmText);
        if (!p.btnCancelText.empty()) param->btnCancelText = std::move(p.btnCancelText);
        param->btnConfirmCallback = std::move(p.btnConfirmCallback);
        param->btnCancelCallback = std::move(p.btnCancelCallback);
        param->onlyOneButton = p.onlyOneButton;
        param->showCloseButton = p.showCloseButton;
        param->maskInteractable = p.maskInteractable;
        param->dontCloseOnConfirm = p.dontCloseOnConfirm;
        // The alert opens once both icons have answered, found or not.
        auto pending = std::make_shared<int>(1);
        // The count starts at 1 for ShowAlert itself, and LoadIcon adds one for each icon it
        // really requests. With two icons it climbs to 3 and the third call of done opens the
        // alert; with none, the single call at the end takes it from 1 to 0 and opens the alert at
        // once.
        auto done = [param, pending] {
            if (--*pending == 0) Open(param);
        };
        LoadIcon(p.btnConfirmIcon, pending, [param, done](Vell::Ref<Vell::Sprite> s) {
            param->btnConfirmIcon = s;
            done();
        });
        LoadIcon(p.btnCancelIcon, pending, [param, done](Vell::Ref<Vell::Sprite> s) {
            param->btnCancelIcon = s;
            done();
        });
        // Gives up the share this method holds. Because it is held until here, a first icon that
        // answers during its own request cannot bring the count to 0 before the second one has
        // been asked for.
        done();
    }
    void ShowToast(std::string text) override { UIManager::Instance()->ShowToast(std::move(text)); }
    void ShowWaiting(float duration, float delay) override {
        UIManagerExtension::ShowWaiting(UIManager::Instance(), duration, delay).Forget();
    }
    void CloseWaiting() override { UIManagerExtension::CloseWaiting(UIManager::Instance()); }

private:
    static void LoadIcon(const std::string& name, const std::shared_ptr<int>& pending,
                         std::function<void(Vell::Ref<Vell::Sprite>)> set) {
        const auto slash = name.find('/');
        // A name without a slash, such as an empty one, requests nothing and leaves the count
        // alone: its setter never runs and the parameter's icon stays as it was.
        if (slash == std::string::npos) return;
        ++*pending;
        // The split is at the first slash, so "A/B/C" asks for sprite "B/C" in atlas "A". The
        // count has gone up before this call, so a callback that runs at once finds its own share
        // counted.
        Core::Manager::ResManager::LoadSpriteAsync(name.substr(0, slash), name.substr(slash + 1),
                                                   std::move(set));
    }
    static void Open(std::shared_ptr<AlertViewParam> param) {
        UIManagerExtension::ShowAlert(UIManager::Instance(), std::move(param)).Forget();
    }
};

}  // namespace

Vell::Task<UIManagerExtension::ViewPtr> UIManagerExtension::ShowAlert(Vell::Ref<UIManager> manager,
                                                                      std::shared_ptr<AlertViewParam> param) {
    co_return co_await manager->OpenView(typeid(AlertView), std::move(param));
}

Vell::Task<UIManagerExtension::ViewPtr> UIManagerExtension::ShowMessagePopup(
    Vell::Ref<UIManager> manager, std::shared_ptr<MessagePopupViewParam> param) {
    co_return co_await manager->OpenView(typeid(MessagePopupView), std::move(param));
}

Vell::Task<UIManagerExtension::ViewPtr> UIManagerExtension::ShowMessageDrawer(
    Vell::Ref<UIManager> manager, std::shared_ptr<MessageDrawerViewParam> param) {
    co_return co_await manager->OpenView(typeid(MessageDrawerView), std::move(param));
}

Vell::Task<UIManagerExtension::ViewPtr> UIManagerExtension::ShowWaiting(Vell::Ref<UIManager> manager,
                                                                        float duration, float delay) {
    auto param = std::make_shared<WaitingViewParam>();
    param->speed = -30.0f;
    param->interval = 0.05f;
    // The default of 0 replaces the 5 seconds a fresh WaitingViewParam holds: such an overlay
    // never closes itself and stays until CloseWaiting.
    param->duration = duration;
    param->delay = delay;
    co_return co_await manager->OpenView(typeid(WaitingView), std::move(param));
}

void UIManagerExtension::CloseWaiting(Vell::Ref<UIManager> manager) {
    manager->CloseView(typeid(WaitingView));
}

Vell::Task<UIManagerExtension::ViewPtr> UIManagerExtension::ShowAgreement(
    Vell::Ref<UIManager> manager, std::shared_ptr<AgreementViewParam> param) {
    co_return co_await manager->OpenView(typeid(AgreementView), std::move(param));
}

Vell::Task<UIManagerExtension::ViewPtr> UIManagerExtension::ShowEntry(Vell::Ref<UIManager> manager) {
    co_return co_await manager->OpenView(typeid(EntryView));
}

Vell::Task<UIManagerExtension::ViewPtr> UIManagerExtension::ShowGuide(Vell::Ref<UIManager> manager,
                                                                      std::shared_ptr<GuideViewParam> param) {
    co_return co_await manager->OpenView(typeid(GuideView), std::move(param));
}

void UIManagerExtension::CloseGuide() {
    // The static table of opened views answers first, so a call with no guide open ends here
    // without asking for the manager's instance.
    if (!UIManager::_openedViewsByType().ContainsKey(typeid(GuideView))) return;
    if (const auto ui = UIManager::Instance(); ui.IsAlive()) ui->CloseView(typeid(GuideView));
}

void UIManagerExtension::CloseEntry(Vell::Ref<UIManager> manager) {
    manager->CloseView(typeid(EntryView));
}

Vell::Task<UIManagerExtension::ViewPtr> UIManagerExtension::ShowLogin(Vell::Ref<UIManager> manager) {
    co_return co_await manager->OpenView(typeid(LoginView));
}

Vell::Task<UIManagerExtension::ViewPtr> UIManagerExtension::ShowSetting(Vell::Ref<UIManager> manager) {
    co_return co_await manager->OpenView(typeid(SettingView));
}

void UIManagerExtension::CloseSetting(Vell::Ref<UIManager> manager) {
    manager->CloseView(typeid(SettingView));
}

void InstallAppDialogs() {
    AppDialogs::Set(std::make_shared<UIAppDialogs>());
}

}  // namespace Oru::App::Views
