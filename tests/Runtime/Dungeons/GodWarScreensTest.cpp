/*
 * Plays the tower's screens end to end: a stored account record is prepared, the fixture logs in,
 * views are opened and clicked, and the server answers the requests. Tower has to come before
 * Login, because it just stores a callback that writes the record later. After a click, Answered
 * waits for the server and a few frames pass before the model, the texts and the open views are
 * compared. Expected values rest on the design data, in which a section has five levels: level 16
 * is shown as 4-1 and level 5 as 1-5.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/InformationViews.h"
#include "App/Runtime/Dungeons/GodWarDungeonBattleSystem.h"
#include "App/Runtime/Dungeons/GodWarDungeonEvents.h"
#include "App/Runtime/Dungeons/GodWarDungeonModel.h"
#include "App/Runtime/Dungeons/GodWarDungeonSystem.h"
#include "App/Runtime/Dungeons/Views/GodWarDungeonFastRewardView.h"
#include "App/Runtime/Dungeons/Views/GodWarDungeonGrowthFundView.h"
#include "App/Runtime/Dungeons/Views/GodWarDungeonView.h"
#include "App/Runtime/Dungeons/Views/GodWarEnhanceViews.h"
#include "Oru/Core/UI/UILayer.h"
#include "Vell/Core/Log.h"
#include "Vell/UI/Toggle.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Records.h"

namespace App::Runtime::Dungeons::Test {
namespace {

constexpr std::int32_t kGold = 100001;

using Oru::Core::UI::UIManager;

// Adds the tower's record and cell lookups to the shared screen fixture. Tests address list cells
// by container path and child index, since the cells of one container share the same inner paths.
class GodWarScreensTest : public Progression::Test::SideScreensFixture {
protected:
    // The new account's tower record, today's run, the tower open by the chapters.
    void Tower(::App::GodWarDungeonDataInfo s) {
        // The record is captured by value, and the lambda is mutable because the login time is
        // written into that copy when the callback runs, not when Tower is called.
        prepare = [this, s](PlayServer::PlayerStore& store, std::int64_t userId) mutable {
            ::Server::ChapterDataResponse chapters;
            chapters.set_passhighestchapter(3);
            store.SaveRecord(userId, PlayServer::Records::kChapters.key, chapters.SerializeAsString());
            s.set_lastlogintime(now.load());
            ::Server::GetGodWarDungeonDataResponse record;
            *record.mutable_godwardungeondata() = s;
            store.SaveRecord(userId, PlayServer::Records::kGodWarDungeon.key, record.SerializeAsString());
            // Kept so that Challenged can read the server's own data later. The pointer is not
            // owned and stays null until the callback has run.
            store_ = &store;
            user_ = userId;
        };
    }
    // Builds a record with no held enhancements. Tests usually pass a current level one above the
    // highest passed, such as 16 and 15; the fast challenge test starts back at level 1 instead.
    static ::App::GodWarDungeonDataInfo Record(std::int32_t curr, std::int32_t highest, bool today,
                                               std::int32_t points = 0, std::vector<std::int32_t> pool = {}) {
        ::App::GodWarDungeonDataInfo s;
        s.set_currlevel(curr);
        s.set_passhighestlevel(highest);
        s.set_todayischallenge(today);
        s.set_enhancepoint(points);
        for (std::int32_t id : pool) s.add_enhancepool(id);
        return s;
    }
    // Adds a level 1 enhancement in the given slot. Slots are not checked for duplicates, so
    // callers must pass different ones.
    static void Hold(::App::GodWarDungeonDataInfo& s, std::int32_t id, std::int32_t slot) {
        ::App::EnhanceDataInfo* e = s.add_haveenhances();
        e->set_id(id);
        e->set_level(1);
        e->set_slot(slot);
    }
    static GodWarDungeonModel& Model() {
        return *GameArchitecture::Interface().GetModel<GodWarDungeonModel>();
    }
    // Gives the view that is open at this moment, or null when it is not of the type asked for.
    // Callers wait for IsOpen first, as a click may open its screen some frames later.
    template <class T>
    static std::shared_ptr<T> OpenNow() {
        return std::dynamic_pointer_cast<T>(UIManager::Instance()->GetSingletonView<T>());
    }
    // The level the server holds as challenged; 0 when none is.
    std::int32_t Challenged() const {
        const auto text = store_ ? store_->Find(user_, PlayServer::Records::kDungeonCounters) : std::nullopt;
        std::int32_t artifact = 0, godWar = 0;
        // The stored text holds two numbers and the tower's is the second, so the first has to be
        // read to get past it: "2 16" gives 16. If there is no text or it cannot be parsed, the
        // result stays 0.
        if (text) std::istringstream(*text) >> artifact >> godWar;
        return godWar;
    }
    // Returns an empty reference when the container is missing or has too few children. The cell
    // helpers below accept that, so a lookup can be passed straight on.
    static Vell::Ref<Vell::Transform> Cell(const std::shared_ptr<Oru::Core::UI::UIView>& view,
                                           const std::string& container, int i) {
        const auto node = Find(view, container);
        return node.IsSet() && i < node->transform()->childCount() ? node->transform()->GetChild(i)
                                                                   : Vell::Ref<Vell::Transform>();
    }
    // Uses the state in the hierarchy, so an active node under a hidden parent counts as not
    // shown. A missing cell or path gives false as well.
    static bool CellShown(const Vell::Ref<Vell::Transform>& cell, const char* path) {
        const auto t = cell.IsSet() ? cell->Find(path) : Vell::Ref<Vell::Transform>();
        return t.IsSet() && t->gameObject()->activeInHierarchy();
    }
    static void CellClick(const Vell::Ref<Vell::Transform>& cell, const char* path) {
        const auto t = cell.IsSet() ? cell->Find(path) : Vell::Ref<Vell::Transform>();
        // A failed assertion in a helper leaves just the helper. It keeps the null node from being
        // used, while the calling test goes on with the failure recorded.
        ASSERT_TRUE(t.IsSet()) << path;
        t->gameObject()->GetComponent<Vell::Button>()->onClick.Invoke();
    }
    static std::string CellText(const Vell::Ref<Vell::Transform>& cell, const char* path) {
        const auto t = cell.IsSet() ? cell->Find(path) : Vell::Ref<Vell::Transform>();
        // The marker text makes a wrong path fail as a readable mismatch instead of a null access.
        return t.IsSet() ? t->gameObject()->GetComponent<Vell::UI::Text>()->text() : std::string("<missing>");
    }
    // Ids in the model's own order, which is slot order after a choice reply, so comparing the
    // list also checks which slot was filled.
    std::vector<std::int32_t> HeldIds() const {
        std::vector<std::int32_t> ids;
        for (const auto& e : Model().HaveEnhances) ids.push_back(e.Id);
        return ids;
    }

    PlayServer::PlayerStore* store_ = nullptr;
    std::int64_t user_ = 0;
};

// From the tower to a battle: the pick the button offers first is made, then
// the challenge goes to the server and the battle starts.
TEST_F(GodWarScreensTest, ThePickComesFirstThenTheChallengeReachesTheServerAndTheBattleStarts) {
    // One unspent point and three offers: this is what makes the battle button ask for a pick
    // before it allows the challenge.
    auto s = Record(16, 15, true, 1, {1, 2, 3});
    for (int id = 1; id <= 15; ++id) s.add_receivedrewardlevels(id);
    Tower(s);
    Login();
    auto tower = Open<GodWarDungeonView>();
    ASSERT_TRUE(tower);
    EXPECT_EQ(TextAt(tower, "Top/Title"), "第4-1层");
    EXPECT_EQ(TextAt(tower, "Bottom/BattleBtn/Desc"), "选择增益");
    EXPECT_FALSE(Shown(tower, "BossFrame"));
    // Slots unlock at 1, 3 and 5: all usable from section 4.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(CellShown(Cell(tower, "Enhance/EnhanceTrans", i), "Add")) << i;

    Click(tower, "Bottom/BattleBtn");
    ASSERT_TRUE(Until([] { return IsOpen<SelectEnhanceView>(); }));
    auto pick = OpenNow<SelectEnhanceView>();
    Frames(2);
    EXPECT_EQ(pick->CurrSelectEnhance(), 1);
    EXPECT_EQ(TextAt(pick, "Panel/RemainCount"), "剩余可选择次数：<color=#7EDA3B>1</color>");
    CellClick(Cell(pick, "Panel/EnhancePool", 1), "QualityBg");
    // The click is made on the second cell, index 1, whose offer is id 2. The frame checks after
    // it make sure the mark moved and did not stay on the first cell as well.
    EXPECT_EQ(pick->CurrSelectEnhance(), 2);
    EXPECT_TRUE(CellShown(Cell(pick, "Panel/EnhancePool", 1), "Frame"));
    EXPECT_FALSE(CellShown(Cell(pick, "Panel/EnhancePool", 0), "Frame"));
    EXPECT_EQ(TextAt(pick, "Panel/CurrEnhanceDesc"), "每级生命+200");
    Click(pick, "Panel/ConfirmBtn");
    ASSERT_TRUE(Answered());
    Frames(2);
    EXPECT_EQ(HeldIds(), (std::vector<std::int32_t>{2}));
    EXPECT_FALSE(IsOpen<SelectEnhanceView>()) << "no point left to spend";
    // The pick went to the first free slot, so cell 0 changes from its add sign to the held
    // enhancement at level 1.
    EXPECT_TRUE(CellShown(Cell(tower, "Enhance/EnhanceTrans", 0), "Unlock"));
    EXPECT_EQ(CellText(Cell(tower, "Enhance/EnhanceTrans", 0), "Unlock/Level"), "1");
    EXPECT_EQ(TextAt(tower, "Bottom/BattleBtn/Desc"), "挑战");

    // Set through the toggle and not in the model, so the next check covers the link between the
    // two.
    Find(tower, "Bottom/SkipEmbattleToggle")->GetComponent<Vell::Toggle>()->isOn(true);
    EXPECT_TRUE(Model().SkipEmbattle);
    // A second press prepares again; its preparation takes the first one's place: one battle.
    Click(tower, "Bottom/BattleBtn");
    Click(tower, "Bottom/BattleBtn");
    auto* battle = GameArchitecture::Interface().GetSystem<GodWarDungeonBattleSystem>();
    ASSERT_TRUE(Until([battle] { return battle->IsRunning(); }));
    // The battle may already be running while the challenge request is still on its way, so the
    // server's record is read after the answer.
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Challenged(), 16);
    // What the battle itself logs is not these screens'.
    Vell::Log::ClearEntries();
}

TEST_F(GodWarScreensTest, TheFastChallengeGrantsTheRewardOfTheFinishedSectionsThePreviewMarks) {
    // Today's run has not been made and level 16 was passed earlier, so the button offers the fast
    // challenge from level 1 up to there.
    Tower(Record(1, 16, false));
    Login();
    auto tower = Open<GodWarDungeonView>();
    ASSERT_TRUE(tower);
    EXPECT_EQ(TextAt(tower, "Bottom/BattleBtn/Desc"), "快速挑战");

    Click(tower, "Side/PreViewRewardBtn");
    ASSERT_TRUE(Until([] { return IsOpen<GodWarDungeonFastRewardView>(); }));
    auto preview = OpenNow<GodWarDungeonFastRewardView>();
    Frames(2);
    auto& list = *preview->Controller.As<GodWarDungeonFastRewardViewController>()->RewardListAdapter;
    ASSERT_EQ(list.Data().size(), 4u);
    // Level 4-1 is the highest cleared: section 4 is not finished yet.
    for (int i = 0; i < 4; ++i) {
        const auto& row = *list.GetHolderIfVisible(i);
        EXPECT_EQ(TextAt(row, "Views/Desc"), "通关第" + std::to_string(i + 1) + "层");
        // Rows count from 0 and sections from 1: rows 0 to 2 stand for the finished sections 1 to
        // 3 and are marked, row 3 is not.
        EXPECT_EQ(Shown(row, "Views/Arrive"), i < 3) << i;
    }
    Click(preview, "Panel/ConfirmBtn");
    ASSERT_TRUE(Until([] { return !IsOpen<GodWarDungeonFastRewardView>(); }));

    // Taken before the click, so the account's starting gold does not enter the 3000.
    const std::int64_t gold = Count(kGold);
    Click(tower, "Bottom/BattleBtn");
    ASSERT_TRUE(Answered());
    Frames(2);
    EXPECT_TRUE(Model().TodayIsChallenge);
    EXPECT_EQ(Count(kGold) - gold, 3000);
    // The three boss levels passed over each open a pick.
    EXPECT_EQ(Model().EnhancePoint, 3);
    // The new points take precedence over the next battle, so the button asks for a pick although
    // the title already shows level 17 as 4-2.
    EXPECT_EQ(TextAt(tower, "Bottom/BattleBtn/Desc"), "选择增益");
    EXPECT_EQ(TextAt(tower, "Top/Title"), "第4-2层");
}

TEST_F(GodWarScreensTest, TheGiveUpSwitchStopsTheQuestionForLaterGiveUps) {
    // Two points are needed: the first give-up asks the question and turns it off, the second
    // shows that it no longer appears.
    Tower(Record(6, 5, true, 2, {1, 2, 3}));
    Login();
    auto pick = Open<SelectEnhanceView>();
    ASSERT_TRUE(pick);
    Click(pick, "Panel/CancelBtn");
    ASSERT_TRUE(Until([] { return IsOpen<GiveUpEnhanceHintView>(); }));
    auto hint = OpenNow<GiveUpEnhanceHintView>();
    Frames(2);
    EXPECT_FALSE(Shown(hint, "Panel/NextLoginNotTipBtn/SelectTrans"));
    Click(hint, "Panel/NextLoginNotTipBtn");
    EXPECT_TRUE(Shown(hint, "Panel/NextLoginNotTipBtn/SelectTrans"));
    // The switch alone sends nothing; this confirmation is what gives up the point, from 2 to 1.
    Click(hint, "Panel/ConfirmBtn");
    ASSERT_TRUE(Answered());
    Frames(2);
    EXPECT_FALSE(IsOpen<GiveUpEnhanceHintView>());
    EXPECT_EQ(Model().EnhancePoint, 1);
    EXPECT_TRUE(IsOpen<SelectEnhanceView>()) << "a point is left";
    // New offers without the selected one move the selection to the first of them.
    pick->Select(1);
    Model().EnhancePool = {3, 2};
    // The model was changed by hand, so the event has to be sent by hand too; it is what makes the
    // view look at the offers again.
    GameArchitecture::Interface().SendEvent(GiveUpSelectEnhanceEvent{});
    EXPECT_EQ(pick->CurrSelectEnhance(), 3);

    Click(pick, "Panel/CancelBtn");
    // Gives the question time to open before its absence is checked; without these frames the
    // check could pass too early.
    Frames(2);
    EXPECT_FALSE(IsOpen<GiveUpEnhanceHintView>());
    ASSERT_TRUE(Answered());
    Frames(2);
    EXPECT_EQ(Model().EnhancePoint, 0);
    EXPECT_FALSE(IsOpen<SelectEnhanceView>());
}

TEST_F(GodWarScreensTest, ANewPickWithEverySlotTakenReplacesTheHeldOneChosen) {
    // Section 2 with level 4 passed: two slots usable.
    auto s = Record(10, 9, true, 1, {3, 4});
    Hold(s, 1, 0);
    Hold(s, 2, 1);
    Tower(s);
    Login();
    auto pick = Open<SelectEnhanceView>();
    ASSERT_TRUE(pick);
    const auto third = Cell(pick, "Panel/HaveEnhanceGroup", 2);
    EXPECT_TRUE(CellShown(third, "Lock"));
    EXPECT_EQ(CellText(third, "Lock/UnlockDesc"), "第5层解锁");
    // With both usable slots taken, confirming does not spend the point yet. It opens the second
    // screen to ask which held enhancement has to go.
    Click(pick, "Panel/ConfirmBtn");
    ASSERT_TRUE(Until([] { return IsOpen<ReplaceEnhanceView>(); }));
    auto replace = OpenNow<ReplaceEnhanceView>();
    Frames(2);
    // The first held enhancement is chosen in advance. The test moves to the second one, so a
    // replacement that ignored the click would leave {3, 2} and fail.
    EXPECT_EQ(replace->ReplaceEnhance(), 1);
    EXPECT_TRUE(CellShown(Cell(replace, "Panel/EnhanceGroup", 0), "Frame"));
    CellClick(Cell(replace, "Panel/EnhanceGroup", 1), "QualityBg");
    EXPECT_EQ(replace->ReplaceEnhance(), 2);
    Click(replace, "Panel/ConfirmBtn");
    ASSERT_TRUE(Answered());
    Frames(2);
    // Enhancement 3 takes over slot 1 from enhancement 2, so it comes after 1 in the list. The
    // single point is then spent and both screens close.
    EXPECT_EQ(HeldIds(), (std::vector<std::int32_t>{1, 3}));
    EXPECT_FALSE(IsOpen<ReplaceEnhanceView>());
    EXPECT_FALSE(IsOpen<SelectEnhanceView>());
}

TEST_F(GodWarScreensTest, TipsNameTheLevelAndTheTotalBonus) {
    // No tower record is prepared: the tips screen takes what it shows from its parameter and the
    // design data.
    Login();
    struct Case {
        std::int32_t id, level;
        const char* nameAndLevel;
        // The two cases cover a percentage and a plain number. The value is the bonus for the
        // whole level given, not for one level.
        const char* value;
    } cases[] = {{4, 2, "武神之怒   <color=#7EDA3F>2级</color>", "+10%"},
                 {1, 3, "武神之力   <color=#7EDA3F>3级</color>", "+60"}};
    for (const Case& c : cases) {
        auto p = std::make_shared<EnhanceTipsViewParam>();
        p->EnhanceData = {c.id, c.level, 0};
        auto tips = Open<EnhanceTipsView>(p);
        ASSERT_TRUE(tips);
        EXPECT_EQ(TextAt(tips, "Panel/NameAndLevel"), c.nameAndLevel);
        EXPECT_EQ(TextAt(tips, "Panel/Value"), c.value);
        // Closed before the next case opens the same view with another parameter.
        tips->Close(true);
        Frames(2);
    }
}

TEST_F(GodWarScreensTest, AReachedFundNodeIsClaimedAndAppliedWhileThePaidOnesStayLocked) {
    // Both switches are turned on before the tower opens, so the fund's button can be used in this
    // test.
    Common::StaticHelper::IsCanPay() = true;
    Common::StaticHelper::IsAuditPassed() = true;
    Tower(Record(13, 12, true));
    Login();
    auto tower = Open<GodWarDungeonView>();
    ASSERT_TRUE(tower);
    Click(tower, "Side/GodwarDungeonGrowthFundBtn");
    ASSERT_TRUE(Until([] { return IsOpen<GodWarDungeonGrowthFundView>(); }));
    auto fund = OpenNow<GodWarDungeonGrowthFundView>();
    Frames(2);
    const std::string rows = "Panel/CommonGrowthFundView/List/Content";
    const auto row = Cell(fund, rows, 0);
    ASSERT_TRUE(row.IsSet());
    // The first row holds a free cell and a paid one. The paid cell stays locked even though the
    // row's level is reached, while the free one can be claimed.
    EXPECT_TRUE(CellShown(row, "Cell2/Lock")) << "the fund is not bought";
    const std::int64_t before = Count(2);
    row->Find("Cell1")->gameObject()->GetComponent<Vell::Button>()->onClick.Invoke();
    ASSERT_TRUE(Answered());
    Frames(2);
    EXPECT_EQ(Count(2) - before, 20);
    EXPECT_EQ(Model().RewardState(1, 0), 1);
    // The cell is looked up again, so the check does not depend on the row taken before the claim
    // redrew the list.
    EXPECT_TRUE(CellShown(Cell(fund, rows, 0), "Cell1/Received"));
    // No fund row in the design data: nothing is for sale.
    EXPECT_FALSE(Shown(fund, "Panel/CommonGrowthFundView/BuyBtn"));
}

TEST_F(GodWarScreensTest, TheMonsterIsShownOnTheUILayerAndIdleFramesAllocateNothing) {
    Tower(Record(5, 4, true));
    Login();
    auto tower = Open<GodWarDungeonView>();
    ASSERT_TRUE(tower);
    EXPECT_TRUE(Shown(tower, "BossFrame"));
    auto ctrl = tower->Controller.As<GodWarDungeonViewController>()->MonsterModelCtrl;
    // The model arrives some time after the view has opened, so its layer and parent can be
    // checked only once it is set.
    ASSERT_TRUE(Until([&ctrl] { return ctrl->Model().IsSet(); }));
    EXPECT_EQ(ctrl->Model()->layer(), Oru::Core::UI::kUILayerNumber);
    EXPECT_EQ(ctrl->Parent->childCount(), 1);
    // Loading has to be finished before allocations are counted, or its own work would be taken
    // for that of idle frames.
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(TextAt(tower, "Top/ResetTime").ends_with("后重置"));
    Frames(2);
    using Progression::Test::ThreadAllocations;
    // Runs 120 steps and counts those that allocated, so a single allocating frame is enough to
    // fail. The reset countdown is on screen during the run and is covered too.
    EXPECT_EQ(ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";
}

TEST_F(GodWarScreensTest, TheRuleAndAttributeButtonsOpenTheirScreensForTheCurrentLevel) {
    Tower(Record(5, 4, true));
    Login();
    auto tower = Open<GodWarDungeonView>();
    ASSERT_TRUE(tower);
    Click(tower, "Top/RuleBtn");
    ASSERT_TRUE(Until([] { return IsOpen<Common::RulesView>(); }));
    EXPECT_EQ(std::dynamic_pointer_cast<Common::RulesViewParam>(OpenNow<Common::RulesView>()->Param)->Title,
              "规则");
    // The rules screen is still open here. The click goes straight to the tower's button, so it
    // does not have to be closed first.
    Click(tower, "Power/LookAttrBtn");
    ASSERT_TRUE(Until([] { return IsOpen<Common::RoleAttrView>(); }));
    const auto attrs =
        std::dynamic_pointer_cast<Common::RoleAttrViewParam>(OpenNow<Common::RoleAttrView>()->Param);
    ASSERT_TRUE(attrs);
    // Level 1-5's attack 40, HP 6000 and move speed 200, at full strength.
    EXPECT_EQ(attrs->Attrs,
              (std::map<cfg::Role::AttrType, std::int64_t>{{cfg::Role::AttrType::Attack, 40},
                                                           {cfg::Role::AttrType::HP, 6000},
                                                           {cfg::Role::AttrType::MoveSpeed, 200}}));
    EXPECT_EQ(attrs->AttackRate, 10000);
    EXPECT_EQ(attrs->HpRate, 10000);
}

}  // namespace
}  // namespace App::Runtime::Dungeons::Test
