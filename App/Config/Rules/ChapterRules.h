#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"

namespace cfg::Rules {

// The ID of the last row in file order; 0 for an empty table.
std::int32_t MaxChapter(const Chapter::Chapters& table);
// min(PassHighestChapter + 1, MaxChapter).
std::int32_t PassingChapter(const Chapter::Chapters& table, std::int32_t passHighest);
// The battle's cheat maximum before its traits apply.
inline std::int32_t BattleCheatsMax(std::int32_t chapterLimit, std::int32_t privilegeLimit) {
    return chapterLimit > privilegeLimit ? chapterLimit : privilegeLimit;
}
// ChallengeTime seconds as battle milliseconds, rounded to the nearest
// millisecond so that 90.5 is 90500 and a float's tail is not cut.
std::int64_t ChallengeTimeMs(float challengeTime);
// The recorded progress in whole seconds, capped at ChallengeTime
// truncated (no cap for a time past the 32-bit range or not a number); 0
// without a record or a row.
std::int32_t ChapterProgress(const Chapter::ChaptersCfg* row, std::optional<std::int32_t> bestSeconds);

// The timed elites of a chapter or elite chapter battle, in list order: the
// pair after the first one equal to `spawned`, or none when that is the last
// or not listed.
const MonsterTimePair* FollowingElite(std::span<const MonsterTimePair> elites, const MonsterTimePair& spawned);
// A quick battle's first elite: the first pair whose Time is at least `seconds`.
const MonsterTimePair* FirstEliteFrom(std::span<const MonsterTimePair> elites, std::int32_t seconds);

// The base idle gold per minute: the Num of the first gold entry of the row
// of PassHighestChapter; 0 without a row or a gold entry.
std::int64_t IdleGoldBase(const Chapter::ChapterReward& table, std::int32_t passHighest,
                          std::int32_t goldItemId);

struct Milestone {
    std::int32_t Index = 0;
    std::int32_t Process = 0;
    bool Reachable = false;
    bool Received = false;
};
// A chapter's milestones: reachable at Process seconds of progress, the last
// also needing the chapter passed; received by bit Index of the mask (an
// index past 31 reads as not received).
std::vector<Milestone> ChapterMilestones(const Chapter::ChapterRewardCfg& row, std::int32_t bestProgress,
                                         std::int32_t passHighest, std::int64_t receivedMask);

// The equipment step: EquipStep of the row of PassHighestChapter; before the
// first chapter is passed (or for a chapter without a row) the first row's.
std::int32_t EquipStepOf(const Chapter::Chapters& table, std::int32_t passHighest);
// The bulk-decomposition filter's steps, from EquipStep - 1 (from EquipStep
// when it is 1 or less) to EquipStep.
std::vector<std::int32_t> DecomposeStepFilter(std::int32_t equipStep);
// An item of kind GemEssence: Num / 100 x BuyGemEssenceGetNum, float product
// truncated.
std::int64_t GemEssenceValue(std::int64_t num, std::int64_t buyGemEssenceGetNum);

// Quick battles: m = p / 60 - 2 from the capped progress p in seconds.
std::int32_t QuickBattleMinutes(std::int32_t progressSeconds);
struct QuickBattlePlan {
    bool Offered = false;
    std::int32_t Minute = 0;  // the minutes actually skipped, as the alert shows them
    std::int32_t Level = 0;   // the hero's in-battle level after the skip
    std::int64_t SkipMs() const { return std::int64_t{Minute} * 60000; }
    // Free refreshes gained: BattleRefreshCheatsAndSkillNum x (Level - 1).
    std::int32_t ExtraRefreshes(std::int32_t perLevel) const { return perLevel * (Level - 1); }
};
// The entry's skip: once m reaches the first row's Minute, the row keyed by
// min(m, last Minute); none found skips nothing.
QuickBattlePlan PlanQuickBattle(const QuickBattleData& table, std::int32_t progressSeconds);
// The offer: m reaches the first row's Minute, whether or not a row is keyed
// by it (a gap in the table offers a challenge that then starts unchanged).
bool QuickBattleOffered(const QuickBattleData& table, std::int32_t progressSeconds);

// Start skills: each row of BattleSkillDatas_Ref into the first empty slot of
// the first list (SkillPosition 1) or the second (2); other rows are skipped.
using SkillSlots = std::array<const Combat::FFHeroSkillsCfg*, 3>;
void PlaceStartSkills(const ChapterCommonSkillLimitCfg* row, SkillSlots& first, SkillSlots& second);

struct SkillOffer {
    const Combat::FFHeroSkillsCfg* Skill = nullptr;
    double Weight = 0.1;
};
// The weighted candidates of one skill-shop refresh: 0.1 each, x 10 for each
// listing in EnhanceShopSkilRatiolD of a main-line chapter; the first offer
// draws only SkillType 0, SkillPosition 1 candidates when there are 4 or
// more.
std::vector<SkillOffer> SkillOfferPool(std::span<const Combat::FFHeroSkillsCfg* const> candidates,
                                       const ChapterCommonSkillLimitCfg* row, bool mainChapter,
                                       bool firstOffer);
// The first offer's preset replaces the second id when the draw lacks it;
// a draw of fewer than two takes it as one more.
void ApplyPresetSkill(std::vector<std::int32_t>& offered, std::int32_t preset);

}  // namespace cfg::Rules
