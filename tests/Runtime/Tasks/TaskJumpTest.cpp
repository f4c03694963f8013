/*
 * Runs the named task jumps over real screens and checks how they end: a locked feature leaves a
 * toast, an open one runs the close action once and shows its screen, and a jump without the frame
 * does nothing. A test logs in, calls Frame() to set the starting screens, then Jump() looks the
 * name up in the registry, starts it detached and steps frames until it has settled. The member
 * closes is shared by the jumps of one test, so loops set it to 0 before each case. The last test
 * also takes the route through TaskSystem by row id.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/CommonView.h"
#include "App/Runtime/Dungeons/Views/DungeonViewLinks.h"
#include "App/Runtime/Progression/Views/MainView.h"
#include "App/Runtime/Tasks/TaskJumpCondition.h"
#include "App/Runtime/Tasks/TaskSystem.h"
#include "App/Runtime/Tasks/Views/TaskView.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"
#include "tests/Support/ToastTexts.h"

namespace App::Runtime::Tasks::Test {
namespace {

using Oru::Core::UI::UIManager;
using Progression::Test::SideScreensFixture;

// A name that is not registered gives false, just like a registered screen that is closed, so the
// names in the negative checks must match the registry exactly.
bool IsOpenByName(const std::string& name) {
    const auto* entry = Oru::Core::UI::UIViewRegistry::FindByName(name);
    return entry && UIManager::Instance()->GetSingletonView(entry->type) != nullptr;
}

// The jumps over the shipped screens, with the frame and the main screen open
// as after login.
class TaskJumpTest : public SideScreensFixture {
protected:
    void SetUp() override {
        SideScreensFixture::SetUp();
        Dungeons::InstallDungeonLinks();
        // Both helpers hand out references to shared flags; they are set before the test body logs
        // in.
        Common::StaticHelper::IsCanPay() = true;
        Common::StaticHelper::IsAuditPassed() = true;
    }
    // Closes everything first, so that a screen opened by the previous case cannot satisfy the
    // next one. JumpToHero and JumpToHeroUpStar, for example, both end on HeroMainView.
    void Frame() {
        UIManager::Instance()->CloseAllView(nullptr, true);
        Frames(2);
        Open<Common::CommonView>();
        Open<Progression::MainView>();
    }
    // Runs the named jump; the close action counts its runs.
    void Jump(const std::string& name) {
        // The local registry must outlive the frames below: the iterator points into it, and the
        // jump's callable lives there while its routine runs.
        const auto registry = TaskJumpCondition::Registry();
        const auto found = registry.find(name);
        // A failed assertion here leaves Jump() only; the calling test goes on with closes
        // unchanged.
        ASSERT_NE(found, registry.end()) << name;
        // Forget() does not wait for the jump, so closes can be read only after the frames that
        // follow.
        found->second([this] { ++closes; }).Forget();
        Frames(90);
    }
    std::string LastToast() const {
        const std::vector<std::string> all = Oru::Test::ToastTexts();
        return all.empty() ? std::string() : all.back();
    }

    int closes = 0;
};

// No chapter is passed before the login, which keeps these features locked. The close action must
// not run, because the caller's screen should stay when the jump is refused.
TEST_F(TaskJumpTest, ALockedFeatureToastsAndNeitherClosesNorSwitchesTheTab) {
    Login();
    ASSERT_TRUE(Answered());
    const struct {
        const char* jump;
        const char* toast;
    } cases[] = {
        {"JumpToPet", "宠物未开启，无法跳转"},
        {"JumpToHero", "英雄未开启，无法跳转"},
        {"JumpToHeroUpStar", "英雄未开启，无法跳转"},
        {"JumpToGodWarDungeon", "武神塔未开启，无法跳转"},
        {"JumpToLavaSecretDungeon", "熔火秘境未开启，无法跳转"},
        {"JumpToVein", "经脉未开启，无法跳转"},
        {"JumpToPubicRegion", "经脉未开启，无法跳转"},
        {"JumpToArena", "演武场未开启，无法跳转"},
        {"JumpToArenaRevenge", "演武场未开启，无法跳转"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jump);
        Frame();
        closes = 0;
        Jump(c.jump);
        EXPECT_EQ(LastToast(), c.toast);
        EXPECT_EQ(closes, 0);
        EXPECT_FALSE(IsOpenByName("EquipView"));
        EXPECT_FALSE(IsOpenByName("DungeonView"));
    }
}

// JumpToHero and JumpToArena are locked here, as in the test above, yet no toast may appear: the
// missing frame has to stop a jump before its lock is looked at.
TEST_F(TaskJumpTest, WithoutTheFrameAJumpDoesNothingEvenWhenItsFeatureIsLocked) {
    Login();
    ASSERT_TRUE(Answered());
    UIManager::Instance()->CloseAllView(nullptr, true);
    Frames(2);
    // The number of toasts is compared, not the last text, since a repeated toast would leave the
    // text the same.
    const std::size_t toasts = Oru::Test::ToastTexts().size();
    for (const char* jump : {"JumpToEquip", "JumpToHero", "JumpToArena"}) {
        SCOPED_TRACE(jump);
        Jump(jump);
        EXPECT_EQ(closes, 0);
        EXPECT_EQ(Oru::Test::ToastTexts().size(), toasts);
        EXPECT_FALSE(IsOpenByName("EquipView"));
    }
}

// Three passed chapters unlock the features that the first test finds locked.
TEST_F(TaskJumpTest, EachJumpOpensTheScreenItsConditionNames) {
    PassChapters(3);
    Login();
    ASSERT_TRUE(Answered());
    const struct {
        const char* jump;
        const char* screen;  // null: nothing beyond closing the caller
    } cases[] = {
        {"JumpToMain", nullptr},
        {"JumpToCheats", "CheatsView"},
        {"JumpToEquip", "EquipView"},
        {"JumpToPet", "PetView"},
        {"JumpToHero", "HeroMainView"},
        {"JumpToHeroUpStar", "HeroMainView"},
        {"JumpToGodWarDungeon", "GodWarDungeonView"},
        {"JumpToLavaSecretDungeon", "LavaSecretDungeonView"},
        {"JumpToVein", "VeinView"},
        {"JumpToPubicRegion", "PubicRegionView"},
        {"JumpToArena", "ArenaView"},
        {"JumpToArenaRevenge", "ArenaView"},
        {"JumpToChouKa", "ShopView"},
        {"JumpToShopRes", "ShopView"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jump);
        Frame();
        closes = 0;
        Jump(c.jump);
        EXPECT_EQ(closes, 1);
        if (c.screen) {
            // The arena opens once its data has come from the server.
            const std::string screen = c.screen;
            EXPECT_TRUE(Until([&screen] { return IsOpenByName(screen); }));
        } else {
            // JumpToMain has no screen of its own to wait for, so the main screen from Frame()
            // must still be open.
            EXPECT_TRUE(IsOpenByName("MainView"));
        }
    }
}

TEST_F(TaskJumpTest, TheShopJumpClosesTheTaskListThatItsCallerDidNotName) {
    PassChapters(1);
    Login();
    ASSERT_TRUE(Answered());
    Frame();
    ASSERT_TRUE(Open<TaskView>());
    // The close action given by Jump() only counts, so the jump itself must have closed the task
    // list.
    Jump("JumpToChouKa");
    EXPECT_FALSE(IsOpen<TaskView>());
    EXPECT_EQ(closes, 1);
}

TEST_F(TaskJumpTest, OnlyARowWithAKnownNameJumps) {
    PassChapters(1);
    Login();
    ASSERT_TRUE(Answered());
    const auto registry = TaskJumpCondition::Registry();
    // The exact size pins the set of names; adding or removing a jump needs a change here.
    EXPECT_EQ(registry.size(), 18u);
    EXPECT_EQ(registry.count("JumpToArtifactDungeon"), 0u) << "the private routine is not named";

    // The shipped dungeons hold no rows 1001 to 1004: those jumps do nothing at all.
    Frame();
    const std::size_t toasts = Oru::Test::ToastTexts().size();
    Jump("JumpToArtifactDungeon1");
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(Oru::Test::ToastTexts().size(), toasts);

    // Through the task system: no row and id 0 do nothing; row 1 closes the caller's screens.
    auto* tasks = GameArchitecture::Interface().GetSystem<TaskSystem>();
    ASSERT_TRUE(tasks);
    ASSERT_TRUE(Open<TaskView>());
    // The second argument names, by type, the screens the caller wants closed once the jump goes
    // ahead. Both refused calls run before the check, so either one closing the list would fail
    // it.
    tasks->JumpToTargetView(0, {typeid(TaskView)});
    tasks->JumpToTargetView(999, {typeid(TaskView)});
    Frames(10);
    EXPECT_TRUE(IsOpen<TaskView>());
    tasks->JumpToTargetView(1, {typeid(TaskView)});
    Frames(10);
    EXPECT_FALSE(IsOpen<TaskView>());
    EXPECT_TRUE(IsOpenByName("MainView"));
}

}  // namespace
}  // namespace App::Runtime::Tasks::Test
