#pragma once
#include <map>
#include <string>
#include <vector>

#include "Vell/Anim/ParticleSystem.h"
#include "Vell/Core/Transform.h"

namespace App::Runtime::Battle {

class EffectController;
class FxRotateCtrl;

// The effects a role view carries: the scene effects put on it, and what its
// model brings (particle systems, rotating effects, the bones by name).
struct RoleViewEffects {
    std::vector<EffectController*> effectCtrlList;

protected:
    std::map<std::string, Vell::Ref<Vell::ParticleSystem>> particleSystemDict_;
    std::vector<Vell::Ref<FxRotateCtrl>> rotateCtrlList_;
    std::map<std::string, Vell::Ref<Vell::Transform>> boneTransDict_;
};

}  // namespace App::Runtime::Battle
