#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Vell/Anim/Animator.h"
#include "Vell/Anim/ParticleSystem.h"
#include "Vell/Anim/SkeletonComponent.h"
#include "Vell/Core/Transform.h"
#include "Vell/Math/Quaternion.h"
#include "Vell/Math/Vector3.h"

namespace App::Runtime::Battle {

enum class RoleDetailState : std::int32_t;
class ObjectAgent;

// One piece's flight in the break-apart death.
struct BreakMoveInfo {
    Vell::Vector3 FlyVelocity{};
    Vell::Vector3 InitTransPos{};
    Vell::Vector3 SavedInitPos{};
    Vell::Quaternion SavedRotation = Vell::Quaternion::identity();
    float RotateSpeed = 0.0f;
    int BounceTimes = 0;
    float FlyTime = 0.0f;
};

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

    // The break-apart death: the model's pieces, the nodes it hides and its
    // body, found once per model; the pieces' flights while they fly.
    bool PlayDeadBreak = false, PlayingDeadBreak = false;
    std::vector<Vell::Ref<Vell::Transform>> boneBreakTransList, boneDisappearTransList;
    Vell::Ref<Vell::Transform> boneBodyTrans;
    std::vector<BreakMoveInfo> boneBreakMoveInfoList;

    Vell::Ref<Vell::Animator> animator;

protected:
    std::map<std::string, Vell::AnimatorControllerParameterType> animParamDict;
    Vell::Ref<Vell::SkeletonComponent> skeletonAnimation;
    float skeletonTimeScale = 0.0f;
    bool _isPauseState = false;
    float _savedSkeletonTimeScale = -1.0f, _savedAnimatorSpeed = 1.0f;
};

}  // namespace App::Runtime::Battle
