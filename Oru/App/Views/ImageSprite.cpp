#include "Oru/App/Views/ImageSprite.h"

#include <functional>
#include <map>

#include "Oru/App/Views/SkeletonCaption.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/Sprite.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Scene.h"
#include "Vell/UI/ComponentRegistry.h"
#include "Vell/UI/Image.h"

namespace Oru::App::Views {
namespace {

using Core::Manager::ResManager;

// The art loaded for ImageSprites, by address: how many live ones show it
// and the scene it was loaded in. Without letting it go, the start-up
// screens' full-screen backgrounds stayed loaded for the whole game.
struct Art {
    int showers = 0;
    int scene = 0;
};
struct Shown {
    std::map<std::string, Art, std::less<>> art;
    bool hooked = false;
};

Shown& TheShown() {
    static Shown* shown = [] {
        auto* s = new Shown;
        Vell::Engine::AddResetHook([s] { *s = Shown(); });
        return s;
    }();
    return *shown;
}

// Out of the books and out of what the provider keeps, so that its memory goes.
void LetGo(const std::string& address) {
    if (ResManager::LoadedBook().contains(address)) ResManager::Unload(address);
    Vell::Assets::Forget(address);
}

void LetGoOfUnshown() {
    auto& art = TheShown().art;
    for (auto it = art.begin(); it != art.end();) {
        if (it->second.showers > 0) {
            ++it;
            continue;
        }
        LetGo(it->first);
        it = art.erase(it);
    }
}

// Hooked on the first start after each engine reset, which drops the scene events' listeners.
void HookSceneEnds() {
    Shown& s = TheShown();
    if (s.hooked) return;
    s.hooked = true;
    Vell::SceneManager::sceneUnloaded().Add([](Vell::Scene) { LetGoOfUnshown(); });
}

}  // namespace

void ImageSprite::Register() {
    static const bool once = [] {
        Vell::ComponentRegistry::Register<ImageSprite>("ImageSprite").Field("sprite", &ImageSprite::sprite);
        // The other placeholder-art helper of the UI assets.
        SkeletonCaption::Register();
        return true;
    }();
    (void)once;
}

void ImageSprite::Start() {
    if (sprite.empty()) return;
    Vell::Ref<Vell::Image> image = gameObject()->GetComponent<Vell::Image>();
    if (!image.IsSet()) {
        Vell::Log::Warning("ImageSprite on '" + gameObject()->name() + "' has no image to show \"" + sprite +
                           "\"");
        return;
    }
    HookSceneEnds();
    // Hidden until its art arrives, so a tinted blank never flashes first.
    const bool shown = image->enabled();
    image->enabled(false);
    const std::string address = sprite;
    ResManager::LoadAssetAsync<Vell::Sprite>(
        address, [self = SelfAs<ImageSprite>(), image, address, shown](Vell::Ref<Vell::Sprite> s) {
            if (!s.IsSet()) Vell::Log::Error("Sprite \"" + address + "\" could not be loaded");
            if (s.IsSet()) {
                // Booked now: let go at a scene's end unless some ImageSprite still shows it.
                const auto [it, added] = TheShown().art.try_emplace(address);
                if (added) it->second.scene = Vell::SceneManager::GetActiveScene().handle();
                if (self.IsAlive() && self->shown_.empty()) {
                    ++it->second.showers;
                    self->shown_ = address;
                }
            }
            if (!image.IsAlive()) return;
            if (s.IsSet()) image->sprite(s);
            image->enabled(shown);
        });
}

void ImageSprite::OnDestroy() {
    if (shown_.empty()) return;
    auto& art = TheShown().art;
    const auto it = art.find(shown_);
    shown_.clear();
    if (it == art.end() || it->second.showers <= 0) return;
    // Art of a scene that has ended goes with its last shower; within its
    // scene it stays, so that a screen opened again shows it at once.
    if (--it->second.showers == 0 && it->second.scene != Vell::SceneManager::GetActiveScene().handle()) {
        const std::string address = it->first;
        art.erase(it);
        LetGo(address);
    }
}

}  // namespace Oru::App::Views
