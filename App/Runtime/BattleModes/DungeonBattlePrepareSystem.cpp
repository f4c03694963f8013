/*
 * Runs the choice of cheats and skills before a dungeon battle. InitDungeonPrepareCommand starts a
 * preparation, which lets the mode fill the shared model and then calls back. From then on the
 * screens send events, and the handlers check the request, change the model's slots and remaining
 * points, and send a change event so that listeners can read the new state. Two pieces of state
 * live here: a counter that lets a later preparation overtake an earlier one, and the set of
 * fetter levels already reached, which decides what is announced.
 */
#include "App/Runtime/BattleModes/DungeonBattlePrepareSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/BattleModes/BaseBattleSystem.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::BattleModes {
namespace {

using Common::StaticHelper;
using SkillRow = cfg::Combat::FFHeroSkillsCfg;

const cfg::Tables& Tables() {
    return System::BattleSystemBase::Tables();
}

bool IsSuperSkill(int id) {
    const auto* rules = Tables().FFSupperSkillRule();
    return rules && rules->GetOrDefault(id) != nullptr;
}

// A filled slot holding a super skill of this family.
bool IsSuperOf(const BattleSkillInfo& slot, int family) {
    // The family is the SupperSkill value of the row, which a super skill shares with its base
    // skill, so the rule table is needed to tell the two apart.
    return slot.Id > 0 && slot.Cfg && slot.Cfg->SupperSkill == family && IsSuperSkill(slot.Id);
}

BattleSkillInfo* SuperSlotOf(const std::vector<BattleSkillInfo*>& row, int family) {
    for (BattleSkillInfo* s : row)
        if (IsSuperOf(*s, family)) return s;
    return nullptr;
}

// Copies these four fields only; anything else the slot holds stays as it was.
void Take(BattleSkillInfo& slot, const BattleSkillInfo& from) {
    slot.Id = from.Id;
    slot.GroupId = from.GroupId;
    slot.Cfg = from.Cfg;
    slot.Level = from.Level;
}

// Setting the id to 0 is what frees the slot, because the search for a free one looks for an id
// below 1.
void Empty(BattleSkillInfo& slot) {
    slot.Cfg = nullptr;
    slot.Id = 0;
    slot.GroupId = 0;
    slot.Level = 0;
}

// The arguments are taken by value, so the callback lives in the coroutine while it waits; the
// system and both modes are plain pointers and must outlive the task.
Vell::Task<void> RunPreparation(DungeonBattlePrepareSystem* system, IDungeonBattleSystem* dungeonBattleSystem,
                                IBaseBattleSystem* baseBattleSystem, std::function<void()> callBack) {
    bool current = false;
    // The task is started without anyone awaiting it, so a failure of the preparation is logged
    // here and ends the run before the callback.
    try {
        current = co_await system->InitData(dungeonBattleSystem, baseBattleSystem);
    } catch (const std::exception& e) {
        Vell::Log::Error(fmt::format("dungeon preparation failed: {}", e.what()));
        co_return;
    }
    // A later preparation owns the model now: this one's screen would show the other mode.
    if (!current) {
        Vell::Log::Warning("dungeon preparation overtaken by a later one");
        co_return;
    }
    if (callBack) callBack();
}

}  // namespace

// The handlers capture this, so the subscriptions must be cleared before the system goes away.
// They also test model_ for null on each event.
void DungeonBattlePrepareSystem::OnInit() {
    model_ = GetModel<DungeonBattlePrepareModel>();
    subscriptions_.Add(RegisterEvent<DungeonPrepareBattlCheatsEvent>(
        [this](const DungeonPrepareBattlCheatsEvent& e) { OnDungeonPrepareBattlCheats(e); }));
    subscriptions_.Add(RegisterEvent<DungeonPrepareUnBattlCheatsEvent>(
        [this](const DungeonPrepareUnBattlCheatsEvent& e) { OnDungeonPrepareUnBattlCheats(e); }));
    subscriptions_.Add(RegisterEvent<DungeonPrepareBattlSkillEvent>(
        [this](const DungeonPrepareBattlSkillEvent& e) { OnDungeonPrepareBattlSkill(e); }));
    subscriptions_.Add(RegisterEvent<DungeonPrepareUnBattlSkillEvent>(
        [this](const DungeonPrepareUnBattlSkillEvent& e) { DungeonPrepareUnBattlSkill(e); }));
}

// Drops the event handlers only; the model and the reached fetters are left alone.
void DungeonBattlePrepareSystem::ClearData() {
    subscriptions_.Clear();
}

