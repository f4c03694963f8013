#pragma once
#include <string>

#include "Vell/Anim/SkeletonAnimation.h"
#include "Vell/Core/Component.h"
#include "Vell/Math/Color.h"

namespace App::Runtime::Battle {

// The flat placeholder body of a role or effect model: a 2D skeleton by
// address that faces the camera, mirrored toward the side its role view
// faces, tinted by the role's side, its hit flash and its death fade.
class BattleModel : public Vell::Cloneable<BattleModel, Vell::Behaviour> {
public:
    std::string skeleton;
    float unitScale = 0.01f;
    Vell::Color tint = Vell::Color::white();

    void Awake() override;
    void LateUpdate() override;
    // Registers the component for prefabs (once).
    static void Register();

private:
    Vell::Ref<Vell::SkeletonAnimation> body_;
};

}  // namespace App::Runtime::Battle
