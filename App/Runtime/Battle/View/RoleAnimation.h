#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Vell/Anim/Animator.h"
#include "Vell/Anim/ParticleSystem.h"
#include "Vell/Anim/SkeletonComponent.h"

namespace App::Runtime::Battle {

enum class RoleDetailState : std::int32_t;
class ObjectAgent;

// What a role view plays: the detail state it last showed, and the animator
// and skeleton that play it, with their speeds kept over a pause.
struct RoleAnimation {
    RoleDetailState lastDetailState{};
    RoleDetailState currDetailState{};
    float lastTimeScale = 1.0f;
    std::string playingAnimName;
    // Set on the model asset: replaces every skill animation's name.
    std::string ChangeActionName;
    // The particle systems each animation started, stopped when another plays.
    std::map<std::string, std::vector<Vell::Ref<Vell::ParticleSystem>>> playingEffectDict;
    // The show effect, and when each hidden effect was hidden (real time).
    Vell::Ref<Vell::ParticleSystem> playingParticleSystem;
    std::map<std::string, double> particleHideTimeDict;
    ObjectAgent* BirthEffectObj = nullptr;

    const Vell::Ref<Vell::Animator>& animator() const { return animator_; }

protected:
    Vell::Ref<Vell::Animator> animator_;
    std::map<std::string, Vell::AnimatorControllerParameterType> animParamDict_;
    Vell::Ref<Vell::SkeletonComponent> skeleton_;
    float skeletonTimeScale_ = 0.0f;
    bool isPauseState_ = false;
    float savedSkeletonTimeScale_ = -1.0f, savedAnimatorSpeed_ = 1.0f;
};

}  // namespace App::Runtime::Battle
