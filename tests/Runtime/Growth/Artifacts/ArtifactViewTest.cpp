/*
 * Drives the artifact screen by its buttons against a play server and reads back the texts and
 * nodes a player would see. SetUp stores the callback that writes the player's record, and a test
 * may replace it as long as it does so before Login(). After a tap that sends a request, a test
 * waits for the answer and then runs some frames, so the screen can follow the model. The tests
 * cover the selection, the drop-down, the gain display, the links to other screens and the cost of
 * idle frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Views/InformationViews.h"
#include "App/Runtime/Growth/Artifacts/ArtifactModel.h"
#include "App/Runtime/Growth/Artifacts/ArtifactSystem.h"
#include "App/Runtime/Growth/Artifacts/Views/ArtifactView.h"
#include "Vell/UI/CanvasGroup.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Records.h"

namespace App::Runtime::Growth::Artifacts::Test {
namespace {

constexpr std::int32_t kGold = 100001;

using Progression::Test::SideScreensFixture;

// Owns the shipped first artifact at level 9 of star 1's cap 10, with gold for one level-up.
class ArtifactViewTest : public SideScreensFixture {
protected:
    void SetUp() override {
        SideScreensFixture::SetUp();
        // Level 9 is one below the cap, so a single level-up moves the screen from a usable button
        // to the capped one.
        prepare = [](PlayServer::PlayerStore& store, std::int64_t userId) {
            ::Server::GetArtifactDataResponse record;
            auto* a = record.add_artifacts();
            a->set_id(1);
            a->set_level(9);
            a->set_star(1);
            store.Save(userId, PlayServer::Records::kArtifacts, record);
            store.Grant(userId, {{kGold, 1000}});
        };
    }
};

TEST_F(ArtifactViewTest, ALevelUpTappedReachesTheCapAndTheScreenFollows) {
    Login();
    const auto view = Open<ArtifactView>();
    ASSERT_TRUE(view);
    // Owned first: the sword, then the shield not owned.
    EXPECT_EQ(view->SelectedId(), 1);
    EXPECT_EQ(TextAt(view, "Panel/Name"), "破天剑");
    // 100 + 9 x 20 = 280 hundredths of a percent, shown here with its decimal as 2.8%.
    EXPECT_EQ(TextAt(view, "Panel/AttrDesc"),
              "最终攻击<color=#64E558>+2.8%</color>\n强化等级上限：<color=#64E558>10</color>");
    EXPECT_EQ(TextAt(view, "Panel/UpLevelBtn/Text"), "强化");
    EXPECT_EQ(TextAt(view, "Panel/AddAttackDesc"), "神器提升总最终攻击：<color=#64E558>2.8%</color>");
    // The sword raises attack and is the one artifact owned, so there is no HP total to show.
    EXPECT_FALSE(Shown(view, "Panel/AddHpDesc"));

    Click(view, "Panel/UpLevelBtn");
    ASSERT_TRUE(Answered());
    Frames(2);
    // The model is checked apart from the texts, so a failure tells whether the reply or the
    // screen went wrong.
    EXPECT_EQ(GameArchitecture::Interface().GetModel<ArtifactModel>()->GetArtifactById(1)->Level, 10);
    EXPECT_EQ(TextAt(view, "Panel/Level"), "10");
    EXPECT_EQ(TextAt(view, "Panel/UpLevelBtn/Text"), "已达上限");

    // The shield is not owned: no actions, the not-owned texts, its star-1 copies slot at 0.
    Click(view, "Panel/RightBtn");
    Frames(2);
    EXPECT_EQ(view->SelectedId(), 2);
    EXPECT_FALSE(Shown(view, "Panel/UpLevelBtn"));
    EXPECT_TRUE(Shown(view, "Panel/NotHave1"));
    // No copies against the 2 asked for, so the count is in the colour of a shortage.
    EXPECT_EQ(TextAt(view, "Panel/CostOriginBtn/Num"), "<color=#FF3A3A>0</color>/2");
    Click(view, "Panel/RightBtn");
    Frames(2);
    // The second tap goes past the last artifact and wraps round to the first.
    EXPECT_EQ(view->SelectedId(), 1);
}

TEST_F(ArtifactViewTest, TheStatisticsTextFollowsTheScreensOrder) {
    // Only the second artifact of the file is owned, so the screen lists it first.
    prepare = [](PlayServer::PlayerStore& store, std::int64_t userId) {
        ::Server::GetArtifactDataResponse record;
        auto* a = record.add_artifacts();
        a->set_id(2);
        a->set_star(1);
        store.Save(userId, PlayServer::Records::kArtifacts, record);
    };
    Login();
    const auto view = Open<ArtifactView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->SelectedId(), 2);
    auto* artifacts = GameArchitecture::Interface().GetSystem<ArtifactSystem>();
    ASSERT_TRUE(artifacts);
    std::string text;
    // Takes the place of the statistics call, so the text can be read here. Properties under other
    // keys are passed over.
    artifacts->Hooks.UserSet = [&text](const Oru::App::Stats::StatsProperties& props) {
        for (const auto& [k, v] : props)
            if (k == "artifact") text = Oru::App::Stats::ToText(v);
    };
    // The user text is sent once the reply to this request has been applied, hence the wait before
    // it is compared.
    artifacts->ToBattle(2);
    ASSERT_TRUE(Answered());
    // The owned artifact comes first with its level, 0 as the record sets none. By id the sword
    // would lead.
    EXPECT_EQ(text, "镇岳盾:0,破天剑:未获得");
}

TEST_F(ArtifactViewTest, TheDropDownListsEveryArtifactAndATapThereSelectsIt) {
    Login();
    const auto view = Open<ArtifactView>();
    ASSERT_TRUE(view);
    EXPECT_FALSE(Shown(view, "Panel/ArtifactContentGme"));
    Click(view, "Panel/DropBtn1");
    EXPECT_TRUE(Shown(view, "Panel/ArtifactContentGme"));
    // The first artifact uses the template cell itself and the second a clone of it, which is why
    // the paths below differ by "(Clone)".
    const std::string list = "Panel/ArtifactContentGme/Scroll/ArtifactGroup2/";
    EXPECT_EQ(TextAt(view, list + "Cell/Name"), "破天剑");
    EXPECT_TRUE(Shown(view, list + "Cell/ArtifactItem/SelectFrame"));
    // The lock marks the shield, which isn't owned.
    EXPECT_TRUE(Shown(view, list + "Cell(Clone)/ArtifactItem/Frame/Lock"));

    Click(view, list + "Cell(Clone)/ArtifactItem");
    Frames(2);
    EXPECT_EQ(view->SelectedId(), 2);
    // Both lists move their frame.
    EXPECT_FALSE(Shown(view, list + "Cell/ArtifactItem/SelectFrame"));
    EXPECT_TRUE(Shown(view, list + "Cell(Clone)/ArtifactItem/SelectFrame"));
    // The same artifact in the list on the main panel must lose its frame too, although the tap
    // was made in the drop-down.
    EXPECT_FALSE(Shown(view, "Panel/Scro/ArtifactGroup1/ArtifactItem/SelectFrame"));
    Click(view, "Panel/ArtifactContentGme/DropBtn2");
    EXPECT_FALSE(Shown(view, "Panel/ArtifactContentGme"));
}

TEST_F(ArtifactViewTest, ALevelUpShowsItsGainThatFadesInAndOut) {
    Login();
    const auto view = Open<ArtifactView>();
    ASSERT_TRUE(view);
    const auto arrow = Find(view, "Panel/Arrow")->GetComponent<Vell::CanvasGroup>();
    ASSERT_TRUE(arrow.IsAlive());
    EXPECT_EQ(arrow->alpha, 0.0f);
    Click(view, "Panel/UpLevelBtn");
    ASSERT_TRUE(Answered());
    Frames(2);
    // One level adds 20 hundredths of a percent, so the gain reads 0.2%.
    EXPECT_EQ(TextAt(view, "Panel/Arrow/ChangeValue"), "0.2%");
    // Up over the first second, down over the next half.
    float peak = 0.0f;
    // Keeps the highest alpha seen, because the frame on which it peaks isn't fixed. The loop ends
    // during the fade out, so the last alpha has to be below the peak. The 60 frames after it let
    // the fade finish at exactly 0.
    for (int i = 0; i < 75; ++i) {
        Frames(1);
        peak = std::max(peak, arrow->alpha);
    }
    EXPECT_GT(peak, 0.95f);
    EXPECT_LT(arrow->alpha, peak);
    Frames(60);
    EXPECT_EQ(arrow->alpha, 0.0f);
}

TEST_F(ArtifactViewTest, TheRulesOpenWithTheirTitleAndTheDungeonButtonLeavesTheScreen) {
    Login();
    const auto view = Open<ArtifactView>();
    ASSERT_TRUE(view);
    Click(view, "Panel/RuleBtn");
    Frames(5);
    // The click hands back no view, so the rules are looked up in the UI manager.
    const auto rules = Oru::Core::UI::UIManager::Instance()->GetSingletonView<Common::RulesView>();
    ASSERT_TRUE(rules);
    EXPECT_EQ(TextAt(rules, "Panel/Title"), "规则");
    // Closed first, so the dungeon button is tapped with the artifact screen in front again.
    rules->Close();
    Frames(5);
    Click(view, "Panel/ArtifactDungeonBtn");
    Frames(5);
    EXPECT_FALSE(IsOpen<ArtifactView>());
}

TEST_F(ArtifactViewTest, IdleFramesWithTheScreenOpenAllocateNothingOnceWarm) {
    using Progression::Test::ThreadAllocations;
    Login();
    const auto view = Open<ArtifactView>();
    ASSERT_TRUE(view);
    // A level-up runs the reply, the refresh and the gain display once. What these allocate on
    // first use is then done before the count starts, and Settled() lets them come to rest.
    Click(view, "Panel/UpLevelBtn");
    ASSERT_TRUE(Settled());
    Frames(2);
    EXPECT_EQ(ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";
}

}  // namespace
}  // namespace App::Runtime::Growth::Artifacts::Test
