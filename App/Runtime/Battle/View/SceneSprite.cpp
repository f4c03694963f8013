/*
 * Start finds the object's sprite renderer, or adds one, then requests the sprite by its address
 * and assigns it when the load calls back; an empty address does nothing.
 */
#include "App/Runtime/Battle/View/SceneSprite.h"

#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Assets/Sprite.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Render/SpriteRenderer.h"

namespace App::Runtime::Battle {

void SceneSprite::Start() {
    if (sprite.empty()) return;
    Vell::Ref<Vell::SpriteRenderer> renderer = gameObject()->GetComponent<Vell::SpriteRenderer>();
    if (!renderer.IsSet()) renderer = gameObject()->AddComponent<Vell::SpriteRenderer>();
    const std::string address = sprite;
    // The callback keeps the renderer and a copy of the address, not this component, which may be
    // gone by then.
    Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::Sprite>(
        address, [renderer, address](Vell::Ref<Vell::Sprite> s) {
            if (!s.IsSet()) Vell::Log::Error("Sprite \"" + address + "\" could not be loaded");
            if (renderer.IsAlive() && s.IsSet()) renderer->sprite = s;
        });
}

}  // namespace App::Runtime::Battle
