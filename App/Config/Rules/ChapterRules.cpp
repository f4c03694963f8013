/*
 * Answers questions about chapter progress: the current chapter, elite spawns, idle gold,
 * milestones, equipment steps, quick battles and the skills offered in battle. Many answers rest
 * on table order, with the first and last rows taken as the lowest and highest. Pointers in the
 * results refer to config data owned elsewhere. Most functions only compute a value, while
 * PlaceStartSkills and ApplyPresetSkill edit the caller's containers.
 */
#include "App/Config/Rules/ChapterRules.h"

#include <algorithm>
#include <cmath>

#include "App/Config/Rules/FundRules.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/Convert.h"

namespace cfg::Rules {

std::int32_t MaxChapter(const Chapter::Chapters& table) {
    return table.DataList().empty() ? 0 : table.DataList().back()->ID;
}

// Passing 4 of 10 chapters gives 5, and passing all 10 stays at 10 instead of naming a chapter
// that does not exist.
std::int32_t PassingChapter(const Chapter::Chapters& table, std::int32_t passHighest) {
    return std::min(passHighest + 1, MaxChapter(table));
}

std::int64_t ChallengeTimeMs(float challengeTime) {
    // Rounding removes the error of the float input: 0.1 seconds is stored slightly above 0.1 but
    // still gives 100 ms.
    const double ms = std::round(static_cast<double>(challengeTime) * 1000.0);
    return Vell::Lang::Convert::CastToInt64(ms);
}

std::int32_t ChapterProgress(const Chapter::ChaptersCfg* row, std::optional<std::int32_t> bestSeconds) {
    if (row == nullptr || !bestSeconds) return 0;
    // A time past the 32-bit range, or not a number, caps nothing: the cast's
    // INT32_MIN would read as a progress below zero.
    if (!(static_cast<double>(row->ChallengeTime) < 2147483648.0)) return *bestSeconds;
    // Progress is capped at the chapter's length: a best time of 750 in a 600-second chapter
    // counts as 600.
    return std::min(*bestSeconds, Vell::Lang::Convert::CastToInt32(row->ChallengeTime));
}

// Matches on both monster and time, since the id alone could not tell two spawns of the same
// monster apart. Returns null after the last elite or for an unlisted spawn.
const MonsterTimePair* FollowingElite(std::span<const MonsterTimePair> elites, const MonsterTimePair& spawned) {
    for (std::size_t i = 0; i < elites.size(); ++i)
        if (elites[i].MonsterId == spawned.MonsterId && elites[i].Time == spawned.Time)
            return i + 1 < elites.size() ? &elites[i + 1] : nullptr;
    return nullptr;
}

// Returns the first match in list order, which is the earliest only if the list ascends by time.
// For times 30, 60 and 90, second 60 still finds the elite at 60.
const MonsterTimePair* FirstEliteFrom(std::span<const MonsterTimePair> elites, std::int32_t seconds) {
    for (const MonsterTimePair& p : elites)
        if (p.Time >= seconds) return &p;
    return nullptr;
}

std::int64_t IdleGoldBase(const Chapter::ChapterReward& table, std::int32_t passHighest,
                          std::int32_t goldItemId) {
    const Chapter::ChapterRewardCfg* row = table.GetOrDefault(passHighest);
    if (row == nullptr) return 0;
    for (const Chapter::ChapterSimpleReward& r : row->HangUpSimpleReward)
        if (r.Item.Id == goldItemId) return r.Item.Num;
    return 0;
}

std::vector<Milestone> ChapterMilestones(const Chapter::ChapterRewardCfg& row, std::int32_t bestProgress,
                                         std::int32_t passHighest, std::int64_t receivedMask) {
    std::vector<Milestone> out;
    const auto& list = row.FirstProcessReward;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Milestone m;
        m.Index = static_cast<std::int32_t>(i);
        m.Process = list[i].Process;
        // The last milestone also requires the chapter to be passed. With steps 60, 120 and 180
        // and a best of 180 in an unpassed chapter, only the first two are reachable.
        m.Reachable = bestProgress >= m.Process && (i + 1 < list.size() || passHighest >= row.ID);
        // Received comes from the mask alone and does not depend on Reachable, so callers need to
        // look at both.
        m.Received = MaskBit(receivedMask, m.Index);
        out.push_back(m);
    }
    return out;
}

// When the highest passed chapter has no row, as before the first pass if the table has no chapter
// 0, the first row's step is used.
std::int32_t EquipStepOf(const Chapter::Chapters& table, std::int32_t passHighest) {
    if (const Chapter::ChaptersCfg* row = table.GetOrDefault(passHighest)) return row->EquipStep;
    return table.DataList().empty() ? 0 : table.DataList().front()->EquipStep;
}

