#pragma once
#include <string>
#include <vector>

#include "Vell/Core/GameObject.h"
#include "Vell/Core/Transform.h"
#include "Vell/Render/Renderer.h"

namespace App::Runtime::Battle::Hepler {
class ObjectAgent;
}

namespace App::Runtime::Battle {

class Ribbon;
class UIFloatingText;

// What a role view hangs on its model: weapons, the wing or halo, the
// ribbon, the hand weapon, the shared effect copies, the speech text and
// the ground shadow.
struct RoleModelParts {
    std::vector<Vell::Ref<Vell::GameObject>> weaponModels;
    std::vector<std::string> weaponAssetNames;
    std::vector<std::vector<Vell::Ref<Vell::Renderer>>> weaponSkinnedRenders, weaponmeshRenders;
    Vell::Ref<Vell::GameObject> attachedModel;
    std::vector<Vell::Ref<Vell::Renderer>> wingSkinnedRenders, wingmeshRenders;
    Vell::Ref<Vell::Transform> wingTrans;
    Vell::Ref<Ribbon> ribbon;
    // The hand weapon an animation event swaps.
    Vell::Ref<Hepler::ObjectAgent> WeaponAgent;
    std::string CurrWeaponName;
    // This view's copies of the shared level-up and artifact-use effects.
    Vell::Ref<Vell::GameObject> UIlevelUpEffectObj, UIShenqiEffectObj;

    // The speech text over the role.
    Vell::Ref<UIFloatingText> fText;
    std::string sayContent;

    Vell::Ref<Vell::GameObject> ShadowModel;
    // Seconds the shadow stays hidden.
    float hideShadowTime = 0.0f;
};

}  // namespace App::Runtime::Battle
