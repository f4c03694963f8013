/*
 * Turns what a served request did into steps on task counters, and says how one step moves one
 * counter. StepsOf translates an event into condition kinds, while ReachedLevels builds the same
 * sort of steps from stored records. Concerns then matches a step to a single condition, and
 * Advance works out the counter's next value. CountDeeds in the header gathers the steps of all
 * events of a call before it loads any task state.
 */
#include "tools/playserver/Services/DeedSteps.h"

#include <algorithm>
#include <limits>

#include "tools/playserver/Records.h"

namespace PlayServer::Services {

void StepsOf(const Event& e, std::vector<Step>& out) {
    namespace T = cfg::Task;
    // Add steps leave subject at 0; Concerns reads it for one kind only, and that kind is moved by
    // Reach.
    const auto add = [&](std::int32_t kind) { out.push_back({kind, Move::Add, e.value}); };
    const auto reach = [&](std::int32_t kind) { out.push_back({kind, Move::Reach, e.value, e.subject}); };
    // A deed without a case adds no step, and a call whose events yield none ends in CountDeeds
    // before any load or save.
    switch (e.deed) {
        // A challenge moves its own counter and the one it shares with sweeps: an event of value 3
        // adds 3 to both.
        case Deed::ChapterChallenged:
            add(T::ChallengeCustoms::kTypeId);
            add(T::BattleAndSweep::kTypeId);
            break;
        case Deed::ChapterSwept:
            add(T::SweepCustoms::kTypeId);
            add(T::BattleAndSweep::kTypeId);
            break;
        case Deed::IdleRewardClaimed:
            add(T::ReceiveGJGain::kTypeId);
            break;
        case Deed::EliteChapterChallenged:
            add(T::ChallengeEliteChapter::kTypeId);
            break;
        case Deed::ChapterPassed:
            reach(T::PassChapter::kTypeId);
            break;
        case Deed::EliteChapterPassed:
            reach(T::PassEliteChapterLevel::kTypeId);
            break;
        case Deed::ArenaChallenged:
            add(T::ChallengeArena::kTypeId);
            break;
        case Deed::ArenaWon:
            add(T::ChallengeArenaWin::kTypeId);
            break;
        case Deed::ArenaRevenged:
            add(T::ArenaRevenge::kTypeId);
            break;
        case Deed::ArenaScored:
            reach(T::ArenaArriveTargetScore::kTypeId);
            break;
        case Deed::ArenaTokensBought:
            add(T::BuyArenaChallengeToken::kTypeId);
            break;
        case Deed::ArtifactDungeonChallenged:
            add(T::ArtifactDungeonChallengeCount::kTypeId);
            break;
        // The subject matters here: ArtifactResult raises this deed with the difficulty as value
        // and the dungeon's id as subject.
        case Deed::ArtifactDungeonPassed:
            reach(T::PassDungeonDiff::kTypeId);
            break;
        case Deed::GodWarChallenged:
            add(T::ChallengeGodWar::kTypeId);
            break;
        case Deed::GodWarPassed:
            reach(T::PassGodWarLevel::kTypeId);
            break;
        case Deed::LavaChallenged:
            add(T::ChallengeLavaSecret::kTypeId);
            break;
        case Deed::LavaPassed:
            reach(T::PassLavaSecretLevel::kTypeId);
            break;
    }
}

void ReachedLevels(PlayerStore& store, std::int64_t userId, std::vector<Step>& out) {
    namespace T = cfg::Task;
    // These are Reach steps, so applying them again changes nothing: a counter already at 12 stays
    // 12 when the record says 12 or less.
    out.push_back(
        {T::PassChapter::kTypeId, Move::Reach, store.Load(userId, Records::kChapters).passhighestchapter()});
    out.push_back({T::PassEliteChapterLevel::kTypeId, Move::Reach,
                   store.Load(userId, Records::kEliteChapters).passhighestchapter()});
    out.push_back({T::PassGodWarLevel::kTypeId, Move::Reach,
                   store.Load(userId, Records::kGodWarDungeon).godwardungeondata().passhighestlevel()});
    out.push_back({T::PassLavaSecretLevel::kTypeId, Move::Reach,
                   store.Load(userId, Records::kLavaSecretDungeon).passhighestlevel()});
}

bool Concerns(const cfg::Task::TaskConType* condition, const Step& step) {
    if (condition == nullptr || condition->GetTypeId() != step.kind) return false;
    if (step.kind != cfg::Task::PassDungeonDiff::kTypeId) return true;
    // static_cast checks nothing at run time, so the comparisons of null and type id above have to
    // come first.
    return static_cast<const cfg::Task::PassDungeonDiff*>(condition)->DungeonId == step.subject;
}

std::int32_t Advance(std::int32_t progress, const Step& step) {
    // Widened to 64 bits before adding, so the sum passes the 32-bit limit without wrapping and is
    // then capped. From 7, a value of 5 gives 12 by Add but leaves 7 by Reach, which never lowers
    // a counter.
    const std::int64_t next = step.move == Move::Add ? static_cast<std::int64_t>(progress) + step.value
                                                     : std::max<std::int64_t>(progress, step.value);
    return static_cast<std::int32_t>(std::min<std::int64_t>(next, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace PlayServer::Services