// Returns true only if this call is still the latest one when the mode has finished loading.
Vell::Task<bool> DungeonBattlePrepareSystem::InitData(IDungeonBattleSystem* dungeonBattleSystem,
                                                      IBaseBattleSystem* baseBattleSystem) {
    // Suppose one call takes number 1 and waits, and a second takes number 2. When the first
    // resumes it finds 2 in the member, returns false and leaves the fetters to the second. The
    // local copy is needed because the member can change during the wait.
    const unsigned preparation = ++preparation_;
    DungeonBattleSystem = dungeonBattleSystem;
    BaseBattleSystem = baseBattleSystem;
    activeFetter.clear();
    if (dungeonBattleSystem == nullptr) {
        Vell::Log::Error("dungeon preparation without a battle mode");
        co_return false;
    }
    co_await dungeonBattleSystem->InitData();
    if (preparation != preparation_) co_return false;
    // The restored selection's fetters are already reached: only new ones are announced.
    if (model_) CheckAndAddFetter(model_->Cheats());
    co_return true;
}

int DungeonBattlePrepareSystem::GetFetterNum(const std::vector<BattleCheats>& cheats, int partId) {
    return System::BattleSystemBase::GetFetterNum(cheats, partId);
}

// Returns the levels reached now but not at the previous call, as pairs of row id and index into
// FettersNum, and remembers the present set. With thresholds 2, 4 and 6 for row 7 and a count of
// 4, the keys are 7_2 and 7_4; if 7_2 was already active, only the pair (7, 1) comes back.
std::vector<std::pair<int, int>> DungeonBattlePrepareSystem::CheckAndAddFetter(
    const std::vector<BattleCheats>& cheats) {
    std::set<std::string> reached;
    std::vector<std::pair<int, int>> out;
    const auto* fetters = Tables().CheatsFetter();
    if (fetters != nullptr)
        for (const cfg::Cheatsment::CheatsFetterCfg* row : fetters->DataList()) {
            const int n = GetFetterNum(cheats, row->Id);
            for (std::size_t i = 0; i < row->FettersNum.size(); ++i) {
                if (n < row->FettersNum[i]) continue;
                std::string key = fmt::format("{0}_{1}", row->Id, row->FettersNum[i]);
                // A threshold listed twice in a row is counted and announced once.
                if (reached.contains(key)) continue;
                if (!activeFetter.contains(key)) out.emplace_back(row->Id, static_cast<int>(i));
                reached.insert(std::move(key));
            }
        }
    // The old set is replaced and not extended, so a level that has been lost is forgotten and
    // counts as new when reached again.
    activeFetter = std::move(reached);
    return out;
}

// Expects the pairs CheckAndAddFetter returns, where the second number is an index and not the
// threshold itself.
void DungeonBattlePrepareSystem::ShowAddCheatsToast(const std::vector<std::pair<int, int>>& list) {
    const auto* fetters = Tables().CheatsFetter();
    std::vector<std::string> lines;
    for (const auto& [id, i] : list) {
        const cfg::Cheatsment::CheatsFetterCfg* row = fetters ? fetters->GetOrDefault(id) : nullptr;
        // Skips pairs that no longer match a row or one of its thresholds; a missing description,
        // by contrast, still gives a line, just without the text.
        if (row == nullptr || i < 0 || static_cast<std::size_t>(i) >= row->FettersNum.size()) continue;
        const auto at = static_cast<std::size_t>(i);
        const std::string desc =
            at < row->FetterSkillDescs.size() ? std::string(row->FetterSkillDescs[at]) : "";
        lines.push_back(fmt::format("<color=#38F950>{0}({1})：</color>{2}", std::string(row->Name),
                                    row->FettersNum[at], desc));
    }
    if (!lines.empty()) StaticHelper::ShowToastDelayOneByOne(lines, 0.6f);
}

// Has names for two attribute types; any other type gives an empty string.
std::string DungeonBattlePrepareSystem::GetAttrName(int type) {
    if (type == static_cast<int>(cfg::Role::AttrType::AttackP)) return "攻击力";
    if (type == static_cast<int>(cfg::Role::AttrType::HPP)) return "血量上限";
    return {};
}

void DungeonBattlePrepareSystem::OnDungeonPrepareBattlCheats(const DungeonPrepareBattlCheatsEvent& e) {
    if (model_ == nullptr || e.Cheats.cfg == nullptr) return;
    const std::int32_t cost = e.Cheats.cfg->DungeonCostPoint;
    // A cheat may use up the last points: with 3 left, a cost of 3 passes and leaves 0, while a
    // cost of 4 is refused.
    if (model_->CheatsPoint < cost) {
        StaticHelper::ShowToast("心法点数不足！");
        return;
    }
    model_->CheatsPoint -= cost;
    model_->Cheats().push_back(e.Cheats);
    // The cheat has to be in the list by now, or the fetter level it completes would not be
    // counted.
    ShowAddCheatsToast(CheckAndAddFetter(model_->Cheats()));
    // Sent last, so that listeners find the points, the list and the fetters already updated.
    SendEvent(DungeonPrepareBattlCheatsChangeEvent{});
}

