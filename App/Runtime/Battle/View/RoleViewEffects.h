#pragma once
#include <map>
#include <string>
#include <vector>

#include "Vell/Anim/ParticleSystem.h"
#include "Vell/Core/Transform.h"
#include "Vell/Platform/Audio/AudioSource.h"

namespace App::Runtime::Battle {

class ObjectAgent;

class EffectController;
class FxRotateCtrl;

// The effects a role view carries: the scene effects put on it, and what its
// model brings (particle systems, rotating effects, the bones by name).
struct RoleViewEffects {
    std::vector<EffectController*> effectCtrlList;
    // The model's own sound, which its animation events play.
    Vell::Ref<Vell::AudioSource> audioSource;
    // The screen effect in front of the role, and the seconds the battle
    // background stays hidden.
    ObjectAgent* screenEffectObj = nullptr;
    float blackScreenTime = 0.0f;
    bool isShowDragEffect = false;

protected:
    std::map<std::string, Vell::Ref<Vell::ParticleSystem>> particleSystemDict;
    std::vector<Vell::Ref<FxRotateCtrl>> rotateCtrlList;
    std::map<std::string, Vell::Ref<Vell::Transform>> boneTransDict;
};

}  // namespace App::Runtime::Battle
