/*
 * Carries out an account switch: it announces the switch, closes the views, starts loading the
 * Loader scene and then has the registered objects drop their account data. Each step that touches
 * the engine can be replaced by a hook, with the local functions as defaults.
 */
#include "App/Runtime/Common/SwitchAccountManager.h"

#include "App/Runtime/Common/Views/CommonButtomView.h"
#include "Oru/App/Native/PluginBridgeService.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/GameObject.h"

namespace App::Runtime::Common {
namespace {

void CloseEveryView() {
    auto ui = Oru::Core::UI::UIManager::Instance();
    if (!ui.IsAlive()) return;
    ui->CloseAllView(nullptr, false);
    const std::vector<Oru::Core::UI::ViewType> keep{typeid(CommonButtomView)};
    ui->CloseAllView(&keep, true);
}

// The tutorial driver is an engine-object singleton, on an object named after its type.
void DestroyGuideDriver() {
    if (Vell::Ref<Vell::GameObject> driver = Vell::GameObject::Find(SwitchAccountManager::kGuideDriverName);
        driver.IsAlive())
        Vell::Object::Destroy(driver);
}

}  // namespace

void SwitchAccountManager::InstallNativeSwitch() {
    Oru::App::PluginBridgeService::SwitchLoginHandler() = [] { Instance().SwitchAccout(); };
}

// An engine reset destroys the manager, and the next call creates a new one with no registrations
// or hooks, so a reference must not be kept across a reset.
SwitchAccountManager& SwitchAccountManager::Instance() {
    static std::unique_ptr<SwitchAccountManager>* slot = [] {
        auto* s = new std::unique_ptr<SwitchAccountManager>();
        Vell::Engine::AddResetHook([s] { s->reset(); });
        return s;
    }();
    if (!*slot) *slot = std::make_unique<SwitchAccountManager>();
    return **slot;
}

// Null is ignored, but duplicates are kept: an object added twice is cleared twice.
void SwitchAccountManager::AddClearData(IClearData* clearData) {
    if (clearData) ClearDatas.push_back(clearData);
}

void SwitchAccountManager::ClearData() {
    // A copy: an object may register or leave while being cleared.
    const std::vector<IClearData*> list = ClearDatas;
    for (IClearData* c : list) c->ClearData();
}

void SwitchAccountManager::SwitchAccout() {
    Oru::Core::EventSystems::TypeEventSystem::Global().Send(Oru::App::SwitchAccountEvent{});
    if (hooks.closeAllViews)
        hooks.closeAllViews();
    else
        CloseEveryView();
    if (hooks.loadLoaderScene)
        hooks.loadLoaderScene();
    else
        Oru::Core::Manager::ResManager::LoadSceneAsync("Loader");
    ClearData();
    // Registrations last for one switch only; objects that live on must add themselves again to be
    // cleared next time.
    ClearDatas.clear();
    if (hooks.destroyGuideDriver)
        hooks.destroyGuideDriver();
    else
        DestroyGuideDriver();
}

}  // namespace App::Runtime::Common