void DungeonBattlePrepareSystem::OnDungeonPrepareUnBattlCheats(const DungeonPrepareUnBattlCheatsEvent& e) {
    if (model_ == nullptr || e.Cheats.cfg == nullptr) return;
    std::vector<BattleCheats>& chosen = model_->Cheats();
    const auto it = std::find_if(chosen.begin(), chosen.end(),
                                 [&](const BattleCheats& c) { return c.id == e.Cheats.id; });
    // A repeated take-out would hand the cost back twice.
    if (it == chosen.end()) {
        Vell::Log::Warning(fmt::format("cheat {} taken out but not chosen", e.Cheats.id));
        return;
    }
    // Removes one entry only, and the iterator is invalid afterwards; the cost and the name below
    // are therefore read from the event.
    chosen.erase(it);
    model_->CheatsPoint += e.Cheats.cfg->DungeonCostPoint;
    // Only to forget the levels lost: a level reached again is announced again.
    CheckAndAddFetter(chosen);
    const std::string name = e.Cheats.cfg->ItemID_Ref ? std::string(e.Cheats.cfg->ItemID_Ref->Name) : "";
    StaticHelper::ShowToast(name + "心法下阵成功");
    SendEvent(DungeonPrepareBattlCheatsChangeEvent{});
}

// Finds the slot to write first and refuses with a toast when there is none. Points and slot
// change only after all checks have passed, so a refusal leaves the model untouched.
void DungeonBattlePrepareSystem::OnDungeonPrepareBattlSkill(const DungeonPrepareBattlSkillEvent& e) {
    if (model_ == nullptr || e.SkillInfo.Cfg == nullptr) return;
    const BattleSkillInfo& s = e.SkillInfo;
    const SkillRow& row = *s.Cfg;
    BattleHeroSkills& slots = model_->BattleHeroSkills();
    const auto& row1 = slots.CommonSkill1();

    // Each learning step costs one star, whatever the skill or level.
    if (model_->SkillStar < 1) {
        StaticHelper::ShowToast("技能点数不足！");
        return;
    }
    // Once the super skill of a family sits in row 1, neither it nor its base skill can be learned
    // further.
    if (row.SkillPosition == 1 && SuperSlotOf(row1, row.SupperSkill) != nullptr) {
        StaticHelper::ShowToast("技能已满级！");
        return;
    }
    BattleSkillInfo* target = nullptr;
    if (IsSuperSkill(s.Id)) {
        const bool held =
            std::any_of(row1.begin(), row1.end(), [&](const BattleSkillInfo* x) { return x->Id == s.Id; });
        // A super skill takes no slot of its own: it replaces the first row 1 skill of its family,
        // so without such a skill it cannot be learned.
        const auto family = std::find_if(row1.begin(), row1.end(), [&](const BattleSkillInfo* x) {
            return x->Cfg && x->Cfg->SupperSkill == row.SupperSkill;
        });
        if (held || family == row1.end()) {
            StaticHelper::ShowToast("技能数量已满！");
            return;
        }
        target = *family;
    } else if (row.SkillType != 0) {
        target = slots.HeroSkill();
        if (target == nullptr) return;
        // The exclusive skill is refused from level 4 on, so a slot at level 3 can still take one
        // more step.
        if (target->Level > 3) {
            StaticHelper::ShowToast("技能已满级！");
            return;
        }
    } else {
        const auto& list = row.SkillPosition == 1 ? row1 : slots.CommonSkill2();
        // A slot that already holds the skill's group wins over a free one, so that an upgrade
        // replaces the lower level instead of taking a second slot.
        const auto same = std::find_if(list.begin(), list.end(),
                                       [&](const BattleSkillInfo* x) { return x->GroupId == s.GroupId; });
        const auto empty =
            std::find_if(list.begin(), list.end(), [](const BattleSkillInfo* x) { return x->Id < 1; });
        target = same != list.end() ? *same : empty != list.end() ? *empty : nullptr;
        if (target == nullptr) {
            StaticHelper::ShowToast("技能数量已满！");
            return;
        }
        // Common skills stop at level 3. A free slot has level 0 after being emptied and passes
        // this test.
        if (target->Level > 2) {
            StaticHelper::ShowToast("技能已满级！");
            return;
        }
    }
    model_->SkillStar -= 1;
    Take(*target, s);
    SendEvent(ArtifactDungeonPrepareBattlSkillChangeEvent{});
}

