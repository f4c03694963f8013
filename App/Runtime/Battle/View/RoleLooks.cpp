// The role view's looks: the shader states, the red flash of a hit and the
// hurt shake.
#include "App/Runtime/Battle/View/RoleLooks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/View/Ribbon.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "Vell/Async/Tween.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Transform.h"
#include "Vell/Render/Shader.h"
#include "Vell/Render/SkinnedMeshRenderer.h"

namespace App::Runtime::Battle {

using Vell::TSVector;

// ---- shader looks -----------------------------------------------------------

void RoleController::ApplyMainBlock() {
    // Changes to materialPropertyBlock reach the body through this call. It also puts the main
    // block back on renderers that were given the banish, freeze or flash block. Wing and weapon
    // renderers are not covered.
    for (const auto* list : {&meshRenderers, &skinnedMeshRenderers})
        for (const Vell::Ref<Vell::Renderer>& r : *list)
            if (r.IsAlive()) r->SetPropertyBlock(materialPropertyBlock);
}

void RoleController::ResetRoleShader() {
    // Both flags are cleared before the alive test, so they reset even when the object is gone. A
    // running unaffected flash sees the first one and stops; the second lets hits flash again.
    isUnaffected = false;
    shaderId = 0;
    if (!IsAlive() || !gameObject().IsAlive()) return;
    // Must agree with the default colour set next, or the following critical hit would not change
    // the colour.
    lastIsCrit = false;
    materialPropertyBlock.SetColor("_EmissColor", DefaultEmissColor);
    materialPropertyBlock.SetFloat("_EmissPower", 0.0f);
    materialPropertyBlock.SetFloat("_OpenSecondary", openSecondary);
    ApplyMainBlock();
}

void RoleController::OnDamagedShaderChange(bool isCrit) {
    // Elites and bosses don't flash, nor does a role under the banish or freeze look, whose
    // shaderId is not 0.
    if (!Running || !IsBound() || role->IsElite() || role->IsBoss() || shaderId != 0) return;
    // The colour is sent only when the kind of hit changes: after a reset, crit, crit, normal
    // sends it on the first and third hit.
    if (isCrit != lastIsCrit) {
        ChangeDamageShaderColor(isCrit);
        lastIsCrit = isCrit;
    }
    // A new hit restarts the fade time instead of adding to it.
    DamageFadeTime = 0.15f;
}

void RoleController::ChangeDamageShaderColor(bool isCrit) {
    if (!IsAlive() || !gameObject().IsAlive()) {
        Vell::Log::Error("Material Property Block Not Inited Yet!");
        return;
    }
    materialPropertyBlock.SetColor("_EmissColor", isCrit ? CritEmissColor : DefaultEmissColor);
    ApplyMainBlock();
}

void RoleController::ApplyBanishShader() {
    if (!Running || !IsBound() || role->IsDead()) return;
    // Keeps OnDamagedShaderChange from putting the main block back over this look.
    shaderId = 1;
    if (!banishBlockMade) {
        banishMatPropBlock.SetFloat("_FillPhase", 0.6f);
        banishMatPropBlock.SetFloat("_GrayPhase", 0.2f);
        banishMatPropBlock.SetFloat("_OpenSecondary", openSecondary);
        banishBlockMade = true;
    }
    // Only the skinned renderers take this look; the plain meshes keep their block.
    for (const Vell::Ref<Vell::Renderer>& r : skinnedMeshRenderers)
        if (r.IsAlive()) r->SetPropertyBlock(banishMatPropBlock);
}

void RoleController::ApplyFreezeShader() {
    if (!Running || !IsBound() || role->IsDead()) return;
    // Written on each call because UnaffectedFlash shares this block and leaves its own phase in
    // it.
    fillMaterialPropBlock.SetFloat("_FillPhase", 0.6f);
    shaderId = 3;
    for (const Vell::Ref<Vell::Renderer>& r : skinnedMeshRenderers)
        if (r.IsAlive()) r->SetPropertyBlock(fillMaterialPropBlock);
}

void RoleController::ApplyStoneShader() {
    if (!Running || !IsBound() || role->IsDead()) return;
    SetStoneLook(1.0f);
}

void RoleController::DisableStoneShader() {
    // Unlike ApplyStoneShader, this doesn't ask for a running, living role, so the grey can also
    // be taken off after death.
    if (!IsBound()) return;
    SetStoneLook(0.0f);
}

// Stone greys the wing and the ribbon with the body.
void RoleController::SetStoneLook(float grey) {
    materialPropertyBlock.SetFloat("_GrayPhase", grey);
    materialPropertyBlock.SetFloat("_OpenSecondary", openSecondary);
    ApplyMainBlock();
    // ApplyMainBlock covers just the body, so the wing lists are sent the block here.
    for (const auto* wing : {&wingSkinnedRenders, &wingmeshRenders})
        for (const Vell::Ref<Vell::Renderer>& r : *wing)
            if (r.IsAlive()) r->SetPropertyBlock(materialPropertyBlock);
    if (ribbon.IsAlive() && ribbon->lineRender.IsAlive())
        ribbon->lineRender->material()->SetFloat("_GrayPhase", grey);
}

void RoleController::ApplySecondaryTex() {
    if (Running && IsBound() && !role->IsDead()) SetSecondary(1.0f);
}

void RoleController::DisableSecondaryTex() {
    if (IsBound()) SetSecondary(0.0f);
}

void RoleController::SetSecondary(float on) {
    // Kept in a field so that ResetRoleShader and SetStoneLook write the same value again.
    openSecondary = on;
    materialPropertyBlock.SetFloat("_OpenSecondary", openSecondary);
    ApplyMainBlock();
}

void RoleController::EnableUnaffectedShader() {
    if (!Running || !IsBound() || role->IsDead()) return;
    isUnaffected = true;
    IncreaseUnaffectedShaderColor(0.3f);
}

void RoleController::IncreaseUnaffectedShaderColor(float time) {
    UnaffectedFlash(time, true);
}

void RoleController::DecreaseUnaffectedShaderColor(float time) {
    UnaffectedFlash(time, false);
}

// Runs one sweep and calls itself on completion with the same direction, so the flash repeats
// until isUnaffected is cleared. The next call then restores the main block, if the view is still
// running, and starts no new sweep.
void RoleController::UnaffectedFlash(float time, bool rising) {
    if (!isUnaffected) {
        if (Running) ResetRoleShader();
        return;
    }
    Vell::Ref<RoleController> self = SelfAs<RoleController>();
    // The tween counts in whole hundredths: halfway through a rising sweep of 0.3 s, v is 30 and
    // the fill phase 0.3.
    Vell::Tween::FromTo<int>(rising ? 0 : 60, rising ? 60 : 0, time,
                             [self](int v) {
                                 // The flag can be cleared in mid-sweep; the remaining steps must
                                 // not write over the restored look.
                                 if (!self.IsAlive() || !self->isUnaffected) return;
                                 self->fillMaterialPropBlock.SetFloat("_FillPhase",
                                                                      static_cast<float>(v) / 100.0f);
                                 for (const Vell::Ref<Vell::Renderer>& r : self->meshRenderers)
                                     if (r.IsAlive()) r->SetPropertyBlock(self->fillMaterialPropBlock);
                             })
        .SetEase(Vell::Ease::Linear)
        .SetOwner(Vell::Owner{self.get(), [self] { return self.IsAlive(); }})
        .OnComplete([self, time, rising] {
            if (self.IsAlive()) self->UnaffectedFlash(time, rising);
        });
}

void RoleController::setSkinAlpha(float alpha) {
    skinMaterialPropBlock.SetFloat("_Alpha", alpha);
    // The wing and the weapons fade with the body.
    const auto apply = [this](const std::vector<Vell::Ref<Vell::Renderer>>& list) {
        for (const Vell::Ref<Vell::Renderer>& r : list)
            if (r.IsAlive()) r->SetPropertyBlock(skinMaterialPropBlock);
    };
    apply(skinnedMeshRenderers);
    apply(meshRenderers);
    apply(wingSkinnedRenders);
    apply(wingmeshRenders);
    // Weapon renderers are kept as one list per part, hence the extra loop.
    for (const auto& part : weaponSkinnedRenders) apply(part);
    for (const auto& part : weaponmeshRenders) apply(part);
}

namespace {

constexpr const char* kGhostShader = "HeroShader/Characters/Ghost";

// The ghost shader every view swaps in, once found.
Vell::Ref<Vell::Shader>& GhostShader() {
    // The holder outlives an engine reset, but the hook empties it, so the next ShowGhost looks
    // the shader up again.
    static Vell::Ref<Vell::Shader>* shader = [] {
        auto* s = new Vell::Ref<Vell::Shader>();
        Vell::Engine::AddResetHook([s] { *s = {}; });
        return s;
    }();
    return *shader;
}

}  // namespace

void RoleController::ShowGhost(float time) {
    if (time <= 0.0f) {
        Vell::Log::Error("Invalid ghost time: " + std::to_string(time));
        return;
    }
    if (!GhostShader().IsSet()) GhostShader() = Vell::Shader::Find(kGhostShader);
    // Leaves before GhostShowTime is set, so without the shader there is no wobble either.
    if (!GhostShader().IsSet()) {
        Vell::Log::Error("No Ghost Shader Found");
        return;
    }
    if (!skinnedMeshRenderers.empty()) {
        // The rim values go into the main block, so later ApplyMainBlock calls carry them too.
        materialPropertyBlock.SetColor("_RimColor", rimDefaultColor);
        materialPropertyBlock.SetFloat("_RimPower", 0.3f);
        for (const Vell::Ref<Vell::Renderer>& r : skinnedMeshRenderers) {
            if (!r.IsAlive() || !r->sharedMaterial().IsSet()) continue;
            // The renderer's own copy: the shared material stays as loaded.
            r->material()->shader = GhostShader();
            r->SetPropertyBlock(materialPropertyBlock);
        }
    }
    GhostShowTime = time;
    // The wobble is measured from this fixed point, so its offsets don't add up from frame to
    // frame.
    GhostBasePos = Holder()->position();
}

void RoleController::UpdateGhostWobble() {
    if (GhostShowTime <= 0.0f || role == nullptr) return;
    const TSVector f = role->FaceDirection();
    // The facing turned a quarter in the ground plane: (1, 0) becomes (0, -1).
    const Vell::Vector3 side = BattleMapManager::LogicToWorldDir(TSVector(f.y, -f.x, f.z));
    // Six swings a second, at most 0.4 to each side. The sine goes to zero with the remaining
    // time, so the holder ends near its base position.
    const float k = std::sin(GhostShowTime * 3.14159265f * 12.0f) * 0.4f;
    Holder()->position(GhostBasePos + side * k);
}

// ---- hurt shake -------------------------------------------------------------

void RoleController::DoHurtShake(Role* attacker) {
    if (!IsBound() || attacker == nullptr || role->BaseData == nullptr || !attacker->IsGamePlayer) return;
    const auto& data = *role->BaseData;
    // A shake in progress is not restarted by further hits.
    if (data.ShakeMode == 0 || ShakeTime > 0.0f) return;
    ShakeMode = data.ShakeMode;
    TotalShakeTime = ShakeTime = data.ShakeTime;
    // In mode 1 this is the smallest scale factor. Otherwise it is a tilt in degrees, taken from a
    // sideways shift at the role's height: a shift of 0.2 at RoleHeight 200 gives atan(0.1), about
    // 5.7 degrees.
    ShakeScale =
        ShakeMode == 1
            ? data.ShakeScale
            : std::atan(data.ShakeScale / (static_cast<float>(data.RoleHeight) / 100.0f)) * 57.29578f;
    // Points from the attacker to the role, so an attacker straight ahead gives 180 degrees and
    // one straight behind gives 0.
    const TSVector to = role->CurrPosition - attacker->CurrPosition;
    const TSVector f = role->FaceDirection();
    // Signed about the logic's vertical axis (z), from the facing to the blow;
    // a blow straight from behind counts as +180.
    const Vell::FP angle = TSVector::Angle(f, to);
    const float theta = (TSVector::Cross(f, to).z < Vell::FP::Zero ? -angle : angle).AsFloat();
    // Picks the quarter that sets the tilt signs in UpdateShake. The edges matter: 0 gives 3, -90
    // gives 2 and 90 gives 1.
    if (theta > -90.0f && theta <= 0.0f) {
        shakeRandV = 3;
    } else if (theta >= -180.0f && theta <= -90.0f) {
        shakeRandV = 2;
    } else if (theta > 0.0f && theta < 90.0f) {
        shakeRandV = 4;
    } else {
        shakeRandV = 1;
    }
}

void RoleController::UpdateShake(float dt) {
    if (ShakeMode == 0 || ShakeTime <= 0.0f || TotalShakeTime <= 0.0f || role == nullptr) return;
    const RoleState s = role->CurrState;
    if (s == RoleState::None || s == RoleState::Idle || s == RoleState::Move || s == RoleState::Damaged ||
        s == RoleState::ReadyIdle) {
        ShakeTime -= dt;
    } else {
        // Any other state ends the shake at once. The code below still runs with t = 1, which
        // brings the model back to its rest pose.
        ShakeTime = 0.0f;
    }
    // Capped because the last step can take ShakeTime below zero.
    const float t = std::min((TotalShakeTime - ShakeTime) / TotalShakeTime, 1.0f);
    constexpr float pi = 3.14159265f;
    if (ShakeMode == 1) {
        // Reaches the smallest scale in the first quarter and returns over the other three. With
        // ShakeScale 0.8 the factor is 1 at t = 0, 0.8 at 0.25, about 0.94 at 0.625 and 1 at the
        // end.
        const float a = t < 0.25f ? t * 2.0f * pi : ((t - 0.25f) / 0.75f * 0.5f + 0.5f) * pi;
        const float f = std::fabs(std::cos(a) * (1.0f - ShakeScale)) + ShakeScale;
        transform()->localScale({f, f, f});
        // Without an anchor the bar's offset depends on the model's scale, which has just changed.
        SetFloatingBarPos();
        return;
    }
    // Half a sine wave: upright at both ends, full tilt at the midpoint.
    const float c = std::sin(t * pi);
    float F = 0.0f, E = 0.0f;
    // F is the sign of the tilt about z and E the sign about x.
    switch (shakeRandV) {
        case 1:
            F = 1;
            E = 1;
            break;
        case 2:
            F = 1;
            E = -1;
            break;
        case 3:
            F = -1;
            E = -1;
            break;
        case 4:
            F = -1;
            E = 1;
            break;
        default:
            break;
    }
    const Vell::Vector3 e = transform()->localEulerAngles();
    // The z tilt is half the x tilt, and the yaw is kept. With ShakeScale 10 and case 3, the
    // midpoint gives x = -10 and z = -5.
    transform()->localEulerAngles({std::fabs(c * ShakeScale) * E, e.y, c * ShakeScale * F * 0.5f});
}

}  // namespace App::Runtime::Battle
