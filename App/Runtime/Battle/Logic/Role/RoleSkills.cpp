/*
 * Builds and edits a role's set of skills: from its hero's skill groups, from extra ids in its
 * hero info, and later through weapon changes, replacements and removals. A config record becomes
 * an instance in AddSkill, which files it by ActiveType and, for active, passive and alternative
 * skills, in SkillDict, the list that lookups by id walk. The same instance may also sit behind
 * named pointers such as BasicSkill or ManualSkill, so a removal clears those before ReleaseSkill
 * gives the instance back. BasicSkillID has to be set before InitAddSkillGroupByHeroId runs,
 * because that call resolves it to BasicSkill.
 */
#include <algorithm>
#include <charconv>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Pool/Sorts.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Role/RoleTables.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/BattleLog.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

namespace {

// TriggerType is tested as a bit mask, so a record that combines several triggers answers true for
// each of them. A null skill or one without its record has no trigger.
bool HasTrigger(const Skill* s, cfg::TriggerType t) {
    return s != nullptr && s->Cfg != nullptr &&
           (static_cast<std::int32_t>(s->Cfg->TriggerType) & static_cast<std::int32_t>(t)) != 0;
}

// The skill itself must not be null. One without a record counts as None, so AddSkill and
// RemoveSkill treat it as an alternative skill.
cfg::SkillType ActiveTypeOf(const Skill* s) {
    return s->Cfg != nullptr ? s->Cfg->ActiveType : cfg::SkillType::None;
}

// Walks from the back, so an erase shifts only entries already visited and several entries with
// the same id all go. It matches by id, not by pointer, and releases nothing.
void EraseAll(std::vector<Skill*>& list, int id, bool clearCasting) {
    for (std::size_t i = list.size(); i-- > 0;) {
        if (list[i]->ID != id) continue;
        if (clearCasting) list[i]->Casting = false;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Linear search for the first pair with this key, or end(). Taking V by reference lets callers
// write through the iterator or erase with it.
template <typename V>
auto FindKey(V& pairs, int key) {
    return std::find_if(pairs.begin(), pairs.end(), [key](const auto& p) { return p.first == key; });
}

}  // namespace

void Role::ReleaseSkill(Skill* skill) {
    if (skill == nullptr) return;
    // While the skill still counts children it must not return to the pool, where it could be
    // reused under them. It is only flagged for a later collection.
    if (skill->childNum > 0) {
        skill->delayCollet = true;
        return;
    }
    RecycleToPool(skill);
}

// Rebuilds the whole set from nothing. Old skills are released before the groups are read, and the
// left and right skills come last, so AddExtraSkill finds an id the groups already brought and
// reuses that instance instead of creating a second one.
void Role::InitSkill(int givenHeroId) {
    MinAttackRange = MaxAttackRange = FP::Zero;
    ManualSkill = nullptr;
    ActiveSkills.clear();
    PassiveSkills.clear();
    BasicSkillID = BaseData != nullptr && !BaseData->BasicSkill.empty() ? BaseData->BasicSkill.front() : 0;
    removeSKillDict();
    // A given id of 0 means the role's own hero. Without BaseData the id stays 0.
    InitAddSkillGroupByHeroId(givenHeroId != 0 ? givenHeroId : (BaseData != nullptr ? BaseData->ID : 0));
    if (HeroInfo.leftSkillID > 0) {
        leftSkill = AddExtraSkill(HeroInfo.leftSkillID);
        if (!HeroInfo.leftOtherSkillID.empty()) addOtherFairySkill(HeroInfo.leftOtherSkillID);
    }
    if (HeroInfo.rightSkillID > 0) {
        rightSkill = AddExtraSkill(HeroInfo.rightSkillID);
        if (!HeroInfo.rightOtherSkillID.empty()) addOtherFairySkill(HeroInfo.rightOtherSkillID);
    }
}

void Role::InitAddSkillGroupByHeroId(int heroId) {
    const cfg::Combat::FFHeroCfg* hero = Logic != nullptr ? Logic->GetHeroTemplate(heroId) : nullptr;
    // The role's own record stands in when Logic is null or has no template for this id, but only
    // if it is the record of that same hero.
    if (hero == nullptr && BaseData != nullptr && BaseData->ID == heroId) hero = BaseData;
    if (hero == nullptr) {
        Vell::Log::Error("No Such Hero Data Found: " + std::to_string(heroId));
        return;
    }
    const int weapon = hero->WeaponType;
    for (const cfg::Combat::FFSkillGroupCfg* g : RoleTables::SkillGroups()) {
        if (g->HeroId != heroId) continue;
        // A group WeaponType below 1 fits every weapon. For a hero with weapon 3, groups with 0
        // and 3 are added and one with 2 is passed over.
        if (g->WeaponType < 1 || g->WeaponType == weapon) InitSkill(g->ID, g);
    }
    BasicSkill = GetSkillById(BasicSkillID, false);
    // The attack range comes from the basic skill alone. Without one, the ranges and the order of
    // ActiveSkills stay as they were.
    if (BasicSkill == nullptr) return;
    MinAttackRange = FP::FromFloat(BasicSkill->MinRange);
    MaxAttackRange = FP::FromFloat(BasicSkill->MaxRange);
    // Stable, so skills the comparer holds equal keep their group order.
    StableInsertionSort(ActiveSkills.begin(), ActiveSkills.end(),
                        [](const Skill* a, const Skill* b) { return SkillPriorityComparer{}(a, b) < 0; });
}

// A group entry can carry a skill, a buff or both. The buff does not depend on the skill: it is
// added even when no skill record is found.
void Role::InitSkill(int, const cfg::Combat::FFSkillGroupCfg* groupData) {
    if (groupData == nullptr) return;
    if (groupData->SkillID == 0 && groupData->Buff == 0 && groupData->Trait == 0) return;
    const cfg::Combat::FFSkillCfg* rec = Skill::GetSkillData(*groupData, Logic);
    if (rec != nullptr) AddSkill(rec, groupData);
    if (groupData->Buff > 0) AddBuff(groupData->Buff, nullptr, true, 0);
}

void Role::removeSKillDict() {
    for (Skill* s : SkillDict) {
        // References go first, because ReleaseSkill may put the instance straight back in the
        // pool. SkillDict itself is emptied only after the loop, so the walk stays valid.
        DropSkillReferences(s);
        ReleaseSkill(s);
    }
    ClearSkillLists();
}

// Compares pointers only and never reads through the argument. It covers every single Skill
// pointer declared in RoleSkills; a new one has to join this list, or it would keep pointing at a
// released skill after removeSKillDict.
void Role::DropSkillReferences(const Skill* skill) {
    for (Skill** ref : {&BasicSkill, &ManualSkill, &EnterSkill, &MoveInSkill, &CurrentSkill, &PreparingSkill,
                        &moveSkill, &leftSkill, &rightSkill, &DelaySkill, &CastingManualSkill}) {
        if (*ref == skill) *ref = nullptr;
    }
    std::erase_if(btnSkillPairs, [skill](const std::pair<int, Skill*>& b) { return b.second == skill; });
}

Skill* Role::AddSkill(const cfg::Combat::FFSkillCfg* skillData,
                      const cfg::Combat::FFSkillGroupCfg* groupData) {
    Skill* skill = Skill::Create(groupData, skillData, this, Logic);
    if (skill == nullptr) return nullptr;
    if (Global::BattleLog) {
        Vell::Log::Info("Role: " + std::to_string(ID) + ", Add Skill: " + std::to_string(skillData->ID));
    }
    // A trigger count saved under this id is handed to the new instance once and then forgotten,
    // so a later instance with the same id starts with its own count.
    if (auto it = FindKey(tempSkillTriggerData, skill->ID); it != tempSkillTriggerData.end()) {
        skill->_triggerCount = it->second;
        tempSkillTriggerData.erase(it);
    }
    AddSkill(skill);
    return skill;
}

void Role::AddSkill(Skill* skill) {
    if (skill == nullptr) return;
    // Looked up before any list changes. The iterator is used only until SkillDict is next
    // modified.
    auto inDict = std::find_if(SkillDict.begin(), SkillDict.end(),
                               [skill](const Skill* s) { return s->ID == skill->ID; });
    switch (ActiveTypeOf(skill)) {
        case cfg::SkillType::Passive:
            PassiveSkills.push_back(skill);
            // An entry with the same id is overwritten in place, so the new skill keeps the old
            // one's position in every later walk over SkillDict.
            if (inDict != SkillDict.end()) {
                *inDict = skill;
            } else {
                SkillDict.push_back(skill);
            }
            if (HasTrigger(skill, cfg::TriggerType::MoveIn)) MoveInSkill = skill;
            break;
        case cfg::SkillType::Active:
            // Unlike the other types, an active skill replaces its namesake completely: the old
            // one leaves both lists and the pointers below before it is released, and the new one
            // goes to the end of SkillDict.
            if (inDict != SkillDict.end()) {
                Skill* old = *inDict;
                EraseAll(ActiveSkills, old->ID, false);
                SkillDict.erase(inDict);
                if (BasicSkill == old) BasicSkill = nullptr;
                if (ManualSkill == old) ManualSkill = nullptr;
                if (EnterSkill == old) EnterSkill = nullptr;
                ReleaseSkill(old);
            }
            ActiveSkills.push_back(skill);
            SkillDict.push_back(skill);
            if (HasTrigger(skill, cfg::TriggerType::Manual) && skill->Cfg->TriggerParam == -3) {
                ManualSkill = skill;
                // The button pair for -3 is redirected if it exists, so there is one pair for that
                // key and it points at the skill added last.
                if (auto b = FindKey(btnSkillPairs, -3); b != btnSkillPairs.end()) {
                    b->second = skill;
                } else {
                    btnSkillPairs.emplace_back(-3, skill);
                }
            }
            if (skill->Cfg->OutOfScreen) EnterSkill = skill;
            break;
        case cfg::SkillType::None:
            AlternativeActiveSkills.push_back(skill);
            if (inDict != SkillDict.end()) {
                *inDict = skill;
            } else {
                SkillDict.push_back(skill);
            }
            // Links the parent's id to this one, so that GetSkillById can find the alternative
            // when the parent itself is absent.
            if (skill->GroupData != nullptr && skill->GroupData->ParentID > 0) {
                RecordAlternativeSkillMap(skill->GroupData->ParentID, skill->ID);
            }
            break;
        default:
            // Aureoles are in no list; the role only holds them for its pool.
            aureoleSkills.push_back(skill);
            break;
    }
}

// An exact id wins. With searchMap, a miss is tried once more through the parent map: if the map
// holds (100, 205) and no skill 100 is present, asking for 100 returns skill 205. Null means
// neither was found.
Skill* Role::GetSkillById(int id, bool searchMap) const {
    for (Skill* s : SkillDict) {
        if (s->ID == id) return s;
    }
    if (!searchMap) return nullptr;
    for (const auto& [parent, alt] : alternativeSkillIdMap) {
        if (parent != id) continue;
        for (Skill* s : SkillDict) {
            if (s->ID == alt) return s;
        }
        // RecordAlternativeSkillMap keeps one entry per parent, so there is no second alternative
        // to try.
        return nullptr;
    }
    return nullptr;
}

// Tries three sources in turn: a skill already held, one set aside in ReplaceBackupTable, then a
// new instance from the config. The last two must suit the role's weapon; a BelongWeapon of 0
// suits any. Returns null when nothing fits.
Skill* Role::AddExtraSkill(int skillId) {
    if (Skill* have = GetSkillById(skillId, false); have != nullptr) return have;
    const int weapon = BaseData != nullptr ? BaseData->WeaponType : 0;
    if (auto it = FindKey(ReplaceBackupTable, skillId); it != ReplaceBackupTable.end()) {
        Skill* kept = it->second;
        const int belong = kept->Cfg != nullptr ? kept->Cfg->BelongWeapon : 0;
        // The kept skill stays in the backup table, so it can still be taken out once the weapon
        // matches.
        if (belong > 0 && belong != weapon) return nullptr;
        ReplaceBackupTable.erase(it);
        AddSkill(kept);
        return kept;
    }
    const cfg::Combat::FFSkillCfg* rec = Skill::GetSkillData(skillId, Logic);
    if (rec == nullptr) return nullptr;
    if (rec->BelongWeapon >= 1 && rec->BelongWeapon != weapon) return nullptr;
    return AddSkill(rec, nullptr);
}

void Role::addOtherFairySkill(const std::string& msg) {
    // Outside data: a piece that is not a decimal id is logged and skipped,
    // the others still count.
    std::size_t start = 0;
    // The id list is split at '|'. For "101||x7|205" it adds 101, passes over the empty piece,
    // logs "x7" and adds 205. At the last piece end equals size(), so start becomes size() + 1 and
    // the loop ends.
    while (start <= msg.size()) {
        std::size_t end = msg.find('|', start);
        if (end == std::string::npos) end = msg.size();
        const std::string_view piece(msg.data() + start, end - start);
        if (!piece.empty()) {
            int id = 0;
            const auto [p, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
            // from_chars stops at the first character that is not a digit, so the end pointer is
            // checked too; otherwise "12a" would pass as 12. Zero and negative ids parse but are
            // ignored without a log.
            if (ec != std::errc{} || p != piece.data() + piece.size()) {
                Vell::Log::Error("Role: " + std::to_string(ID) + ", Invalid Skill Id: " + std::string(piece));
            } else if (id > 0) {
                AddExtraSkill(id);
            }
        }
        start = end + 1;
    }
}

// Adds only the group's skill. Its Buff is not applied here, unlike in InitSkill.
void Role::AddImbedSkill(const cfg::Combat::FFSkillGroupCfg* groupData) {
    if (groupData == nullptr || groupData->SkillID == 0) return;
    if (const cfg::Combat::FFSkillCfg* rec = Skill::GetSkillData(*groupData, Logic); rec != nullptr) {
        AddSkill(rec, groupData);
    }
}

// Undoes AddSkill by type, then clears the shared pointers, and releases last, since the instance
// may not be used after that. It changes SkillDict, so it must not be called from inside a walk
// over that list.
void Role::RemoveSkill(int skillId) {
    Skill* skill = GetSkillById(skillId, false);
    if (skill == nullptr) return;
    switch (ActiveTypeOf(skill)) {
        case cfg::SkillType::Passive:
            EraseAll(PassiveSkills, skillId, false);
            if (MoveInSkill == skill && HasTrigger(skill, cfg::TriggerType::MoveIn)) MoveInSkill = nullptr;
            break;
        case cfg::SkillType::Active:
            EraseAll(ActiveSkills, skillId, false);
            if (ManualSkill == skill && HasTrigger(skill, cfg::TriggerType::Manual)) ManualSkill = nullptr;
            if (auto b = FindKey(btnSkillPairs, skill->Cfg->TriggerParam); b != btnSkillPairs.end()) {
                btnSkillPairs.erase(b);
            }
            if (EnterSkill == skill && skill->Cfg->OutOfScreen) EnterSkill = nullptr;
            break;
        case cfg::SkillType::None:
            EraseAll(AlternativeActiveSkills, skillId, false);
            if (skill->GroupData != nullptr && skill->GroupData->ParentID > 0) {
                RemoveAlternativeSkillMap(skill->GroupData->ParentID);
            }
            break;
        default:
            break;
    }
    if (BasicSkill == skill) BasicSkill = nullptr;
    if (CurrentSkill == skill) CurrentSkill = nullptr;
    if (PreparingSkill == skill) PreparingSkill = nullptr;
    if (moveSkill == skill) moveSkill = nullptr;
    SkillDict.erase(std::find(SkillDict.begin(), SkillDict.end(), skill));
    ReleaseSkill(skill);
}

void Role::ReplaceSkill(int oldSkillId, int newSkillId, bool checkCasting) {
    Skill* old = GetSkillById(oldSkillId, false);
    if (old == nullptr) return;
    // A skill in mid-cast is not swapped when the caller asks for this check; the pair of ids is
    // recorded instead and nothing else changes.
    if (checkCasting && old->Casting) {
        RecordReplaceSkill(oldSkillId, newSkillId);
        return;
    }
    // The old instance is handed to the backup and not released, so it must stay valid after
    // leaving the lists.
    BackupReplacedSkill(oldSkillId, old);
    SkillDict.erase(std::find(SkillDict.begin(), SkillDict.end(), old));
    if (HasTrigger(old, cfg::TriggerType::MoveIn)) MoveInSkill = nullptr;
    switch (ActiveTypeOf(old)) {
        case cfg::SkillType::Passive:
            // Passing true also ends the Casting mark, which can still be set here when
            // checkCasting was false.
            EraseAll(PassiveSkills, oldSkillId, true);
            break;
        case cfg::SkillType::Active:
            EraseAll(ActiveSkills, oldSkillId, true);
            break;
        case cfg::SkillType::None:
            EraseAll(AlternativeActiveSkills, oldSkillId, true);
            break;
        default:
            break;
    }
    // A new id of 0 or less makes this a plain removal with a backup.
    if (newSkillId > 0) AddExtraSkill(newSkillId);
}

void Role::RecordAlternativeSkillMap(int parentId, int skillId) {
    // The first alternative recorded for a parent stays; later ones are ignored until
    // RemoveAlternativeSkillMap frees the key.
    if (FindKey(alternativeSkillIdMap, parentId) == alternativeSkillIdMap.end()) {
        alternativeSkillIdMap.emplace_back(parentId, skillId);
    }
}

void Role::RemoveAlternativeSkillMap(int parentId) {
    if (auto it = FindKey(alternativeSkillIdMap, parentId); it != alternativeSkillIdMap.end()) {
        alternativeSkillIdMap.erase(it);
    }
}

void Role::changeNewWeapon(int weaponID) {
    if (weaponID < 1 || BaseData == nullptr) return;
    setWeapSkinData(weaponID);
    if (IRoleView* view = View()) view->AddWeaponParts();
    deleteSkillIdList.clear();
    const int weapon = BaseData->WeaponType;
    // Ids are collected first because RemoveSkill erases from SkillDict. A group skill stays only
    // if both its group and its record name the current weapon, so one usable with any weapon goes
    // too and is left to the group walk below to add again. Skills without GroupData, such as
    // those AddExtraSkill creates, are not touched.
    for (const Skill* s : SkillDict) {
        if (s->GroupData == nullptr) continue;
        const int belong = s->Cfg != nullptr ? s->Cfg->BelongWeapon : 0;
        if (s->GroupData->WeaponType == weapon && belong == weapon) continue;
        deleteSkillIdList.push_back(s->ID);
    }
    for (int id : deleteSkillIdList) RemoveSkill(id);
    // Set again before the groups are read, since removing the old skills may have cleared
    // BasicSkill.
    BasicSkillID = !BaseData->BasicSkill.empty() ? BaseData->BasicSkill.front() : 0;
    removeBuffWeapon();
    InitAddSkillGroupByHeroId(BaseData->ID);
}

void Role::CastMoveInSkill() {
    if (MoveInSkill != nullptr) CastSkill(MoveInSkill);
}

void Role::SkillCDRoundStar() {
    for (Skill* s : SkillDict) {
        // An exact comparison, not HasTrigger: a skill that combines Manual with another trigger
        // is left out.
        if (s->Cfg != nullptr && s->Cfg->TriggerType == cfg::TriggerType::Manual) {
            s->cooldown.ResetCDTime(true, Attributes);
        }
    }
}

}  // namespace App::Runtime::Battle
