/*
 * Gives a role its treasures and carries out what their records ask for: changed, added and
 * removed skills, buffs, traits and pitfalls. AddNewTreasure stores the record, lets
 * ApplyTreasureEffect run the steps in a fixed order and then has the attributes recomputed.
 * Changes to buffs are also kept in a list on the role, so they can be replayed on buffs made
 * later, while traits are summed whenever a value is asked for. The remaining code handles
 * replaced and manual skills, which UpdateBackReplace swaps back by MP or time, and the drops of
 * killed monsters.
 */
#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Runtime/Battle/Logic/Buff/Buff.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Missile/Pitfall.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Scene/IBattleScene.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/BattleGameUtil.h"
#include "App/Runtime/Battle/Logic/Utils/BattleLog.h"
#include "App/Runtime/Battle/Logic/Utils/BattleNumber.h"
#include "App/Runtime/Battle/Logic/Utils/RecordKind.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

namespace {

const cfg::Tables* Tables() {
    return ::Oru::App::Config::ConfigManager::Tables();
}

// Folds a missing table set, a missing table and an unknown ID into one null, so callers have a
// single case to test.
const cfg::Combat::FFTreasureCfg* TreasureRecord(int id) {
    const cfg::Tables* t = Tables();
    const auto* table = t != nullptr ? t->FFTreasure() : nullptr;
    return table != nullptr ? table->GetOrDefault(id) : nullptr;
}

const cfg::Combat::FFTraitCfg* TraitRecord(int id) {
    const cfg::Tables* t = Tables();
    const auto* table = t != nullptr ? t->FFTrait() : nullptr;
    return table != nullptr ? table->GetOrDefault(id) : nullptr;
}

const cfg::Combat::FFChangeSkillCfg* ChangeRecord(int id) {
    const cfg::Tables* t = Tables();
    const auto* table = t != nullptr ? t->FFChangeSkill() : nullptr;
    return table != nullptr ? table->GetOrDefault(id) : nullptr;
}

bool Contains(const std::vector<int>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

}  // namespace

// An unknown ID changes nothing. A known one is listed even if ApplyTreasureEffect turns it down,
// so it still counts towards GetTreasureLevel.
void Role::AddNewTreasure(int treasureID, bool fromOppo, bool notice) {
    const cfg::Combat::FFTreasureCfg* rec = GetTreasureData(treasureID);
    if (rec == nullptr) return;
    if (Global::BattleLog) {
        Vell::Log::Info("Rolee: " + std::to_string(ID) + ", Player ID: " + std::to_string(PlayerId) +
                        ", Add Treasure: " + std::to_string(treasureID));
    }
    // Saved before the effects run, since skills, buffs and traits can move the HP maximum that
    // the percentage refers to.
    SaveHPPercent();
    treasureList.push_back(rec);
    // The recomputation saves and restores the HP around the new maximum.
    if (ApplyTreasureEffect(rec, fromOppo)) InitPlayerAttributes();
    // While transformed, the role's frozen counterpart receives the same treasure, so both hold
    // the same list. The test against this keeps the call from recursing into the same role.
    if (transHero && Logic != nullptr && Logic->freezeRole != nullptr && Logic->freezeRole != this) {
        Logic->freezeRole->AddNewTreasure(treasureID, fromOppo, notice);
    }
}

// Returns true when the effects were applied, which tells the caller to recompute attributes. A
// record marked EnemyAcquire takes effect only with fromOppo set.
bool Role::ApplyTreasureEffect(const cfg::Combat::FFTreasureCfg* treasureData, bool fromOppo) {
    if (treasureData == nullptr || (treasureData->EnemyAcquire && !fromOppo)) return false;
    ApplyChangeSkills(treasureData->ChangeSkill);
    ApplyTreasureBuffs(treasureData->Buff, treasureData->ID, &treasureData->BuffNum);
    // Removal runs before adding, so a skill ID named in both lists is taken away and then added
    // afresh.
    RemoveTreasureSkills(treasureData->RemoveSkills, treasureData->ID);
    AddTreasureSkills(treasureData->AddSkills, treasureData->ID);
    SetTreasureSkills(treasureData->CastSkills);
    RemoveTreasurePitfalls(treasureData->RemovePitfall);
    // Runs after SetTreasureSkills, so an ID in both CastSkills and InterceptSkill ends up absent.
    // Traits below follow the same pattern: added first, then removed.
    RemoveTreasureCastingSkills(treasureData->InterceptSkill);
    for (int id : treasureData->RemoveBUFF) RemoveBuff(id, false);
    if (!treasureData->Trait.empty()) AddTraitData(treasureData->Trait);
    if (!treasureData->RemoveTrait.empty()) RemoveTraitData(treasureData->RemoveTrait);
    return true;
}

const cfg::Combat::FFTreasureCfg* Role::GetTreasureData(int treasureId) {
    return TreasureRecord(treasureId);
}

const cfg::Combat::FFTraitCfg* Role::GetTraitData(int traitId) {
    return TraitRecord(traitId);
}

void Role::AddTreasureSkills(const std::vector<int>& skillList, int) {
    for (int id : skillList) AddExtraSkill(id);
}

void Role::RemoveTreasureSkills(const std::vector<int>& skillList, int) {
    for (int id : skillList) RemoveSkill(id);
}

// The level is the number of copies held: three entries with the same ID mean level 3, none means
// 0.
int Role::GetTreasureLevel(int treasureId) const {
    int n = 0;
    for (const auto* t : treasureList) n += t != nullptr && t->ID == treasureId ? 1 : 0;
    return n;
}

// Follows NextLevel level - 1 times: level 3 takes two steps from init, levels 0 and 1 return init
// itself. If the chain ends too early the result is null, not the highest record reached.
const cfg::Combat::FFTreasureCfg* Role::GetActualTreasureData(const cfg::Combat::FFTreasureCfg* init,
                                                              int level) {
    if (level < 2) return init;
    const cfg::Combat::FFTreasureCfg* cur = init;
    for (int i = 1; i < level && cur != nullptr; ++i) {
        cur = cur->NextLevel != 0 ? TreasureRecord(cur->NextLevel) : nullptr;
    }
    return cur;
}

void Role::ApplyTreasureBuffs(std::span<const int> buffIdList, int source, const cfg::List<int>* buffNum) {
    // Counts are used only when there is one for each buff. IDs {5, 6} with counts {2, 0} add buff
    // 5 twice and 6 not at all; with a list of another length both are added once.
    const bool counted = buffNum != nullptr && buffNum->size() == buffIdList.size();
    for (std::size_t i = 0; i < buffIdList.size(); ++i) {
        const int n = counted ? (*buffNum)[i] : 1;
        for (int k = 0; k < n; ++k) AddBuff(buffIdList[i], nullptr, true, source);
    }
}

// Duplicates are kept, and RemoveTreasureCastingSkills takes out all copies of an ID at once.
void Role::SetTreasureSkills(const std::vector<int>& skillList) {
    TreasureSkillList.insert(TreasureSkillList.end(), skillList.begin(), skillList.end());
}

void Role::RemoveTreasureCastingSkills(const std::vector<int>& skills) {
    // Goes backward so that an erase shifts only entries already looked at.
    for (std::size_t i = TreasureSkillList.size(); i-- > 0;) {
        if (Contains(skills, TreasureSkillList[i])) {
            TreasureSkillList.erase(TreasureSkillList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void Role::RemoveTreasurePitfalls(const std::vector<int>& pitfalls) {
    if (Logic == nullptr || pitfalls.empty()) return;
    std::vector<Pitfall*>& traps = Logic->CastTraps;
    for (std::size_t i = traps.size(); i-- > 0;) {
        // The list belongs to the battle, not to this role, so its size is read again in each
        // round and an index past a shortened list is skipped.
        if (i >= traps.size()) continue;
        Pitfall* p = traps[i];
        // Another role's trap stays, even if its trapId is in the list.
        if (p == nullptr || p->CasterRole != this || !Contains(pitfalls, p->trapId)) continue;
        if (Global::BattleLog) Vell::Log::Info("Remove Treasure Pitfall: " + std::to_string(p->trapId));
        p->OnStop();
        traps.erase(traps.begin() + static_cast<std::ptrdiff_t>(i));
        // Recycled after leaving CastTraps, so the battle's list does not keep a pointer to a
        // pooled object.
        RecycleToPool(p);
    }
}

// The same trait may be listed several times, and its effect then adds up. IDs without a record
// are skipped.
void Role::AddTraitData(const std::vector<int>& traitIdList) {
    for (int id : traitIdList) {
        if (const cfg::Combat::FFTraitCfg* t = GetTraitData(id)) TraitDataList.push_back(t);
    }
}

void Role::RemoveTraitData(const std::vector<int>& traitIdList) {
    if (traitIdList.empty() || TraitDataList.empty()) return;
    for (int id : traitIdList) {
        // Matches on the record's Key and removes all copies, so a trait gained twice is lost in
        // one go.
        for (std::size_t i = TraitDataList.size(); i-- > 0;) {
            if (TraitDataList[i] != nullptr && TraitDataList[i]->Key == id) {
                TraitDataList.erase(TraitDataList.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
}

// Deltas are worked out from origValue, not from the running sum, so the order of traits does not
// matter: 3 with traits giving 2 and 1 becomes 6.
std::int64_t Role::ApplyTraitEffect(cfg::TraitType traitType, std::int64_t origValue,
                                    std::int64_t param) const {
    std::int64_t v = origValue;
    for (const auto* t : TraitDataList) {
        if (t != nullptr && t->TraitType == traitType) v += CalculateTraitDelta(t, origValue, param);
    }
    return v;
}

// InLevelCheatsCountLimit is the one type that yields a delta; other types, or a parameter of
// another kind, add 0 and leave the value as it was.
std::int64_t Role::CalculateTraitDelta(const cfg::Combat::FFTraitCfg* traitData, std::int64_t, std::int64_t) {
    if (traitData == nullptr || traitData->TraitType != cfg::TraitType::InLevelCheatsCountLimit) return 0;
    const auto* add = RecordAs<cfg::AddCheatsCount>(traitData->TraitParam.get());
    return add != nullptr ? add->Count : 0;
}

void Role::addBuffList(const std::vector<int>& buffList) {
    for (int id : buffList) AddBuff(id, nullptr, true, 0);
}

void Role::AddSkillList(const std::vector<int>& skillList) {
    for (int id : skillList) AddExtraSkill(id);
}

void Role::AddKillitem(Role* monster, DropItemModelType dropItemModelType) {
    if (monster == nullptr || Logic == nullptr) return;
    if (Logic->ffFightType == FFFightType::UnlimitedClearance) return;
    std::function<void()> collected;
    switch (dropItemModelType) {
        case DropItemModelType::GoldItem:
            // The amount is copied now, because the monster may be gone or reused by the time the
            // piece is collected.
            collected = [this, gold = monster->RoleConfig.Money] { AddGold(gold); };
            break;
        case DropItemModelType::ExpItem:
            collected = [this, exp = monster->RoleConfig.Exp] { AddExp(exp); };
            break;
        default:
            return;
    }
    // Credited when the piece reaches the collector, so a scene that shows
    // no pieces credits nothing.
    if (Logic->BattleInstance != nullptr)
        Logic->BattleInstance->CreateDropItem(monster->CurrPosition, dropItemModelType, std::move(collected));
}

void Role::AliveRolesInitAttributes(cfg::SideType side) {
    if (Logic == nullptr) return;
    std::vector<Role*>& list = Logic->GetSurvivorNewRoles(side, roleList);
    for (std::size_t i = list.size(); i-- > 0;) {
        if (list[i] != nullptr) list[i]->InitAttributes();
    }
}

// Without active skills nothing is done, not even the changes aimed at buffs or base data.
void Role::ApplyChangeSkills(std::span<const int> idList) {
    if (idList.empty() || ActiveSkills.empty()) return;
    for (int id : idList) {
        const cfg::Combat::FFChangeSkillCfg* change = ChangeRecord(id);
        if (change == nullptr) continue;
        // An empty target list means the basic skill, whatever the type, except for type 2, which
        // needs no targets. Type 1 with no TargetID therefore changes the basic skill and no buff.
        if (change->TargetID.empty() && change->TargetType != 2) {
            if (BasicSkill != nullptr) BasicSkill->ChangeSkillData(*change);
            continue;
        }
        // Type 0 changes skills held at this moment, 1 changes buffs on the role, 3 records
        // changes for buffs it casts, and 2 or another value goes to the hero's base data.
        switch (change->TargetType) {
            case 0:
                for (int skillId : change->TargetID) {
                    if (Skill* s = GetSkillById(skillId, false)) s->ChangeSkillData(*change);
                }
                break;
            case 1:
                for (int buffId : change->TargetID) ChangeBuffData(buffId, change);
                break;
            case 3:
                for (int buffId : change->TargetID) RecordCastBuffChange(buffId, change);
                break;
            default:
                ChangeHeroBaseData(change);
                break;
        }
    }
}

// Live buffs are changed at once, and the change is recorded even if none matched, for
// CheckChangeBuffData to replay on later ones.
void Role::ChangeBuffData(int buffId, const cfg::Combat::FFChangeSkillCfg* changeData) {
    if (changeData == nullptr) return;
    for (Buff* b : BuffList) {
        if (b != nullptr && b->ID() == buffId) {
            b->ChangeBuffData(changeData->ChangeField, changeData->ChangeType, &changeData->ParamList,
                              changeData->ParamStr);
        }
    }
    BuffChangeList.push_back(BuffChangeData{buffId, changeData});
}

void Role::RecordCastBuffChange(int buffId, const cfg::Combat::FFChangeSkillCfg* changeData) {
    if (changeData != nullptr) castBuffChangeList.push_back(BuffChangeData{buffId, changeData});
}

void Role::ChangeHeroBaseData(const cfg::Combat::FFChangeSkillCfg* changeData) {
    if (changeData == nullptr || changeData->ParamList.empty()) return;
    // Only the first parameter is used. Fields other than the two named below are ignored.
    const int v = changeData->ParamList.front();
    const std::string field = BattleGameUtil::ChangeFieldKey(changeData->ChangeField);
    if (field == "bornbuffid") {
        BornBuffId = v;
    } else if (field == "collideskill") {
        CollideSkillID = v;
    }
}

// Replays recorded changes in the order they came, so two changes to one buff ID both apply. Run
// it once per new buff: a second run would apply them again.
void Role::CheckChangeBuffData(Buff* buff) {
    if (buff == nullptr) return;
    for (const BuffChangeData& c : BuffChangeList) {
        if (c.BuffID != buff->ID() || c.SkillChangeData == nullptr) continue;
        buff->ChangeBuffData(c.SkillChangeData->ChangeField, c.SkillChangeData->ChangeType,
                             &c.SkillChangeData->ParamList, c.SkillChangeData->ParamStr);
    }
}

// Keeps one entry per old skill, with the latest replacement winning: 3 to 5 followed by 3 to 8
// leaves 3 to 8.
void Role::RecordReplaceSkill(int oldSkillId, int newSkillId) {
    for (auto& [o, n] : SkillReplaceTable) {
        if (o == oldSkillId) {
            n = newSkillId;
            return;
        }
    }
    SkillReplaceTable.emplace_back(oldSkillId, newSkillId);
}

void Role::BackupReplacedSkill(int skillId, Skill* skill) {
    for (auto& [id, s] : ReplaceBackupTable) {
        if (id == skillId) {
            s = skill;
            return;
        }
    }
    ReplaceBackupTable.emplace_back(skillId, skill);
}

void Role::clearReplaceBackupTable() {
    for (auto& [id, s] : ReplaceBackupTable) {
        if (s == nullptr) continue;
        // A skill with children still out cannot go back to the pool yet, so it is flagged for
        // later collection.
        if (s->childNum > 0) {
            s->delayCollet = true;
        } else {
            RecycleToPool(s);
        }
    }
    ReplaceBackupTable.clear();
}

// The delay comes in milliseconds and is stored in seconds, so 1500 becomes 1.5. A skillId of 0
// clears the skill while the time is still written.
void Role::SetDelaySkill(int skillId, int delayMs) {
    DelaySkillTime = BattleNumber::MsToSeconds(delayMs);
    if (Global::BattleLog) {
        Vell::Log::Info("Role: " + std::to_string(ID) + ", Delay Skill ID: " + std::to_string(skillId) +
                        ", Delay Time: " + DelaySkillTime.ToString());
    }
    DelaySkill = skillId != 0 ? GetSkillById(skillId, false) : nullptr;
}

// An ID of 0 or one without a record leaves the manual skill, timer and button untouched.
void Role::ReplaceManualSkill(int backSklID) {
    if (backSklID == 0) return;
    const cfg::Combat::FFSkillCfg* rec = Skill::GetSkillData(backSklID, Logic);
    if (rec == nullptr) return;
    if (Skill* have = GetSkillById(backSklID, false)) {
        ManualSkill = have;
    } else {
        AddSkill(rec, nullptr);
    }
    // Written even when there is no skill to go back to, since a leftover time from the previous
    // skill would otherwise stay. A BackReplaceTime of 2500 gives 2.5 seconds.
    backSklTimer = rec->BackReplaceSkill != 0
                       ? FP::FromFloat(static_cast<float>(rec->BackReplaceTime) / 1000.0f)
                       : FP::Zero;
    // Looked up again because AddSkill may just have created it. A button has one pair per
    // TriggerParam, so an existing pair is rebound rather than doubled.
    Skill* bound = GetSkillById(backSklID, false);
    for (auto& [param, skill] : btnSkillPairs) {
        if (param == rec->TriggerParam) {
            skill = bound;
            return;
        }
    }
    btnSkillPairs.emplace_back(rec->TriggerParam, bound);
}

void Role::UpdateBackReplace(FP dt) {
    const cfg::Combat::FFSkillCfg* rec = ManualSkill != nullptr ? ManualSkill->Cfg : nullptr;
    if (rec == nullptr || rec->BackReplaceSkill == 0) return;
    // A BackReplaceByMP of 0 turns this test off. With 30, an MP of 29 swaps back at once and 30
    // does not.
    bool back = rec->BackReplaceByMP >= 1 && MP < rec->BackReplaceByMP;
    // The timer runs only when the replacement set one.
    if (!back && backSklTimer > FP::Zero) {
        // With 0.5 left and a dt of 0.25 the second call swaps back. ReplaceManualSkill then sets
        // the timer anew from the next skill's record.
        backSklTimer -= dt;
        back = backSklTimer <= FP::Zero;
    }
    if (back) ReplaceManualSkill(rec->BackReplaceSkill);
}

void Role::SetManualPickPos(const Vell::Vector3&, const TSVector& logicPos) {
    if (CastingManualSkill == nullptr) return;
    TSVector pos = logicPos;
    const FP range = FP::FromFloat(CastingManualSkill->MaxRange);
    const TSVector off = pos - CurrPosition;
    // A point beyond range is pulled back along the same direction: with a range of 5, a pick 8
    // away lands 5 away. A zero offset does not reach normalized().
    if (off.magnitude() > range) pos = CurrPosition + off.normalized() * range;
    ManualPickPos = pos;
    haveManualPickPos = true;
    // The position is handed over before the cast, with no target role, so that the skill is aimed
    // at the ground point.
    SetManualSkillTarget(nullptr, nullptr, pos, true);
    CastManualSkill(CastingManualSkill, false);
}

}  // namespace App::Runtime::Battle
