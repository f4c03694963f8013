#pragma once
#include "Vell/Anim/ParticleSystem.h"
#include "Vell/Core/Component.h"
#include "Vell/Math/Vector3.h"

namespace App::Runtime::Battle {

// Turns an effect part half round while its owner faces left.
class FxRotateCtrl : public Vell::Cloneable<FxRotateCtrl, Vell::Behaviour> {
public:
    bool RotateWhenReverse = false;
    bool ReverseAngular = false;
    float AngularValue = 520.0f;
    int EmitCount = 1;
    bool origRotateSaved = false;
    Vell::Vector3 origRotate{};
    Vell::Ref<Vell::ParticleSystem> ParticleSystem;

    void Awake() override;
    void CheckReverseRotate(bool reverse);

private:
    void SaveRotate();
};

}  // namespace App::Runtime::Battle