std::vector<std::int32_t> DecomposeStepFilter(std::int32_t equipStep) {
    std::vector<std::int32_t> out;
    // Covers the current step and the one below: step 5 gives 4 and 5, while step 1 gives only 1.
    for (std::int32_t s = equipStep <= 1 ? equipStep : equipStep - 1; s <= equipStep; ++s) out.push_back(s);
    return out;
}

std::int64_t GemEssenceValue(std::int64_t num, std::int64_t buyGemEssenceGetNum) {
    // The division keeps its fraction until the final conversion, so 150 at a rate of 10 gives 15,
    // where whole division would give 10. Single precision holds whole numbers exactly only up to
    // 16,777,216.
    return Vell::Lang::Convert::CastToInt64(static_cast<float>(num) / 100.0f *
                                            static_cast<float>(buyGemEssenceGetNum));
}

// Full minutes less two: 600 seconds give 8. Short runs give zero or less, which callers compare
// with the first row's Minute.
std::int32_t QuickBattleMinutes(std::int32_t progressSeconds) {
    return progressSeconds / 60 - 2;
}

QuickBattlePlan PlanQuickBattle(const QuickBattleData& table, std::int32_t progressSeconds) {
    QuickBattlePlan plan;
    const auto& rows = table.DataList();
    const std::int32_t m = QuickBattleMinutes(progressSeconds);
    if (rows.empty() || m < rows.front()->Minute) return plan;
    // Long runs fall back to the last row: with rows from 5 to 15, 20 minutes use row 15 and 4
    // minutes get no offer.
    const std::int32_t minute = std::min(m, rows.back()->Minute);
    const QuickBattleDataCfg* row = table.GetOrDefault(minute);
    // The lookup needs an exact minute, so a gap between rows leaves the plan not offered.
    if (row == nullptr) return plan;
    plan.Offered = true;
    plan.Minute = minute;
    plan.Level = row->Level;
    return plan;
}

// Tests only the lower bound, without looking up the row for the minute as PlanQuickBattle does.
bool QuickBattleOffered(const QuickBattleData& table, std::int32_t progressSeconds) {
    const auto& rows = table.DataList();
    return !rows.empty() && QuickBattleMinutes(progressSeconds) >= rows.front()->Minute;
}

void PlaceStartSkills(const ChapterCommonSkillLimitCfg* row, SkillSlots& first, SkillSlots& second) {
    if (row == nullptr) return;
    for (const Combat::FFHeroSkillsCfg* s : row->BattleSkillDatas_Ref) {
        if (s == nullptr) continue;
        SkillSlots* slots = s->SkillPosition == 1 ? &first : s->SkillPosition == 2 ? &second : nullptr;
        if (slots == nullptr) continue;
        // Takes the first free slot and stops, so occupied slots are kept and skills beyond the
        // last free slot are dropped.
        for (auto& slot : *slots)
            if (slot == nullptr) {
                slot = s;
                break;
            }
    }
}

std::vector<SkillOffer> SkillOfferPool(std::span<const Combat::FFHeroSkillsCfg* const> candidates,
                                       const ChapterCommonSkillLimitCfg* row, bool mainChapter,
                                       bool firstOffer) {
    std::vector<SkillOffer> pool;
    for (const Combat::FFHeroSkillsCfg* c : candidates)
        if (c != nullptr) pool.push_back({c, 0.1});
    if (mainChapter && row != nullptr)
        for (const std::int32_t id : row->EnhanceShopSkilRatiolD) {
            auto it = std::find_if(pool.begin(), pool.end(),
                                   [&](const SkillOffer& o) { return o.Skill->ID == id; });
            // Each listing multiplies the weight by ten: an id listed once goes from 0.1 to 1, and
            // one listed twice to 10. Ids outside the pool are ignored.
            if (it != pool.end()) it->Weight *= 10;
        }
    // The size is tested before filtering, so a pool of three stays whole, while a pool of four or
    // more may shrink to fewer entries or none.
    if (firstOffer && pool.size() >= 4)
        std::erase_if(
            pool, [](const SkillOffer& o) { return o.Skill->SkillType != 0 || o.Skill->SkillPosition != 1; });
    return pool;
}

void ApplyPresetSkill(std::vector<std::int32_t>& offered, std::int32_t preset) {
    if (preset <= 0) return;
    // A preset already on offer changes nothing, which avoids showing it twice.
    if (std::find(offered.begin(), offered.end(), preset) != offered.end()) return;
    // Overwrites the second entry and keeps the count: 7, 8, 9 with preset 5 becomes 7, 5, 9. With
    // fewer than two entries the preset is added at the end.
    if (offered.size() >= 2)
        offered[1] = preset;
    else
        offered.push_back(preset);
}

}  // namespace cfg::Rules
