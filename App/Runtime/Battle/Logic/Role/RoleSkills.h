#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "App/Runtime/Battle/Logic/Role/RoleEffectRecords.h"
#include "App/Runtime/Battle/Logic/Role/RolePartReset.h"
#include "App/Runtime/Battle/Logic/Utils/MathUtil.h"

namespace App::Runtime::Battle {

class Element;
class Skill;

// A role's skill lists: the ones it casts, its passives and their triggers,
// its skill effects, and the replacements buffs and transformations make.
struct RoleSkills {
    // The role owns every instance in ActiveSkills.
    std::vector<Skill*> ActiveSkills;
    // Beside it: every hit on the role asks whether it is empty.
    std::vector<FFSkillEffectData> SkillEffectList;
    int BasicSkillID = 0;
    Element* SkillTargetElem = nullptr;
    // `SkillDict` keeps insertion order, so every walk over it is the same on
    // every run.
    std::vector<Skill*> SkillDict;
    std::vector<std::pair<int, int>> alternativeSkillIdMap;
    std::vector<std::pair<int, Skill*>> btnSkillPairs;
    std::vector<int> deleteSkillIdList;
    Skill* EnterSkill = nullptr;
    Skill* MoveInSkill = nullptr;
    Skill* leftSkill = nullptr;
    Skill* rightSkill = nullptr;
    bool PreCastingSkill = false;
    bool ForbideSkillControl = false;
    TSVector SkillTargetPos{};
    Skill* CastingManualSkill = nullptr;

    // Passive skill triggers (their list and switch are with the tick's
    // fields below).
    // Skill ids started by a trigger, with the logic tick they started in: a
    // skill is "triggered this tick" while its entry carries the current tick.
    std::vector<int> triggeredPassiveSkill;
    std::vector<std::pair<int, int>> SkillTriggerCountDict;
    std::vector<std::pair<int, int>> tempSkillTriggerData;

    // Transformation.
    bool IsTransform = false;
    int TransfromLeaveSkill = 0;
    std::vector<Skill*> transformAlternativeSkill;
    std::vector<Skill*> transformActiveSkills;
    std::vector<Skill*> transformPassiveSkills;
    std::vector<Skill*> transformSkillDict;
    // Aureole skills: in no list and never looked up, only held so they go
    // back to the pool with the role.
    std::vector<Skill*> aureoleSkills;

    // Runtime skill changes.
    std::vector<std::pair<int, int>> SkillReplaceTable;
    std::vector<std::pair<int, Skill*>> ReplaceBackupTable;
    Skill* DelaySkill = nullptr;
    // Time left before a replaced manual skill switches back.
    FP backSklTimer{};

    // What every tick reads of the part sits at its two ends (the active
    // list opens it), next to the role's other such fields: a crowd's roles
    // outgrow the caches.
    Skill* BasicSkill = nullptr;
    Skill* CurrentSkill = nullptr;
    FP MinAttackRange{};
    FP MaxAttackRange{};
    std::vector<Skill*> AlternativeActiveSkills;
    Skill* ManualSkill = nullptr;
    Skill* PreparingSkill = nullptr;
    Skill* moveSkill = nullptr;
    // Filled by the role's skill lists; walked in order by every trigger.
    std::vector<Skill*> PassiveSkills;
    FP DelaySkillTime{};
    int CollideSkillID = 0;
    bool isManualCasting = false;
    bool PassiveSkillClosed = false;

    // Empties the three lists and the dictionary; the instances are released,
    // or kept elsewhere, by the caller.
    void ClearSkillLists() {
        ActiveSkills.clear();
        PassiveSkills.clear();
        AlternativeActiveSkills.clear();
        SkillDict.clear();
    }
    // Back to a new role's values, every list keeping its room; the role has
    // released the skills first.
    void Reset() {
        using S = RoleSkills;
        ResetKeepingRoom(*this, &S::ActiveSkills, &S::SkillEffectList, &S::SkillDict,
                         &S::alternativeSkillIdMap, &S::btnSkillPairs, &S::deleteSkillIdList,
                         &S::triggeredPassiveSkill, &S::SkillTriggerCountDict, &S::tempSkillTriggerData,
                         &S::transformAlternativeSkill, &S::transformActiveSkills, &S::transformPassiveSkills,
                         &S::transformSkillDict, &S::aureoleSkills, &S::SkillReplaceTable,
                         &S::ReplaceBackupTable, &S::AlternativeActiveSkills, &S::PassiveSkills);
    }
    bool HaveMoveInSkill() const { return MoveInSkill != nullptr; }
    void DisablePassiveSkill(bool closeOrOpen) { PassiveSkillClosed = closeOrOpen; }
    const std::vector<Skill*>& GetPassiveSkills() const { return PassiveSkills; }
};

}  // namespace App::Runtime::Battle
