#include "App/Runtime/Common/SwitchAccountManager.h"

#include "Oru/App/Net/ApiManager.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Core/Engine.h"

namespace App::Runtime::Common {

SwitchAccountManager& SwitchAccountManager::Instance() {
    static std::unique_ptr<SwitchAccountManager>* slot = [] {
        auto* s = new std::unique_ptr<SwitchAccountManager>();
        Vell::Engine::AddResetHook([s] { s->reset(); });
        return s;
    }();
    if (!*slot) *slot = std::make_unique<SwitchAccountManager>();
    return **slot;
}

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
    if (hooks.closeAllViews) hooks.closeAllViews();
    if (hooks.loadLoaderScene)
        hooks.loadLoaderScene();
    else
        Oru::Core::Manager::ResManager::LoadSceneAsync("Loader");
    ClearData();
    ClearDatas.clear();
    if (hooks.destroyGuideDriver) hooks.destroyGuideDriver();
}

}  // namespace App::Runtime::Common
