#include "Oru/App/Views/UIManagerExtension.h"

#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/Core/Manager/Services/ResManager.h"

namespace Oru::App::Views {
namespace {

using Core::UI::UIManager;

// The services name an icon as "Atlas/Sprite".
class UIAppDialogs final : public IAppDialogs {
public:
    void ShowAlert(AlertParam p) override {
        auto param = std::make_shared<AlertViewParam>();
        param->content = p.content;
        param->onlyOneButton = p.onlyOneButton;
        if (!p.btnConfirmText.empty()) param->btnConfirmText = p.btnConfirmText;
        param->dontCloseOnConfirm = p.dontCloseOnConfirm;
        param->btnConfirmCallback = std::move(p.btnConfirmCallback);
        const auto slash = p.btnConfirmIcon.find('/');
        if (slash == std::string::npos) {
            Open(param);
            return;
        }
        Core::Manager::ResManager::LoadSpriteAsync(p.btnConfirmIcon.substr(0, slash),
                                                   p.btnConfirmIcon.substr(slash + 1),
                                                   [param](Vell::Ref<Vell::Sprite> sprite) {
                                                       param->btnConfirmIcon = sprite;
                                                       Open(param);
                                                   });
    }
    void ShowToast(std::string text) override { UIManager::Instance()->ShowToast(std::move(text)); }
    void ShowWaiting(float duration, float delay) override {
        UIManagerExtension::ShowWaiting(UIManager::Instance(), duration, delay).Forget();
    }
    void CloseWaiting() override { UIManagerExtension::CloseWaiting(UIManager::Instance()); }

private:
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
    param->duration = duration;
    param->delay = delay;
    co_return co_await manager->OpenView(typeid(WaitingView), std::move(param));
}

void UIManagerExtension::CloseWaiting(Vell::Ref<UIManager> manager) {
    manager->CloseView(typeid(WaitingView));
}

void InstallAppDialogs() {
    AppDialogs::Set(std::make_shared<UIAppDialogs>());
}

}  // namespace Oru::App::Views
