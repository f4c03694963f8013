// The battle screen's other faces: the arena bar, the chapter's new skills
// and what leaving the skill shop shows.
#include <gtest/gtest.h>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/BattleScreens/BattleView.h"
#include "App/Runtime/BattleScreens/EliteBoxView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/UI/Mask.h"
#include "tests/Runtime/BattleScreens/ScreensFixture.h"
#include "tests/Support/FakeRunBattle.h"

namespace App::Runtime::BattleScreens::Test {
namespace {

class FakeArenaBattle final : public FakeBattle, public IArenaBattleSystem {
public:
    Battle::Role* GetRole1() override { return role1; }
    Battle::Role* GetRole2() override { return role2; }
    ArenaPlayerBattleData GetPlayer1() override { return {1, "我"}; }
    ArenaPlayerBattleData GetPlayer2() override { return {1, "对手"}; }
    Battle::Role* role1 = nullptr;
    Battle::Role* role2 = nullptr;
};

class BattleViewPresentationsTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // The player system keeps which chapters' skills were announced.
        GameArchitecture::MakeSureArchitecture();
    }
    std::shared_ptr<BattleView> OpenHud(Common::IBaseBattleSystem& battle) {
        auto p = std::make_shared<BattleViewParam>();
        p->BattleSystem = &battle;
        return view = Open<BattleView>(p);
    }
    Vell::Vector4 Inset(int side) const {
        return Find(view, "Top/ArenaProgressArea/Player" + std::to_string(side) + "/HP")
            ->GetComponent<Vell::RectMask2D>()
            ->padding;
    }
    std::shared_ptr<BattleView> view;
};

// Full bars until a fighter exists; then the lost share is masked off the
// player's bar on its right and the opponent's on its left.
TEST_F(BattleViewPresentationsTest, TheArenaBarsHideTheLostShareOfEachFighter) {
    FakeArenaBattle battle;
    OpenHud(battle);
    ASSERT_TRUE(view);
    EXPECT_FALSE(Shown(view, "Top/BattleProgressArea"));
    EXPECT_TRUE(Shown(view, "Top/ArenaProgressArea"));
    EXPECT_TRUE(Shown(view, "Top/ArenaPlayer2AttrBtn"));
    EXPECT_EQ(TextAt(view, "Top/ArenaProgressArea/ProcessTimeText"), "01:05");
    EXPECT_EQ(TextAt(view, "Top/ArenaProgressArea/Player1/Name"), "我");
    EXPECT_EQ(TextAt(view, "Top/ArenaProgressArea/Player2/Name"), "对手");
    EXPECT_EQ(TextAt(view, "Top/ArenaProgressArea/Player1/HPText"), "100%");

    Battle::Role me, them;
    me.MaxHP = them.MaxHP = 1000;
    me.HP = them.HP = 375;
    battle.role1 = &me;
    Frames(3);
    EXPECT_EQ(TextAt(view, "Top/ArenaProgressArea/Player1/HPText"), "37%");
    EXPECT_FLOAT_EQ(Inset(1).z, 257.5f);
    EXPECT_FLOAT_EQ(Inset(1).x, 0.0f);
    EXPECT_EQ(TextAt(view, "Top/ArenaProgressArea/Player2/HPText"), "100%");
    battle.role2 = &them;
    Frames(3);
    EXPECT_FLOAT_EQ(Inset(2).x, 257.5f);
    EXPECT_FLOAT_EQ(Inset(2).z, 0.0f);
}

// A chapter above the first announces its new skills once, holding the
// battle and the start banner until the panel has slid out.
TEST_F(BattleViewPresentationsTest, AChaptersNewSkillsAreAnnouncedOnceBeforeTheStartBanner) {
    FakeChapterBattle battle;
    battle.startTip = true;
    OpenHud(battle);
    ASSERT_TRUE(view);
    EXPECT_TRUE(Shown(view, "UnlockSkillTran"));
    EXPECT_TRUE(battle.IsPaused());
    EXPECT_FALSE(view->IsChallengeTipsRunning());
    // Chapter 2's new line-1 skill, its line-2 skill, and the super skill of the first.
    EXPECT_EQ(TextAt(view, "UnlockSkillTran/UnlockSkillContent/Entry0/name"), "风刃诀");
    EXPECT_EQ(TextAt(view, "UnlockSkillTran/UnlockSkillContent/Entry1/name"), "雷诀");
    EXPECT_EQ(TextAt(view, "UnlockSkillTran/UnlockSkillContent/Entry2/name"), "风雷引");
    Frames(100);  // 0.3 + 1 + 0.3 s of real time
    EXPECT_FALSE(Shown(view, "UnlockSkillTran"));
    EXPECT_TRUE(view->IsChallengeTipsRunning());
    Frames(120);
    EXPECT_FALSE(battle.IsPaused());

    view->Close();
    Frames(5);
    FakeChapterBattle again;
    again.startTip = true;
    OpenHud(again);
    ASSERT_TRUE(view);
    EXPECT_FALSE(Shown(view, "UnlockSkillTran"));
    EXPECT_TRUE(view->IsChallengeTipsRunning());
}

