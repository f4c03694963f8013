/*
 * Runs the scene's start as a detached coroutine: fill in the storage name, LoadConfig, OnStart,
 * SetGuide, then the entry screen's close hook. Subclasses can override the middle steps.
 */
#include "Oru/App/Scenes/Playground.h"

#include <algorithm>
#include <cctype>

#include "Oru/App/Startup/Loader.h"
#include "Oru/App/Systems/LoginSystem.h"
#include "Oru/App/Views/GuideSystem.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/GameObject.h"

namespace Oru::App::Scenes {

void Playground::Start() {
    Startup(gameObject()->GetComponent<Playground>()).Forget();
}

Vell::Task<void> Playground::Startup(Vell::Ref<Playground> self) {
    // all_of holds for an empty string too, so unset and blank names both take the user id, or "0"
    // without an account.
    if (std::all_of(self->storageFilename.begin(), self->storageFilename.end(),
                    [](unsigned char c) { return std::isspace(c) != 0; })) {
        const auto info = Systems::LoginSystem::UserInfo();
        self->storageFilename = std::to_string(info ? info->userId : 0);
    }
    co_await self->LoadConfig();
    // The scene can go away during a wait, so self is checked before it is used again.
    if (!self.IsAlive()) co_return;
    co_await self->OnStart();
    if (!self.IsAlive()) co_return;
    self->SetGuide();
    if (const auto& close = StartupScreens::Current().closeEntry) close();
}

Vell::Task<void> Playground::LoadConfig() {
    co_return;
}

Vell::Task<void> Playground::OnStart() {
    co_await Vell::EndOfFrame();
}

void Playground::SetGuide() {
    if (!enableGuide) return;
    if (const auto guide = Views::GuideSystem::Instance(); guide.IsAlive()) guide->Startup();
}

}  // namespace Oru::App::Scenes
