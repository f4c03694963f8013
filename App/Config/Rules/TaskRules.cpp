/*
 * Works out what a task demands and which stage of it to show, from table rows plus the progress
 * and claim counts passed in; nothing is kept between calls. The macro list pairs condition kinds
 * with the field holding their target, and TaskTarget expands it into one switch case per pair.
 * ListTaskTarget places its exceptions in front of TaskTarget, while CurrentStage calls TaskTarget
 * directly. TaskText and ListedTasks stand apart from that path.
 */
#include "App/Config/Rules/TaskRules.h"

#include <algorithm>

#include "Vell/Core/Log.h"

namespace cfg::Rules {

namespace {

// Each condition kind and the field that holds its target.
#define ORU_TASK_TARGETS(X)               \
    X(AddPubicRegionUpLevelSpeed, Num)    \
    X(ArenaArriveTargetScore, Num)        \
    X(ArenaRevenge, Num)                  \
    X(ArtifactDungeonChallengeCount, Num) \
    X(ArtifactToBattle, Num)              \
    X(BattleAndSweep, Num)                \
    X(BuyArenaChallengeToken, Num)        \
    X(ChallengeArena, Num)                \
    X(ChallengeArenaWin, Num)             \
    X(ChallengeCustoms, Num)              \
    X(ChallengeEliteChapter, Num)         \
    X(ChallengeGodWar, Num)               \
    X(ChallengeLavaSecret, Num)           \
    X(ColletCheats, Num)                  \
    X(ColletPet, Num)                     \
    X(CostStick, Num)                     \
    X(DecompositionEquip, Num)            \
    X(DressJewel, Num)                    \
    X(DressTargetQualityEquip, Num)       \
    X(EquipBaptize, Num)                  \
    X(EquipPromote, Num)                  \
    X(HeroUpStar, Num)                    \
    X(InviteFriendSucc, Num)              \
    X(Login, Num)                         \
    X(LotteryAnyBox, Num)                 \
    X(LotteryCheats, Num)                 \
    X(LotteryEquip, Num)                  \
    X(LotteryPet, Num)                    \
    X(PassChapter, Num)                   \
    X(PassDungeonDiff, Difficult)         \
    X(PassEliteChapterLevel, Num)         \
    X(PassGodWarLevel, Num)               \
    X(PassLavaSecretLevel, Num)           \
    X(PetGoIntoBattle, Num)               \
    X(PromoteTargetStarRedEquip, Num)     \
    X(PunchHole, Num)                     \
    X(ReceiveGJGain, Num)                 \
    X(ReceiveStickTokenReward, Num)       \
    X(ShareGame, Num)                     \
    X(SweepCustoms, Num)                  \
    X(SynthesisJewel, Num)                \
    X(UpCheats, Num)                      \
    X(UpCheatsToTargetLevel, Num)         \
    X(UpEquip, Num)                       \
    X(UpEquipToTargetLevel, Num)          \
    X(UpHero, Num)                        \
    X(UpHeroToTargetLevel, Num)           \
    X(UpPet, Num)                         \
    X(UpPetToTargetLevel, Num)            \
    X(UpPubicRegionToTargetLevel, Num)    \
    X(UpVeinToTargetLevel, Num)           \
    X(WatchAd, Num)                       \
    X(WingLevelUp, WingID)

}  // namespace

// A new condition kind needs an entry in the macro list. Without one it reaches the default
// branch, which logs an error and yields 0, a target that progress of 0 already meets.
std::int64_t TaskTarget(const Task::TaskConType* condition) {
    if (condition == nullptr) return 0;
    switch (condition->GetTypeId()) {
// The static_cast does no check at run time; it depends on kTypeId identifying exactly the class
// named in the same entry.
#define ORU_TASK_TARGET_CASE(Kind, Field) \
    case Task::Kind::kTypeId:             \
        return static_cast<const Task::Kind*>(condition)->Field;
        ORU_TASK_TARGETS(ORU_TASK_TARGET_CASE)
#undef ORU_TASK_TARGET_CASE
        default:
            break;
    }
    // Reached only by an id outside the list, since each listed case returns.
    Vell::Log::Error("task condition: no target for type id " + std::to_string(condition->GetTypeId()));
    return 0;
}

std::int64_t ListTaskTarget(const Task::TaskConType* condition) {
    if (condition == nullptr) return 0;
    switch (condition->GetTypeId()) {
        // These five kinds do have a Num in the list above; returning here leaves it unread.
        case Task::ArtifactDungeonChallengeCount::kTypeId:
        case Task::BattleAndSweep::kTypeId:
        case Task::CostStick::kTypeId:
        case Task::SynthesisJewel::kTypeId:
        case Task::UpHero::kTypeId:
            return 0;
        default:
            return TaskTarget(condition);
    }
}

TaskStage CurrentStage(const Task::TasksCfg& task, std::int32_t claimed, std::int64_t progress) {
    TaskStage s;
    const auto& stages = task.ConditionAndReward;
    const std::int64_t count = static_cast<std::int64_t>(stages.size());
    // Must come before the clamp: with no stages the upper bound would be -1, below the lower
    // bound of 0, which std::clamp does not allow.
    if (count == 0) return s;
    // With three stages, 0 claimed gives index 0, 2 gives 2, and 3 or more stays at 2; a negative
    // count gives 0.
    const std::int64_t at = std::clamp<std::int64_t>(claimed, 0, count - 1);
    // Points into the task's own list, so the result must not outlive the row.
    s.Stage = &stages[static_cast<std::size_t>(at)];
    s.Target = TaskTarget(s.Stage->Condition.get());
    // A stage without a condition has target 0 and so counts as reached from progress 0 on.
    s.Reached = progress >= s.Target;
    // Uses the raw claim count, because the clamped index never gets as far as count. Reached is
    // computed independently of this.
    s.Finished = claimed >= count;
    return s;
}

std::string TaskText(const std::string& desc, std::int64_t target) {
    const std::string value = std::to_string(target);
    std::string out;
    out.reserve(desc.size());
    std::size_t from = 0;
    // The search runs over desc and not over the output, so inserted digits are never scanned
    // again. "{0}/{0}" with target 5 becomes "5/5".
    for (std::size_t at = desc.find("{0}"); at != std::string::npos; at = desc.find("{0}", from)) {
        out.append(desc, from, at - from).append(value);
        // Skips the three characters of the marker.
        from = at + 3;
    }
    // Adds the text after the last marker, or the whole of desc when there was none.
    out.append(desc, from, std::string::npos);
    return out;
}

std::vector<const Task::TasksCfg*> ListedTasks(const Task::Tasks& table, TaskType type,
                                               std::int32_t highestChapter) {
    std::vector<const Task::TasksCfg*> out;
    // The chapter test is inclusive: a task with UnlockChapter 5 is listed once the highest
    // chapter is 5.
    for (const Task::TasksCfg* t : table.DataList())
        if (t->Type == type && t->UnlockChapter <= highestChapter) out.push_back(t);
    return out;
}

}  // namespace cfg::Rules
