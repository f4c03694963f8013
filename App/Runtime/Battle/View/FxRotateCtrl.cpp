/*
 * Turns an effect part by 180 degrees about Y from its remembered local angles, which Awake or the
 * first effective CheckReverseRotate stores.
 */
#include "App/Runtime/Battle/View/FxRotateCtrl.h"

#include "Vell/Core/GameObject.h"
#include "Vell/Core/Transform.h"

namespace App::Runtime::Battle {

void FxRotateCtrl::Awake() {
    ParticleSystem = GetComponent<Vell::ParticleSystem>();
    SaveRotate();
}

void FxRotateCtrl::SaveRotate() {
    // Saved once only: a save after a turn would take 210 degrees for the original 30.
    if (origRotateSaved) return;
    origRotate = transform()->localEulerAngles();
    origRotateSaved = true;
}

void FxRotateCtrl::CheckReverseRotate(bool reverse) {
    if (!RotateWhenReverse) return;
    SaveRotate();
    // From the remembered angles, so two reversals do not add up.
    transform()->localEulerAngles(reverse ? Vell::Vector3{origRotate.x, origRotate.y + 180.0f, origRotate.z}
                                          : origRotate);
}

}  // namespace App::Runtime::Battle
