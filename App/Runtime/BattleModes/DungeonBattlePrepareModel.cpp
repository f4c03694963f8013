/*
 * Rebuilds a stored pre-battle selection from plain ids: each id is looked up in the design
 * tables, placed into the chosen cheats or a skill slot, and its cost taken from the mode's
 * budget. RestoreCheats and RestoreSkills work independently, one on cheat points and the other on
 * skill stars. ChosenCheatIds and ChosenSkillIds go the other way and turn the current choice back
 * into ids. The two free functions at the end supply the owned cheats and the bonus function that
 * RestoreCheats takes as input.
 */
#include "App/Runtime/BattleModes/DungeonBattlePrepareModel.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/BattleModes/BaseBattleSystem.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::BattleModes {
namespace {

const cfg::Tables& Tables() {
    return System::BattleSystemBase::Tables();
}

// Budgets and costs come from the tables and replies: their sums saturate.
std::int32_t Clamp32(std::int64_t v) {
    // A sum of 3,000,000,000 becomes 2,147,483,647 here instead of wrapping to a negative number
    // in the cast.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Returns a view and copies nothing, so the caller's list must outlive the result. A list of 1200
// ids keeps its first 1000 and logs a warning; a list of exactly 1000 passes untouched.
std::span<const std::int32_t> Bounded(std::span<const std::int32_t> stored, const char* what) {
    if (stored.size() <= DungeonBattlePrepareModel::kMaxStoredPicks) return stored;
    Vell::Log::Warning(fmt::format("stored {} list of {} entries cut to {}", what, stored.size(),
                                   DungeonBattlePrepareModel::kMaxStoredPicks));
    return stored.first(DungeonBattlePrepareModel::kMaxStoredPicks);
}

// A skill is super when the rule table has a row under its id. Without that table no skill counts
// as super.
bool IsSuperSkill(int id) {
    const auto* rules = Tables().FFSupperSkillRule();
    return rules && rules->GetOrDefault(id) != nullptr;
}

// Cfg points into the loaded table and is not owned, so the slot is valid only as long as the
// table's rows are.
void Fill(BattleSkillInfo& slot, const cfg::Combat::FFHeroSkillsCfg& row) {
    slot.Id = row.ID;
    slot.GroupId = row.GroupId;
    slot.Cfg = &row;
    slot.Level = row.Level;
}

// An id below 1 marks a free slot. Null means the row is full.
BattleSkillInfo* FirstEmpty(const std::vector<BattleSkillInfo*>& slots) {
    for (BattleSkillInfo* s : slots)
        if (s->Id < 1) return s;
    return nullptr;
}

}  // namespace

void DungeonBattlePrepareModel::ResetData() {
    BaseBattleModel::ResetData();
    OwnCheats.clear();
    OwnSkills.clear();
    Enhances.clear();
    CheatsPoint = 0;
    MaxCheatsPoint = 0;
    SkillStar = 0;
    MaxSkillStar = 0;
}

// OwnCheats is appended to and not cleared here; ResetData is what empties it. The value function
// is called for each owned cheat with a table row, so it must not be empty.
void DungeonBattlePrepareModel::RestoreCheats(std::span<const IBattleGrowth::CheatsInfoData> owned,
                                              const CheatValue& value, std::int32_t star,
                                              std::span<const std::int32_t> stored, std::int32_t budget) {
    const auto* table = Tables().Cheats();
    const auto* qualities = Tables().CheatsQuality();
    for (const IBattleGrowth::CheatsInfoData& o : owned) {
        const cfg::Cheatsment::CheatsCfg* row = table ? table->GetOrDefault(o.Id) : nullptr;
        if (row == nullptr) continue;
        const cfg::Cheatsment::CheatsQualityCfg* quality =
            row->ItemID_Ref && qualities ? qualities->GetOrDefault(row->ItemID_Ref->Quality) : nullptr;
        BattleCheats& c = OwnCheats.emplace_back();
        c.id = row->ID;
        c.level = o.Level;
        c.star = star;
        c.num = 0;
        // The first star-rise cost of the item's quality serves as the maximum; it is 0 when the
        // item, its quality row or the cost list is missing.
        c.max = quality && !quality->StarRiseCost.empty() ? quality->StarRiseCost[0] : 0;
        c.cfg = row;
        c.value = Vell::FP::FromDouble(value(row->ID, o.Level, star));
    }
    std::int64_t spent = 0;
    for (std::int32_t id : Bounded(stored, "cheats")) {
        if (table == nullptr || table->GetOrDefault(id) == nullptr) continue;
        const auto it = std::find_if(OwnCheats.begin(), OwnCheats.end(),
                                     [id](const BattleCheats& c) { return c.id == id; });
        if (it == OwnCheats.end()) continue;
        // The chosen entry is a copy of the owned one, so it already has its level, star and bonus
        // value, and later edits to one do not reach the other.
        Cheats().push_back(*it);
        spent += it->cfg->DungeonCostPoint;
    }
    MaxCheatsPoint = budget;
    // An old selection may cost more than today's budget: it is kept whole.
    CheatsPoint = Clamp32(std::int64_t{budget} - spent);
}

// Works in two passes over the known rows, first for the exclusive skill's level and then for the
// common skills. The slots should be empty beforehand, since only free ones are filled.
int DungeonBattlePrepareModel::RestoreSkills(std::span<const std::int32_t> stored, std::int32_t budget) {
    const auto* table = Tables().FFHeroSkills();
    std::vector<const cfg::Combat::FFHeroSkillsCfg*> rows;
    for (std::int32_t id : Bounded(stored, "skills"))
        if (const auto* row = table ? table->GetOrDefault(id) : nullptr) rows.push_back(row);

    int exclusiveLevel = 1;
    // Only the first row of type 1 counts; further ones neither raise the level nor cost anything.
    for (const auto* row : rows)
        if (row->SkillType == 1) {
            exclusiveLevel = row->Level;
            break;
        }
    // Level 1 of the exclusive skill is free, so level 3 costs 2 stars.
    std::int64_t spent = std::max(0, exclusiveLevel - 1);

    BattleModes::BattleHeroSkills& slots = BattleHeroSkills();
    for (const auto* row : rows) {
        if (row->SkillType != 0 || (row->SkillPosition != 1 && row->SkillPosition != 2)) continue;
        // Skills take the free slots of their row in stored order.
        BattleSkillInfo* slot =
            FirstEmpty(row->SkillPosition == 1 ? slots.CommonSkill1() : slots.CommonSkill2());
        // A full row takes no more and costs no more.
        if (slot == nullptr) continue;
        Fill(*slot, *row);
        // A super skill stands for its base skill at level 3 plus one learning step.
        spent += row->SkillPosition == 1 && IsSuperSkill(row->ID) ? 4 : row->Level;
    }
    MaxSkillStar = budget;
    // An exclusive skill at level 2, a super skill and a common skill at level 2 cost 1 + 4 + 2 =
    // 7, which leaves 3 of a budget of 10.
    SkillStar = Clamp32(std::int64_t{budget} - spent);

    OwnSkills.clear();
    if (table != nullptr)
        for (const cfg::Combat::FFHeroSkillsCfg* row : table->DataList()) {
            BattleSkillInfo& s = OwnSkills.emplace_back();
            Fill(s, *row);
        }
    return exclusiveLevel;
}

std::vector<int> DungeonBattlePrepareModel::ChosenCheatIds() const {
    std::vector<int> out;
    out.reserve(Cheats().size());
    for (const BattleCheats& c : Cheats()) out.push_back(c.id);
    return out;
}

// The list has one entry for each slot, filled or not, with the exclusive skill first; a missing
// exclusive slot is written as 0.
std::vector<int> DungeonBattlePrepareModel::ChosenSkillIds() {
    BattleModes::BattleHeroSkills& slots = BattleHeroSkills();
    std::vector<int> out;
    out.push_back(slots.HeroSkill() ? slots.HeroSkill()->Id : 0);
    for (const BattleSkillInfo* s : slots.CommonSkill1()) out.push_back(s->Id);
    for (const BattleSkillInfo* s : slots.CommonSkill2()) out.push_back(s->Id);
    return out;
}

// This is a coroutine that holds a pointer and a reference, so both objects must stay alive until
// the task has finished.
Vell::Task<std::vector<IBattleGrowth::CheatsInfoData>> OwnedBattleCheats(
    const Common::ICheatsBattleQueries* cheatsSystem, IBattleGrowth& growth) {
    if (cheatsSystem == nullptr) co_return co_await growth.GetBattleCheats();
    std::vector<IBattleGrowth::CheatsInfoData> owned;
    for (const Common::BattleCheatState& b : co_await cheatsSystem->GetBattleCheats())
        owned.push_back({b.Id, b.Level});
    co_return owned;
}

// The returned function captures its source by pointer or reference and must not be kept longer
// than that source lives.
DungeonBattlePrepareModel::CheatValue CheatValueOf(const Common::ICheatsBattleQueries* cheatsSystem,
                                                   const IBattleGrowth& growth) {
    if (cheatsSystem != nullptr)
        return [cheatsSystem](int id, int level, int star) {
            return static_cast<double>(cheatsSystem->GetCheatsFinalAttr(id, level, star));
        };
    return [&growth](int id, int level, int star) { return growth.GetCheatsFinalAttr(id, level, star); };
}

}  // namespace App::Runtime::BattleModes
