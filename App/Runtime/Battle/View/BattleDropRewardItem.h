#pragma once
#include "App/Config/Gen/Records.h"
#include "Vell/Anim/ParticleSystem.h"
#include "Vell/Core/Component.h"
#include "Vell/Math/Color.h"
#include "Vell/Math/Vector3.h"
#include "Vell/Render/Camera.h"
#include "Vell/Render/SpriteRenderer.h"

namespace App::Runtime::Battle::Controllers {

// One dropped reward's icon in the battle scene: it falls to its resting
// point, rests there glowing in its quality's colours, then flies to the
// view's top-left corner and is hidden.
class BattleDropRewardItem : public Vell::Cloneable<BattleDropRewardItem, Vell::Behaviour> {
public:
    Vell::Ref<Vell::SpriteRenderer> SpriteRenderer;
    Vell::Ref<Vell::GameObject> ParticalGme;
    Vell::Ref<Vell::ParticleSystem> Particle1, Particle2;
    Vell::Color CR1, CR2, CSR1, CSR2, CSSR1, CSSR2, CUR1, CUR2;
    Vell::Vector3 OPos{}, TarPos1{};
    float t = 0.0f;
    float downTime = 0.5f, upTime = 0.5f, stayTime = 2.0f;
    bool isDown = false, isStay = false, isUp = false;
    Vell::Ref<Vell::Camera> Camera;

    void Run(const cfg::Items::ItemCfg* itemCfg, Vell::Vector3 oPos, Vell::Vector3 tarPos1,
             Vell::Ref<Vell::Camera> camera);
    void Stop();
    void Update() override;
    void Remap(const Vell::RefRemap& remap) override;

    // Declares the component for prefabs, once.
    static void Register();

private:
    void SetGlow(cfg::TypeQuality quality);
};

}  // namespace App::Runtime::Battle::Controllers
