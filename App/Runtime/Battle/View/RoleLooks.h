#pragma once
#include "Vell/Math/Color.h"
#include "Vell/Math/Vector3.h"
#include "Vell/Render/MaterialPropertyBlock.h"

namespace App::Runtime::Battle {

// How a role view's body shows what happens to it: the shader states
// (banish, freeze, stone, unaffected, the secondary texture), the red flash
// of a hit and the hurt shake. Timers in seconds.
struct RoleLooks {
    Vell::Color DefaultEmissColor{1, 0, 0, 1};
    Vell::Color CritEmissColor{0.6353f, 0, 0, 1};
    float DefaultFillPhase = 0.0f, DamagedFillPhase = 1.0f;
    static constexpr float TotalDamageFadeTime = 0.1f;
    float DamageFadeTime = 0.0f;
    bool lastIsCrit = false;
    int shaderId = 0;
    bool isUnaffected = false;
    float openSecondary = 0.0f;
    Vell::MaterialPropertyBlock materialPropertyBlock, fillMaterialPropBlock, skinMaterialPropBlock;
    // Made at the first banish, with the secondary texture as it was then.
    Vell::MaterialPropertyBlock banishMatPropBlock;
    bool banishBlockMade = false;

    // The ghost look: its rim, the seconds it has left and where it wobbles from.
    Vell::Color rimDefaultColor{0.74f, 0.286f, 0.192f, 1};
    float GhostShowTime = 0.0f;
    Vell::Vector3 GhostBasePos{};

    float ShakeTime = 0.0f, TotalShakeTime = 0.0f, ShakeScale = 0.0f;
    int ShakeMode = 0, shakeRandV = 0;

protected:
    int unaffectedChain_ = 0;
};

}  // namespace App::Runtime::Battle