TEST_F(BattleViewPresentationsTest, OtherBattlesAnnounceNoSkills) {
    FakeBattle battle;
    battle.startTip = true;
    OpenHud(battle);
    ASSERT_TRUE(view);
    EXPECT_FALSE(Shown(view, "UnlockSkillTran"));
    EXPECT_TRUE(view->IsChallengeTipsRunning());
}

// Leaving the shop: a bought common skill lights its slot for 2.8 s; a bought
// super skill slides its panel in instead, holding the battle meanwhile.
TEST_F(BattleViewPresentationsTest, LeavingTheShopShowsWhatWasBought) {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    FakeRunBattle battle;
    BattleModes::BattleSkillInfo sword, super;
    sword.Id = 1001;
    sword.Cfg = t->FFHeroSkills()->GetOrDefault(1001);
    super.Id = 1021;
    super.Cfg = t->FFHeroSkills()->GetOrDefault(1021);
    OpenHud(battle);
    ASSERT_TRUE(view);
    auto& game = GameArchitecture::Interface();
    game.SendEvent(Battle::ExitSkillShopEvent{});
    Frames(2);
    EXPECT_FALSE(Shown(view, "Bottom/SkillRoot/Slot0/BuySkillSpine"));
    EXPECT_FALSE(Shown(view, "GetSupperSkill"));

    battle.common1 = {&sword};
    game.SendEvent(Battle::ExitSkillShopEvent{});
    Frames(2);
    EXPECT_TRUE(Shown(view, "Bottom/SkillRoot/Slot0/BuySkillSpine"));
    EXPECT_FALSE(Shown(view, "GetSupperSkill"));
    EXPECT_FALSE(battle.IsPaused());
    Frames(180);
    EXPECT_FALSE(Shown(view, "Bottom/SkillRoot/Slot0/BuySkillSpine"));

    battle.common1 = {&super};
    game.SendEvent(Battle::ExitSkillShopEvent{});
    Frames(2);
    EXPECT_TRUE(Shown(view, "GetSupperSkill"));
    EXPECT_TRUE(battle.IsPaused());
    EXPECT_FALSE(Shown(view, "Bottom/SkillRoot/Slot0/BuySkillSpine"));
    Frames(150);
    EXPECT_FALSE(battle.IsPaused());
    EXPECT_FALSE(Shown(view, "GetSupperSkill"));
}

// The box's art is loaded when an elite drops one and let go once it has played.
TEST_F(BattleViewPresentationsTest, AnEliteBoxDropsThenOpensItsScreenAndLetsItsArtGo) {
    FakeRunBattle battle;
    battle.box = {1, 2, 3};
    OpenHud(battle);
    ASSERT_TRUE(view);
    const auto art = [&] {
        const auto s = Find(view, "EliteBoxSkeletonGraphicRoot")->GetComponent<Vell::SkeletonGraphic>();
        return s.IsSet() && s->skeletonDataAsset.IsSet();
    };
    EXPECT_FALSE(art());
    Battle::Role elite;
    view->ShowEliteBoxView(&elite);
    Frames(1);
    EXPECT_TRUE(Shown(view, "EliteBoxSkeletonGraphicRoot"));
    EXPECT_TRUE(art());
    for (int i = 0; i < 300 && !IsOpen<EliteBoxView>(); ++i) Frames(1);
    ASSERT_TRUE(IsOpen<EliteBoxView>());
    EXPECT_EQ(battle.log, std::vector<std::string>{"RefreshEliteBox"});
    Frames(1);
    EXPECT_FALSE(Shown(view, "EliteBoxSkeletonGraphicRoot"));
    EXPECT_FALSE(art());
}

}  // namespace
}  // namespace App::Runtime::BattleScreens::Test
