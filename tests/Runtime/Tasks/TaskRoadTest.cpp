/*
 * Plays one player's tasks against the server from login through sweeps and claims into the next
 * day, checking progress, claimed stages and diamonds on the way. The steps form one chain: later
 * totals build on the diamonds counted after the sweeps, so their order matters. Claims normally
 * go through TaskSystem, while ClaimCode() calls TaskApi directly to see the server's own refusal.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Progression/CombatPrepareSystem.h"
#include "App/Runtime/Tasks/TaskApi.h"
#include "App/Runtime/Tasks/TaskModel.h"
#include "App/Runtime/Tasks/TaskSystem.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"

namespace App::Runtime::Tasks::Test {
namespace {

using Progression::Test::SideScreensFixture;

// The shipped tasks: 1001 log in, 1003 sweep twice (20 diamonds), 2001 pass
// chapters 1, 2, 3.
constexpr std::int32_t kDiamond = 2, kLogin = 1001, kSweep = 1003, kChallenge = 1002, kPass = 2001;

class TaskRoadTest : public SideScreensFixture {
protected:
    void SetUp() override {
        SideScreensFixture::SetUp();
        PassChapters(1, {{1, 180, 0}});
    }
    TaskModel& Model() { return *GameArchitecture::Interface().GetModel<TaskModel>(); }
    TaskSystem& System() { return *GameArchitecture::Interface().GetSystem<TaskSystem>(); }
    // The lookup is dereferenced unchecked, so the id must be one that the model holds.
    const ::App::TaskInfoData& Task(std::int32_t id) { return Model().GetTaskById(id)->Base; }
    // The server's own answer to a claim, past the client's checks.
    std::int32_t ClaimCode(std::int32_t id) {
        // 99 means no answer yet and 98 an answer without a reply. The callback writes to this
        // local, so the wait below must finish before the method returns.
        std::int32_t code = 99;
        TaskApi().ReceiveReward(id,
                                [&](const Oru::App::ReplyPtr& r) { code = r ? r->result().errcode() : 98; });
        EXPECT_TRUE(Until([&] { return code != 99; }));
        return code;
    }
    void Sweep() {
        bool done = false;
        GameArchitecture::Interface().GetSystem<Progression::CombatPrepareSystem>()->ChapterSweep(
            1, [&](std::shared_ptr<const ::Server::CommonReward>) { done = true; });
        ASSERT_TRUE(Until([&] { return done; }));
    }
};

TEST_F(TaskRoadTest, TheServerCountsPlayClaimsEachReachedStageOnceAndResetsTheDailyTasks) {
    Login();
    ASSERT_EQ(Model().GetTaskDic().Count(), 8u);
    EXPECT_EQ(Task(kLogin).progress(), 1);
    EXPECT_EQ(Task(kPass).progress(), 1);                     // the passed chapter counts from the start
    EXPECT_EQ(ClaimCode(kChallenge), ::Oru::ErrorCode_Fail);  // not done

    // Two sweeps bring the task to its target of 2.
    Sweep();
    Sweep();
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Task(kSweep).progress(), 2);
    const std::int64_t diamonds = Count(kDiamond);
    System().ReceiveReward(kSweep);
    ASSERT_TRUE(Until([&] { return Task(kSweep).receiverewardnum() == 1; }));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Count(kDiamond), diamonds + 20);
    // The single stage is already claimed, so a second claim is refused and the diamonds stay
    // where they were.
    EXPECT_EQ(ClaimCode(kSweep), ::Oru::ErrorCode_TimesLimit);
    EXPECT_EQ(Count(kDiamond), diamonds + 20);

    // One key claims the login and the first chapter stage, learnt from the push.
    System().OneKeyReceiveReward();
    ASSERT_TRUE(Until([&] { return Task(kPass).receiverewardnum() == 1; }));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Task(kLogin).receiverewardnum(), 1);
    // 20 from the sweeps, 50 from the login and 100 from the chapter stage: 170 above the starting
    // count.
    EXPECT_EQ(Count(kDiamond), diamonds + 20 + 50 + 100);
    EXPECT_FALSE(System().HaveCanReceiveRewardTask(false, cfg::TaskType::Daily));

    // The next day: the daily tasks start again, the main line keeps its stage.
    now += 86400;
    // The client's clock must follow the server's, or the client would not see that the day
    // differs.
    Oru::Core::Utils::TimeUtil::SetServerTime(static_cast<double>(now.load()));
    // 25 frames of 0.25 s make 6.25 s, enough to pass the five-second day check once.
    Frames(25, 0.25f);
    ASSERT_TRUE(Until([&] { return Task(kSweep).receiverewardnum() == 0; }));
    EXPECT_EQ(Task(kSweep).progress(), 0);
    // The login task is back at 1, not 0, but its reward is open again.
    EXPECT_EQ(Task(kLogin).progress(), 1);
    EXPECT_EQ(Task(kLogin).receiverewardnum(), 0);
    EXPECT_EQ(Task(kPass).receiverewardnum(), 1);
    EXPECT_EQ(Model().LastLoginTime, static_cast<double>(now.load()));
}

}  // namespace
}  // namespace App::Runtime::Tasks::Test
