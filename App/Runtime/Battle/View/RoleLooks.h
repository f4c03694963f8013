#pragma once
#include "Vell/Math/Color.h"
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

    float ShakeTime = 0.0f, TotalShakeTime = 0.0f, ShakeScale = 0.0f;
    int ShakeMode = 0, shakeRandV = 0;

protected:
    int unaffectedChain_ = 0;
};

}  // namespace App::Runtime::Battle