// Puts the level 3 base skill back into the super skill's slot and returns the one star that
// learning it cost. Returns false, with nothing changed, when the family has no super skill in row
// 1 or no base skill is found. The caller must have checked model_ and sends the change event
// itself.
bool DungeonBattlePrepareSystem::RevertSuperSkill(int family) {
    BattleSkillInfo* slot = SuperSlotOf(model_->BattleHeroSkills().CommonSkill1(), family);
    if (slot == nullptr) return false;
    const auto base =
        std::find_if(model_->OwnSkills.begin(), model_->OwnSkills.end(), [&](const BattleSkillInfo& o) {
            return o.Cfg && o.Cfg->SkillType == 0 && o.Cfg->SkillPosition == 1 &&
                   o.Cfg->SupperSkill == family && o.Level == 3;
        });
    // Without its base skill the slot would hold nothing the tables know.
    if (base == model_->OwnSkills.end()) {
        Vell::Log::Warning(fmt::format("no level-3 base skill for super skill family {}", family));
        return false;
    }
    Take(*slot, *base);
    model_->SkillStar += 1;
    return true;
}

// Takes a skill one step back and returns one star: from level 2 up the slot gets the next lower
// level, and a common skill at level 1 leaves it empty.
void DungeonBattlePrepareSystem::DungeonPrepareUnBattlSkill(const DungeonPrepareUnBattlSkillEvent& e) {
    if (model_ == nullptr || e.SkillInfo.Cfg == nullptr) return;
    const BattleSkillInfo& s = e.SkillInfo;
    const SkillRow& row = *s.Cfg;
    BattleHeroSkills& slots = model_->BattleHeroSkills();

    // A super skill has no lower level to look up by group, so it goes back to its base skill
    // instead.
    if (IsSuperSkill(s.Id)) {
        if (RevertSuperSkill(row.SupperSkill)) SendEvent(ArtifactDungeonPrepareBattlSkillChangeEvent{});
        return;
    }
    const bool exclusive = row.SkillType != 0;
    BattleSkillInfo* slot = nullptr;
    if (exclusive) {
        slot = slots.HeroSkill();
    } else {
        const auto& list = row.SkillPosition == 1 ? slots.CommonSkill1() : slots.CommonSkill2();
        // Searches by the exact id and not the group, so a request naming a level the slot no
        // longer holds finds nothing and returns no star.
        const auto it =
            std::find_if(list.begin(), list.end(), [&](const BattleSkillInfo* x) { return x->Id == s.Id; });
        if (it != list.end()) slot = *it;
    }
    if (slot == nullptr) {
        Vell::Log::Warning(fmt::format("skill {} taken back but in no slot", s.Id));
        return;
    }
    // Refused before anything changes.
    if (s.Level < 2 && exclusive) {
        StaticHelper::ShowToast("专属技能不能卸下！");
        return;
    }
    const BattleSkillInfo* lower = nullptr;
    if (s.Level >= 2) {
        const auto it = std::find_if(
            model_->OwnSkills.begin(), model_->OwnSkills.end(),
            [&](const BattleSkillInfo& o) { return o.GroupId == s.GroupId && o.Level == s.Level - 1; });
        if (it == model_->OwnSkills.end()) {
            Vell::Log::Warning(fmt::format("no level {} of skill group {}", s.Level - 1, s.GroupId));
            return;
        }
        // Points into OwnSkills, which stays valid because the steps below write to slots and
        // never resize that list.
        lower = &*it;
    }
    // Losing a part of a super skill's family takes the super skill back to its base first.
    if (row.SupperSkill > 0) RevertSuperSkill(row.SupperSkill);
    if (lower != nullptr)
        Take(*slot, *lower);
    else
        Empty(*slot);
    model_->SkillStar += 1;
    SendEvent(ArtifactDungeonPrepareBattlSkillChangeEvent{});
}

void InitDungeonPrepareCommand::OnExecute() {
    auto* system = GetSystem<DungeonBattlePrepareSystem>();
    if (system == nullptr) {
        Vell::Log::Error("no dungeon preparation system");
        return;
    }
    // Execute returns while the preparation may still be running, so code that needs the filled
    // model belongs in CallBack, which runs only if the preparation succeeds and is not overtaken.
    RunPreparation(system, DungeonBattleSystem, BaseBattleSystem, CallBack).Forget();
}

}  // namespace App::Runtime::BattleModes
