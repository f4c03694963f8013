/*
 * Registers a hook that creates the singleton before a scene loads; while enabled, it forwards the
 * engine's atlas requests to ResManager as asynchronous loads, and the callback travels along to
 * receive the result.
 */
#include "Oru/Core/Manager/Services/SpriteAtlasBindingManager.h"

#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Core/StartupMethods.h"

namespace Oru::Core::Manager {

namespace {
// The comma operator gives the initializer a value, so registration runs during static
// initialization.
[[maybe_unused]] const bool g_marked =
    (Vell::StartupMethods::MarkBeforeSceneLoad(&SpriteAtlasBindingManager::AutoInit), true);
}  // namespace

void SpriteAtlasBindingManager::AutoInit() {
    (void)Instance();
}

void SpriteAtlasBindingManager::RequestAtlas(const std::string& atlasName,
                                             std::function<void(Vell::Ref<Vell::SpriteAtlas>)> callback) {
    ResManager::LoadAssetAsync<Vell::SpriteAtlas>(atlasName, std::move(callback));
}

void SpriteAtlasBindingManager::OnEnable() {
    subscription_ = Vell::Assets::atlasRequested().Add(
        [](std::string name, std::function<void(Vell::Ref<Vell::SpriteAtlas>)> callback) {
            RequestAtlas(name, std::move(callback));
        });
}

void SpriteAtlasBindingManager::OnDisable() {
    // Zero means not subscribed, so a repeated disable removes nothing.
    if (subscription_ != 0) Vell::Assets::atlasRequested().Remove(subscription_);
    subscription_ = 0;
}

}  // namespace Oru::Core::Manager
