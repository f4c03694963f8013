/*
 * Defines plain records that carry what happened in a tick, such as hurt, effects, deaths and
 * drops, over to presentation. Text, numbers and positions are held by value, while roles, skills
 * and buffs are bare pointers that the records do not own, so those objects must still exist when
 * a record is read.
 */
#pragma once
#include <cstdint>
#include <string>

#include "App/Config/Gen/Records.h"
#include "Vell/Math/FixedVector.h"
#include "Vell/Math/Vector3.h"

namespace App::Runtime::Battle {

class Role;
class Element;
class Buff;
class Skill;

// The view records a tick queues and the presentation step drains.
namespace Controllers {

struct PopupTextEvent {
    cfg::PopupType Type{};
    std::string ContentFront;
    std::string ContentNum;
    Role* Actor = nullptr;
    Role* targetRole = nullptr;
    bool IsCrit = false;
    int LogicFrameNo = 0;
    Vell::FP PlayTimeRate{};
    Buff* buff = nullptr;
    std::string TimeNum;
    Skill* skill = nullptr;
};

struct RoleHurtEvent {
    Role* Actor = nullptr;
    Role* Attacker = nullptr;
    int LogicFrameNo = 0;
    Vell::FP PlayTimeRate{};
    std::int64_t HurtValue = 0;
    // The type is qualified because the member has the same name and hides it inside this struct.
    Battle::Skill* Skill = nullptr;
};

struct PlayEffectEvent {
    Element* TargetElem = nullptr;
    std::string EffectName;
    std::string DummyName;
    Vell::Vector3 PosOffset{};
    Vell::Vector3 FaceDir{};
    int LogicFrameNo = 0;
    Vell::FP TimeRate{};
    bool FollowTarget = false;
};

struct MonsterDieEvent {
    int MonsterId = 0;
    Role* DiedMonster = nullptr;
    // Held by value, so it keeps the recorded position whatever later happens to the role.
    Vell::TSVector MonsterPos{};
    int RoundId = 0;
};

}  // namespace Controllers

using Controllers::MonsterDieEvent;
using Controllers::PlayEffectEvent;
using Controllers::PopupTextEvent;
using Controllers::RoleHurtEvent;

struct DropItemEvent {
    Role* Actor = nullptr;
};

struct HurtStatisticsEvent {
    int SkillId = 0;
    bool IsNormalAttack = false;
    cfg::SkillCategory SkillCategory{};
    std::int64_t HurtValue = 0;
};

}  // namespace App::Runtime::Battle
