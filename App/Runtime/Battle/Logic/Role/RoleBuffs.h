#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/Logic/Buff/BuffEffectData.h"
#include "App/Runtime/Battle/Logic/Role/RoleEffectRecords.h"
#include "App/Runtime/Battle/Logic/Role/RolePartReset.h"
#include "App/Runtime/Battle/Logic/Utils/MathUtil.h"

namespace App::Runtime::Battle {

class Buff;
class ObjectAgent;
class Skill;

// A role's buffs and the control effects they put on it. The role's first
// part: aligned to a cache line, so the role's lines after the element are
// the same whatever the element's size.
struct alignas(64) RoleBuffs {
    // Control effects of the role's buffs.
    BuffEffectData buffEffectData;
    // Counts only the effects buffs name themselves (no nested effects).
    BuffEffectData strictBuffEffect;
    // Skill to the buffs it gave this role, in order of the first buff.
    std::vector<std::pair<Skill*, std::vector<Buff*>>> skillBuffDict;
    std::vector<BuffChangeData> BuffChangeList;
    std::vector<BuffChangeData> castBuffChangeList;
    // The effect object shown for each buff id, whatever its number of layers.
    std::vector<std::pair<int, ObjectAgent*>> BuffObjectAgentDict;
    bool ReverseOperation = false;
    int CameraFollowOffset = 0;
    Buff* sitBuff = nullptr;
    FP RepelUpTime{};
    FP RepelUpInitHeight{};
    FP SpeedZ = FP::FromRaw(INT64_MIN);
    // What every tick reads of the part sits at its two ends (the counters
    // open it), next to the role's other such fields: a crowd's roles
    // outgrow the caches.
    // The collide radius before the first collide-radius buff; the buffs
    // scale it in list order into `collideRadius`, so layers may end in any
    // order. The hero record is shared and keeps its value.
    int baseCollideRadius = 0;
    int collideRadius = 0;
    bool hasBaseCollideRadius = false;
    std::vector<Buff*> BuffList;
    std::vector<const Buff*> buffWalkSeen;
    FP RepelUpTotalTime{};
    FP RepelTime = -FP::One;

    // Empties the records but keeps them and their room for the next buffs.
    void RmoveAllSkillBuff() {
        for (auto& [skill, buffs] : skillBuffDict) {
            skill = nullptr;
            buffs.clear();
        }
    }
    // Back to a new role's values, every list keeping its room; the role has
    // released the buffs and their looks first.
    void Reset() {
        RmoveAllSkillBuff();
        auto records = std::move(skillBuffDict);
        ResetKeepingRoom(*this, &RoleBuffs::BuffChangeList, &RoleBuffs::castBuffChangeList,
                         &RoleBuffs::BuffObjectAgentDict, &RoleBuffs::BuffList, &RoleBuffs::buffWalkSeen);
        skillBuffDict = std::move(records);
    }
    bool HasControlEffect(cfg::ControlEffect ce) const { return buffEffectData.Get(ce) > 0; }
    bool HasStrictControlEffect(cfg::ControlEffect ce) const { return strictBuffEffect.Get(ce) > 0; }
    bool IsUnaffected() const { return buffEffectData.IsUnaffected(); }
    bool IsAllImmune() const { return buffEffectData.IsAllImmuned(); }
    bool IsBlinded() const { return buffEffectData.BeBlinded(); }
    bool IsStoned() const { return buffEffectData.Stoned(); }
    bool IsCharmed() const { return buffEffectData.BeCharmed(); }
    bool IsBanished() const { return buffEffectData.BeBanished(); }
    bool IsTaunted() const { return buffEffectData.BeTaunt(); }
    bool IsPAttImmued() const { return buffEffectData.IsPAttImmued(); }
    bool IsMAttImmued() const { return buffEffectData.IsMAttImmued(); }
    bool IsPoisoned() const { return buffEffectData.Get(cfg::ControlEffect::Poisoned) > 0; }
    int PoisonLayer() const { return buffEffectData.Get(cfg::ControlEffect::Poisoned); }
    bool CanMove() const { return !buffEffectData.ForbidMove(); }
    // Whether a hit may displace the role: no buff of it holds it in place.
    bool canMove() const;
    void SetOperateReverse(bool flag) { ReverseOperation = flag; }
};

}  // namespace App::Runtime::Battle
