/*
 * Moves one reward icon through three timed phases that share a single clock, `t`, which restarts
 * at zero when a phase ends. Run places the icon, arms the first phase and starts loading its
 * sprite, and Update then passes control from flag to flag until Stop hides the object. The sprite
 * arrives on its own time, so the motion never waits for the atlas.
 */
#include "App/Runtime/Battle/View/BattleDropRewardItem.h"

#include <algorithm>
#include <string>

#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Assets/SpriteAtlas.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Time.h"
#include "Vell/Core/Transform.h"
#include "Vell/UI/ComponentRegistry.h"

namespace App::Runtime::Battle::Controllers {

using Oru::Core::Manager::ResManager;

// The static's initialiser does the registering, so a second call finds `done` set and registers
// nothing again.
void BattleDropRewardItem::Register() {
    static const bool done = [] {
        Vell::ComponentRegistry::Register<BattleDropRewardItem>("BattleDropRewardItem")
            .Reference("SpriteRenderer", &BattleDropRewardItem::SpriteRenderer)
            .Reference("ParticalGme", &BattleDropRewardItem::ParticalGme)
            .Reference("Particle1", &BattleDropRewardItem::Particle1)
            .Reference("Particle2", &BattleDropRewardItem::Particle2)
            .Field("CR1", &BattleDropRewardItem::CR1)
            .Field("CR2", &BattleDropRewardItem::CR2)
            .Field("CSR1", &BattleDropRewardItem::CSR1)
            .Field("CSR2", &BattleDropRewardItem::CSR2)
            .Field("CSSR1", &BattleDropRewardItem::CSSR1)
            .Field("CSSR2", &BattleDropRewardItem::CSSR2)
            .Field("CUR1", &BattleDropRewardItem::CUR1)
            .Field("CUR2", &BattleDropRewardItem::CUR2)
            .Field("downTime", &BattleDropRewardItem::downTime)
            .Field("upTime", &BattleDropRewardItem::upTime)
            .Field("stayTime", &BattleDropRewardItem::stayTime);
        return true;
    }();
    (void)done;
}

// May be called again while an earlier run is still moving: the clock and all three flags are set
// afresh. A null itemCfg is allowed; the sprite then stays as it is and the glow is that of
// quality N.
void BattleDropRewardItem::Run(const cfg::Items::ItemCfg* itemCfg, Vell::Vector3 oPos, Vell::Vector3 tarPos1,
                               Vell::Ref<Vell::Camera> camera) {
    if (itemCfg != nullptr && !itemCfg->AltasName.empty()) {
        const Vell::Ref<BattleDropRewardItem> self = SelfAs<BattleDropRewardItem>();
        const std::string icon = itemCfg->Icon.str();
        // An icon the atlas lacks leaves the sprite the renderer had.
        ResManager::LoadAssetAsync<Vell::SpriteAtlas>(
            itemCfg->AltasName.str(), [self, icon](Vell::Ref<Vell::SpriteAtlas> atlas) {
                // The load can answer after the item or its renderer is gone, so both are checked
                // before the sprite is touched.
                if (!self.IsAlive() || !atlas.IsSet() || !self->SpriteRenderer.IsAlive()) return;
                if (Vell::Ref<Vell::Sprite> s = atlas->GetSprite(icon); s.IsSet())
                    self->SpriteRenderer->sprite = s;
            });
    }
    Camera = std::move(camera);
    OPos = oPos;
    TarPos1 = tarPos1;
    // Placed before it is activated, so it does not show at the spot where an earlier run left it.
    transform()->position(OPos);
    gameObject()->SetActive(true);
    t = 0.0f;
    isDown = true;
    isStay = isUp = false;
    SetGlow(itemCfg != nullptr ? itemCfg->Quality : cfg::TypeQuality::N);
}

// A quality whose number is 0 or less switches the particle object off and leaves the colours
// alone.
void BattleDropRewardItem::SetGlow(cfg::TypeQuality quality) {
    if (!ParticalGme.IsAlive()) return;
    const bool glow = static_cast<int>(quality) > 0;
    ParticalGme->SetActive(glow);
    if (!glow) return;
    // Fully transparent unless a case below replaces them, so a positive quality without a case
    // shows no tint.
    Vell::Color first{0, 0, 0, 0}, second{0, 0, 0, 0};
    switch (quality) {
        case cfg::TypeQuality::R:
            first = CR1, second = CR2;
            break;
        case cfg::TypeQuality::SR:
            first = CSR1, second = CSR2;
            break;
        case cfg::TypeQuality::SSR:
            first = CSSR1, second = CSSR2;
            break;
        case cfg::TypeQuality::UR:
            first = CUR1, second = CUR2;
            break;
        default:
            break;
    }
    if (Particle1.IsAlive()) Particle1->main.startColor = first;
    if (Particle2.IsAlive()) Particle2->main.startColor = second;
}

// A copied icon drives its own sprite and glow.
void BattleDropRewardItem::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

// The phase flags are not touched here; Run sets all of them before the next use.
void BattleDropRewardItem::Stop() {
    transform()->position(OPos);
    gameObject()->SetActive(false);
}

void BattleDropRewardItem::Update() {
    // Scaled time: the icon waits while the battle is paused.
    const float dt = Vell::Time::deltaTime;
    if (isDown) {
        t += dt;
        // The clamp lands the icon exactly on TarPos1 when a frame overshoots: with downTime 0.5,
        // t = 0.1 gives a fifth of the way, and t = 0.6 gives 1.2, cut to 1.
        transform()->position(Vell::Vector3::Lerp(OPos, TarPos1, std::clamp(t / downTime, 0.0f, 1.0f)));
        if (t >= downTime) {
            isDown = false;
            isStay = true;
            t = 0.0f;
        }
    }
    // Not an else: the frame that ends the fall already counts toward the rest, and likewise from
    // rest to flight.
    if (isStay) {
        t += dt;
        if (t >= stayTime) {
            isStay = false;
            isUp = true;
            if (ParticalGme.IsAlive()) ParticalGme->SetActive(false);
            t = 0.0f;
        }
    }
    if (isUp) {
        t += dt;
        // Worked out anew each frame, so the flight follows a moving camera. With no camera the
        // goal is TarPos1 itself, and the icon stays put until upTime has passed.
        const Vell::Vector3 corner =
            Camera.IsAlive() ? Camera->ViewportToWorldPoint({0.0f, 1.0f, 0.0f}) : TarPos1;
        transform()->position(Vell::Vector3::Lerp(TarPos1, corner, std::clamp(t / upTime, 0.0f, 1.0f)));
        if (t >= upTime) {
            isUp = false;
            t = 0.0f;
            Stop();
        }
    }
}

}  // namespace App::Runtime::Battle::Controllers
