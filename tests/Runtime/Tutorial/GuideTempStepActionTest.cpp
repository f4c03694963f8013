/*
 * Runs step enter actions against the fake world and checks their effects: offer lists replaced,
 * screens refilled, rewards granted, a list scrolled and a chapter started. Actions that take
 * parameters find them in the table rows that SetUp stores under the action's name. No test here
 * makes a driver; each starts an action itself and steps frames to see when its task completes.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Common/TutorialRewardApi.h"
#include "App/Runtime/Tutorial/GuideStepAction.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/ScrollRect.h"
#include "tests/Runtime/Tutorial/GuideTempFixture.h"

namespace App::Runtime::Tutorial::Test {
namespace {

// Writes through a pointer because the object itself is handed over to TutorialRewardApi, while
// the list stays with the test. A grant reads as step:item x count, for example "6001:102x1".
struct RecordedGrants final : Common::TutorialRewardApi {
    std::vector<std::string>* out;
    explicit RecordedGrants(std::vector<std::string>* o) : out(o) {}
    void GrantStepReward(std::int32_t step, std::int32_t itemId, std::int64_t count) override {
        out->push_back(std::to_string(step) + ":" + std::to_string(itemId) + "x" + std::to_string(count));
    }
};

class GuideTempStepActionTest : public GuideTempFixture {
protected:
    void SetUp() override {
        GuideTempFixture::SetUp();
        // Action_1003_Enter has a row with no parameters, while Action_3001_Enter has no row at
        // all. The offer test depends on that difference.
        Tables({}, {{"Action_1002_Enter", {11, 12, 13}},
                    {"Action_2001_Enter", {201, 202}},
                    {"Action_6001_Enter", {102}},
                    {"Action_1003_Enter", {}}});
        Common::TutorialRewardApi::SetInstance(std::make_unique<RecordedGrants>(&grants));
    }
    // Runs the action as the overlay does; whether it has completed after `frames`.
    bool Run(const char* name, int frames = 2) {
        // The name must be registered, as the result of Find is used unchecked. It is passed again
        // to run() because the action looks up its row by it.
        auto task = GuideStepAction::Find(name)->run(name);
        Frames(frames);
        return task.IsCompleted();
    }
    std::vector<std::string> grants;
};

TEST_F(GuideTempStepActionTest, OfferActionsSetTheRunsListAndRedrawTheScreenOnceBuilt) {
    world->skills = {1, 2};
    world->cheats = {3};
    // Without the screen the list is set and nothing waits.
    EXPECT_TRUE(Run("Action_1002_Enter"));
    EXPECT_EQ(world->skills, (std::vector<int>{11, 12, 13}));
    EXPECT_TRUE(world->calls.empty());

    world->levelup = View("BattleLevelupView", false);
    // Called directly instead of through Run(), because the task has to be held while the screen
    // is still being built.
    auto cheats = GuideStepAction::Action_2001_Enter("Action_2001_Enter");
    Frames(20);
    // The list is already set while the task waits; only the redraw needs the finished screen.
    EXPECT_EQ(world->cheats, (std::vector<int>{201, 202}));
    EXPECT_FALSE(cheats.IsCompleted()) << "waits for the screen";
    world->levelup->IsInitialized = true;
    Frames(2);
    EXPECT_TRUE(cheats.IsCompleted());
    EXPECT_EQ(world->calls, std::vector<std::string>{"refill cheats"});

    // An action whose row is missing does nothing; an empty row empties the offers.
    world->calls.clear();
    world->shop = View("BattleShopView");
    EXPECT_TRUE(Run("Action_3001_Enter"));
    EXPECT_EQ(world->cheats, (std::vector<int>{201, 202}));
    EXPECT_TRUE(Run("Action_1003_Enter"));
    EXPECT_TRUE(world->skills.empty());
    // The exact match also covers Action_3001_Enter above: the shop was open for it too, yet it
    // added no call.
    EXPECT_EQ(world->calls, std::vector<std::string>{"refill skills"});
}

TEST_F(GuideTempStepActionTest, GrantingActionsSendNothingAndNameWhatTheServerPays) {
    // The middle entry costs nothing and so yields no grant: three costs give two grants for step
    // 9001. Step 6001 takes its item from its row and grants one of it.
    world->nextLevelCost = {{100008, 200}, {7, 0}, {101, 2}};
    auto level = GuideStepAction::Action_9001_Enter("Action_9001_Enter");
    EXPECT_FALSE(level.IsCompleted()) << "waits a frame";
    Frames(1);
    EXPECT_TRUE(level.IsCompleted());
    EXPECT_TRUE(Run("Action_6001_Enter"));
    EXPECT_EQ(grants, (std::vector<std::string>{"9001:100008x200", "9001:101x2", "6001:102x1"}));
}

TEST_F(GuideTempStepActionTest, TheLotteryActionWaitsForTheLotteryThenScrollsItsBoxList) {
    auto root = Vell::GameObject::Create<Vell::RectTransform>("SafeArea");
    // Each node becomes the parent of the next, giving
    // SafeArea/ShopView/ContentBg/Content/ChouKaView/BoxGroup. After the loop `parent` is
    // BoxGroup, which gets the scroll view.
    Vell::Ref<Vell::Transform> parent = root->transform();
    for (const char* name : {"ShopView", "ContentBg", "Content", "ChouKaView", "BoxGroup"}) {
        auto node = Vell::GameObject::Create<Vell::RectTransform>(name);
        node->transform()->SetParent(parent, false);
        parent = node->transform();
    }
    // The 400 wide content in a box of 100 leaves 300 to scroll on each axis.
    parent.As<Vell::RectTransform>()->sizeDelta(Vell::Vector2(100, 100));
    auto content = Vell::GameObject::Create<Vell::RectTransform>("Content");
    content->transform()->SetParent(parent, false);
    content->transform().As<Vell::RectTransform>()->sizeDelta(Vell::Vector2(400, 400));
    auto scroll = parent->gameObject()->AddComponent<Vell::ScrollRect>();
    scroll->content = content->transform().As<Vell::RectTransform>();
    scroll->movementType = Vell::ScrollRect::MovementType::Unrestricted;
    scroll->normalizedPosition(Vell::Vector2(1, 1));
    // If the list already stood at (0, 0), the last check would pass without the action scrolling
    // anything.
    ASSERT_NE(scroll->normalizedPosition(), Vell::Vector2(0, 0));
    world->safeArea = root->transform();

    auto task = GuideStepAction::Action_13002_Enter("Action_13002_Enter");
    Frames(10);
    EXPECT_FALSE(task.IsCompleted());
    world->lottery = View("ChouKaView");
    Frames(2);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(scroll->normalizedPosition(), Vell::Vector2(0, 0));
}

TEST_F(GuideTempStepActionTest, TheFirstChapterActionStartsChapterOneAtOnce) {
    // With zero frames the action must finish within the call itself.
    EXPECT_TRUE(Run("Action_1004_Enter", 0));
    EXPECT_EQ(world->calls, std::vector<std::string>{"chapter 1"});
    // Registering another action changes this count, so it has to be updated along with the
    // registry.
    EXPECT_EQ(GuideStepAction::Registry().size(), 10u);
    EXPECT_TRUE(GuideStepNextAddCondition::Registry().empty());
}

}  // namespace
}  // namespace App::Runtime::Tutorial::Test
