#include "App/Runtime/Battle/View/BattleModel.h"

#include <algorithm>
#include <cmath>

#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Transform.h"
#include "Vell/UI/ComponentRegistry.h"

namespace App::Runtime::Battle {

namespace {
const Vell::Color kFriend{0.25f, 0.55f, 1.0f, 1.0f};
const Vell::Color kEnemy{0.95f, 0.35f, 0.25f, 1.0f};
const Vell::Color kBoss{0.75f, 0.2f, 0.85f, 1.0f};
}  // namespace

void BattleModel::Register() {
    static const bool done = [] {
        Vell::ComponentRegistry::Register<BattleModel>("BattleModel")
            .Field("skeleton", &BattleModel::skeleton)
            .Field("unitScale", &BattleModel::unitScale)
            .Field("tint", &BattleModel::tint);
        return true;
    }();
    (void)done;
}

void BattleModel::Awake() {
    body_ = GetComponent<Vell::SkeletonAnimation>();
    if (!body_.IsSet()) body_ = gameObject()->AddComponent<Vell::SkeletonAnimation>();
    if (!skeleton.empty()) body_->SetData(skeleton);
    transform()->localScale({unitScale, unitScale, unitScale});
}

void BattleModel::LateUpdate() {
    if (!body_.IsAlive()) return;
    Vell::Color c = tint;
    bool right = true;
    const Vell::Ref<Vell::Transform> parent = transform()->parent();
    if (RoleController* view =
            parent.IsAlive() ? parent->gameObject()->GetComponent<RoleController>().get() : nullptr;
        view != nullptr && view->role != nullptr) {
        const Role& role = *view->role;
        c = role.IsBoss() || role.IsElite() ? kBoss : role.Side == cfg::SideType::Enemy ? kEnemy : kFriend;
        right = BattleMapManager::LogicToWorldDir(view->faceDirection).x > 0.0f;
        // The hit flash reddens, the fade-out death thins.
        const float flash = std::clamp(view->materialPropertyBlock.GetFloat("_EmissPower"), 0.0f, 1.0f);
        c = Vell::Color{c.r + (1.0f - c.r) * flash, c.g * (1.0f - flash), c.b * (1.0f - flash), c.a};
        // Stone drains the colour.
        const float grey = std::clamp(view->materialPropertyBlock.GetFloat("_GrayPhase"), 0.0f, 1.0f);
        const float lum = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        c = Vell::Color{c.r + (lum - c.r) * grey, c.g + (lum - c.g) * grey, c.b + (lum - c.b) * grey, c.a};
        if (view->skinMaterialPropBlock.HasFloat("_Alpha"))
            c.a = view->skinMaterialPropBlock.GetFloat("_Alpha");
    }
    body_->color = c;
    // A flat body faces the camera whatever turns its holder.
    transform()->rotation(Vell::Quaternion::identity());
    const Vell::Vector3 lossy = parent.IsAlive() ? parent->lossyScale() : Vell::Vector3::one();
    const float sx = std::fabs(lossy.x) > 1e-6f ? unitScale / std::fabs(lossy.x) : unitScale;
    const float sy = std::fabs(lossy.y) > 1e-6f ? unitScale / std::fabs(lossy.y) : unitScale;
    transform()->localScale({sx, sy, unitScale});
    // Whatever mirror the holder carries, the body's x ends up toward the facing.
    if ((transform()->TransformVector({1, 0, 0}).x > 0.0f) != right)
        transform()->localScale({-sx, sy, unitScale});
}

}  // namespace App::Runtime::Battle
