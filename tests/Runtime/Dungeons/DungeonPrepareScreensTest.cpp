/*
 * Plays through the dungeon preparation screens as a player would, logged in against the play
 * server. Prepare() chooses the level, runs the init command and opens the summary; from there the
 * tests click into the cheat and skill pickers and on to the challenge. The pickers change the
 * preparation model that the fight uses, while ArtifactDungeonModel shows what was stored for the
 * level, and the tests compare the two. Screens and replies arrive over frames, so a click is
 * followed by Until, Frames or Answered before its result is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareModel.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareSystem.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/BattleScreens/BattleCheatsPopups.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Dungeons/ArtifactDungeonBattleSystem.h"
#include "App/Runtime/Dungeons/ArtifactDungeonModel.h"
#include "App/Runtime/Dungeons/Views/ArtifactDungeonChallengePrepareView.h"
#include "App/Runtime/Dungeons/Views/ArtifactDungeonCheatsPrepareView.h"
#include "App/Runtime/Dungeons/Views/ArtifactDungeonCheatsRelationView.h"
#include "App/Runtime/Dungeons/Views/ArtifactDungeonSkillPrepareView.h"
#include "App/Runtime/Dungeons/Views/ArtifactDungeonTipView.h"
#include "App/Runtime/Growth/Cheats/Views/CheatsTipsViews.h"
#include "Vell/Core/Log.h"
#include "Vell/UI/UiTestDriver.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tests/Support/ToastTexts.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Records.h"

namespace App::Runtime::Dungeons::Test {
namespace {

using Summary = ArtifactDungeonChallengePrepareView;
using CheatsPicker = ArtifactDungeonCheatsPrepareView;
using SkillPicker = ArtifactDungeonSkillPrepareView;
using Holder = ArtifactDungeonChallengePrepareViewCheatsHolder;
using Grid = ArtifactDungeonChallengePrepareViewCheatsGirdAdapter;
using InitialInfo = ::App::Runtime::Growth::CheatsTipsInitialInfoView;

// The books a new player holds: the defaults the server gives.
std::size_t OwnedBooks() {
    return Oru::App::Config::ConfigManager::Tables()->Vertical()->DefaultCheats().size();
}

// The shipped design data, with the first artifact level allowing two cheat
// points and two skill stars; the level costs one key (item 9), and the new
// player has passed chapter 3 and holds two keys.
class DungeonPrepareScreensTest : public Progression::Test::SideScreensFixture {
protected:
    // The tables, the hero hook and the player's records are put in place before Login(), so the
    // session starts with them. The two pointers are fetched from the game architecture after
    // that.
    void SetUp() override {
        SideScreensFixture::SetUp();
        std::vector<cfg::ArtifactDungeonLevelCfg> levels(1);
        levels[0].ID = 1;
        levels[0].DungeonID = 1;
        levels[0].DifficultDes = "简单";
        levels[0].CheatsPoint = 2;
        levels[0].SkillStar = 2;
        levels[0].BattleCost.Id = 9;
        levels[0].BattleCost.Num = 1;
        levels[0].Boss = 2003;
        levels[0].MonsterAttkStrengthRatio = 10000;
        levels[0].MonsterHPStrengthRatio = 10000;
        // Replaces just the level block of the shipped data. Cheats, skills and the dungeon row
        // still come from that data, which is why the tests compute names and book counts instead
        // of writing them down.
        Oru::App::Config::ConfigManager::SetTables(ConfigTest::ContainerTablesWith(
            ORU_PLAYSERVER_DESIGN_DATA, {{cfg::ArtifactDungeonLevel::kBlockName, cfg::WriteTable(levels)}}));
        BattleModes::Hooks().battleHero = &StrongHero;
        fakeModes = false;
        // Writes the player's records straight into the server's store: the passed chapter and two
        // of item 9, of which one challenge takes one.
        prepare = [](PlayServer::PlayerStore& store, std::int64_t userId) {
            ::Server::ChapterDataResponse chapters;
            chapters.set_passhighestchapter(3);
            store.Save(userId, PlayServer::Records::kChapters, chapters);
            store.Grant(userId, {{9, 2}});
        };
        Login();
        auto& game = GameArchitecture::Interface();
        dungeon = game.GetSystem<ArtifactDungeonBattleSystem>();
        artifact = game.GetModel<ArtifactDungeonModel>();
        ASSERT_TRUE(dungeon && artifact);
    }

    // As a level screen does: the level chosen, the preparation made, then the summary opened by name.
    std::shared_ptr<Summary> Prepare() {
        auto& game = GameArchitecture::Interface();
        // The level goes first, because the preparation that follows is made for the chosen level.
        SetArtifactDungeonLevelCommand level(1);
        game.SendCommand(level);
        // Opening the summary in the callback means that it appears only after the preparation has
        // succeeded. If it failed, the wait below would run out and fail the test.
        BattleModes::InitDungeonPrepareCommand init(dungeon, dungeon, [] {
            Oru::Core::UI::UIManager::OpenByName(
                "ArtifactDungeonChallengePrepareView",
                std::make_shared<ArtifactDungeonChallengePrepareViewParams>());
        });
        game.SendCommand(init);
        EXPECT_TRUE(Until([] { return IsOpen<Summary>(); }));
        Frames(2);
        return Screen<Summary>();
    }
    template <class T>
    static std::shared_ptr<T> Screen() {
        return Oru::Core::UI::UIManager::Instance()->GetSingletonView<T>();
    }
    // Clicks, waits for the screen and gives it two frames to fill. A screen that never opens is a
    // non-fatal failure here, since ASSERT cannot be used in a function that returns a value, so
    // callers assert the returned pointer.
    template <class T>
    std::shared_ptr<T> ClickOpen(const std::shared_ptr<Oru::Core::UI::UIView>& view,
                                 const std::string& path) {
        Click(view, path);
        EXPECT_TRUE(Until([] { return IsOpen<T>(); })) << path;
        Frames(2);
        return Screen<T>();
    }
    // Lists the cells a grid currently shows, so a count equals the number of items only while
    // they all fit. The pointers belong to the grid; fetch them again after a change. A missing
    // node gives an empty list, which a test for emptiness cannot tell from an empty grid.
    static std::vector<const Holder*> Cells(const std::shared_ptr<Oru::Core::UI::UIView>& view,
                                            const std::string& grid) {
        std::vector<const Holder*> out;
        const auto node = Find(view, grid);
        if (!node.IsSet()) return out;
        for (const auto& h : node->GetComponent<Grid>()->visibleHolders())
            out.push_back(static_cast<const Holder*>(h.get()));
        return out;
    }
    // Chooses the first cheat the picker offers; its id.
    static int ChooseFirst(const std::shared_ptr<CheatsPicker>& picker) {
        const auto cells = Cells(picker, "Panel/UnBattleCheats");
        if (cells.empty()) return 0;
        // The id is read before the click, because choosing moves the cheat to the other grid and
        // the cell may then show another one.
        const int id = cells[0]->Item.Data.id;
        // Invokes the button's handler directly, without a pointer press on the screen. The
        // long-press test uses real screen positions instead.
        cells[0]->_btn->onClick.Invoke();
        Frames(1);
        return id;
    }
    // The simulation logs its battle start at error level; every other entry is still checked at the end.
    void BattleEntered() {
        EXPECT_TRUE(Until([this] { return dungeon->IsBattle(); }));
        std::vector<Vell::LogEntry> kept;
        for (const Vell::LogEntry& e : Vell::Log::Entries())
            if (e.text != "cs     StartNormalBattle,,CS.BattleState.InBattle") kept.push_back(e);
        // Clearing the log also removes the other entries from the check at the end of the test.
        // They are therefore examined here, and errors or "not found" messages are reported as
        // failures.
        Vell::Log::ClearEntries();
        for (const Vell::LogEntry& e : kept)
            if (e.level >= Vell::LogLevel::Error || e.text.find("not found") != std::string::npos)
                ADD_FAILURE() << e.text;
    }
    // Looks through the whole list of toasts, so the message need not be the latest one.
    static bool Toasted(const std::string& text) {
        const auto toasts = Oru::Test::ToastTexts();
        return std::find(toasts.begin(), toasts.end(), text) != toasts.end();
    }

    ArtifactDungeonBattleSystem* dungeon = nullptr;
    ArtifactDungeonModel* artifact = nullptr;
};

TEST_F(DungeonPrepareScreensTest, ChosenCheatAndSkillAreStoredAndTheConfirmedChallengeEntersTheBattle) {
    const auto summary = Prepare();
    ASSERT_TRUE(summary);
    const auto* dungeonRow = Oru::App::Config::ConfigManager::Tables()->ArtifactDungeon()->GetOrDefault(1);
    ASSERT_NE(dungeonRow, nullptr);
    EXPECT_EQ(TextAt(summary, "Panel/TitleTxt"), std::string(dungeonRow->Name) + "·简单");
    EXPECT_EQ(TextAt(summary, "Panel/Cheats/CheatsPointProcessTxt"), "0/2");
    EXPECT_EQ(TextAt(summary, "Panel/Skill/SkillProcessTxt"), "0/2");
    EXPECT_TRUE(Shown(summary, "Panel/ChallengeBtn"));
    // Gives the opening work time to finish, so the count that follows sees an idle screen. One
    // allocating step among the 120 is enough to fail.
    Frames(300);
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Progression::Test::ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";

    const auto cheats = ClickOpen<CheatsPicker>(summary, "Panel/Cheats/CheatsSettingBtn");
    ASSERT_TRUE(cheats);
    const int chosen = ChooseFirst(cheats);
    EXPECT_EQ(TextAt(cheats, "Panel/CheatsProcess"), "1/2");
    ASSERT_EQ(Cells(cheats, "Panel/BattleCheats").size(), 1u);
    EXPECT_EQ(Cells(cheats, "Panel/BattleCheats")[0]->Item.ShowType, 2);
    // The chosen book has moved from the lower grid to the upper one, so the two grids together
    // still show each owned book once.
    EXPECT_EQ(Cells(cheats, "Panel/UnBattleCheats").size(), OwnedBooks() - 1);
    // The back button sends the choice to be stored, so the reply must be in before the stored
    // list is compared.
    Click(cheats, "Panel/BackBtn");
    ASSERT_TRUE(Answered());
    EXPECT_FALSE(IsOpen<CheatsPicker>());
    EXPECT_EQ(artifact->GetCheatsPrepare(1), std::vector<std::int32_t>{chosen});

    const auto skills = ClickOpen<SkillPicker>(summary, "Panel/Skill/SkillSettingBtn");
    ASSERT_TRUE(skills);
    // The pair's super skill is still locked: refused on the screen, nothing spent.
    Click(skills, "Panel/FixedSkillRoot/Row/SkillItem3");
    Frames(2);
    EXPECT_TRUE(Toasted("技能未解锁！"));
    EXPECT_TRUE(Shown(skills, "Panel/FixedSkillRoot/Row/SkillItem3/lock"));
    EXPECT_EQ(TextAt(skills, "Panel/SkillProcessTxt"), "0/2");
    // The first item is skill 1001, as the stored list below shows. One click learns level 1 for
    // one point.
    Click(skills, "Panel/FixedSkillRoot/Row/SkillItem1");
    Frames(1);
    EXPECT_EQ(TextAt(skills, "Panel/SkillProcessTxt"), "1/2");
    Click(skills, "Panel/BackBtn");
    ASSERT_TRUE(Answered());
    // The hero's skill first, then the filled slots; empty ones are not stored.
    const int hero = GameArchitecture::Interface()
                         .GetModel<BattleModes::DungeonBattlePrepareModel>()
                         ->BattleHeroSkills()
                         .HeroSkill()
                         ->Id;
    EXPECT_EQ(artifact->GetSkillPrepare(1), (std::vector<std::int32_t>{hero, 1001}));

    // The summary stayed open beneath the pickers and must have taken over their result without
    // being opened again.
    EXPECT_EQ(TextAt(summary, "Panel/Cheats/CheatsPointProcessTxt"), "1/2");
    EXPECT_EQ(TextAt(summary, "Panel/Skill/SkillProcessTxt"), "1/2");
    EXPECT_EQ(Cells(summary, "Panel/Cheats/CheatsGird").size(), 1u);

    // Points are left: the challenge asks first, and cancelling sends nothing.
    auto tip = ClickOpen<ArtifactDungeonTipView>(summary, "Panel/ChallengeBtn");
    ASSERT_TRUE(tip);
    // IsRunning() is checked after outstanding replies are in, so a challenge sent by mistake
    // would have had time to start.
    Click(tip, "Panel/CancleBtn");
    ASSERT_TRUE(Answered());
    EXPECT_FALSE(dungeon->IsRunning());
    // Opened a second time, which also shows that cancelling left the challenge button usable.
    tip = ClickOpen<ArtifactDungeonTipView>(summary, "Panel/ChallengeBtn");
    ASSERT_TRUE(tip);
    Click(tip, "Panel/CertainBtn");
    // The battle is entered only once the play server admitted the challenge.
    BattleEntered();
}

// Only a picker's back button records the choice: closed by its mask, the
// fight still takes it but nothing is stored; with nothing left to spend the
// challenge starts without asking.
TEST_F(DungeonPrepareScreensTest, PickersClosedByTheMaskStoreNothingAndASpentBudgetChallengesAtOnce) {
    const auto summary = Prepare();
    ASSERT_TRUE(summary);
    const auto cheats = ClickOpen<CheatsPicker>(summary, "Panel/Cheats/CheatsSettingBtn");
    ASSERT_TRUE(cheats);
    // Each pick takes the first cheat still on offer, so the two ids differ. They cost one point
    // each and use up the budget of 2.
    const int first = ChooseFirst(cheats);
    const int second = ChooseFirst(cheats);
    EXPECT_EQ(TextAt(cheats, "Panel/CheatsProcess"), "2/2");
    // Nothing left: a third is refused.
    ChooseFirst(cheats);
    EXPECT_TRUE(Toasted("心法点数不足！"));
    EXPECT_EQ(Cells(cheats, "Panel/BattleCheats").size(), 2u);
    // The fetter overview counts the two picked, at the dungeon's star, against the books owned.
    const auto relation = ClickOpen<ArtifactDungeonCheatsRelationView>(cheats, "Panel/CheatsRelationBtn");
    ASSERT_TRUE(relation);
    EXPECT_EQ(TextAt(relation, "Panel/BattleCheatsGrid/CheatsTotal/CheatsTotalNum"),
              "2/" + std::to_string(OwnedBooks()));
    Click(relation, "Panel/CloseBtn");
    Frames(2);
    EXPECT_FALSE(IsOpen<ArtifactDungeonCheatsRelationView>());
    // Calls the mask handler directly. It closes the picker as the back button does, but without
    // recording.
    cheats->OnClickMaskArea();
    ASSERT_TRUE(Answered());
    EXPECT_FALSE(IsOpen<CheatsPicker>());
    // The stored list stays empty while the preparation model keeps both picks, in the order they
    // were chosen.
    EXPECT_TRUE(artifact->GetCheatsPrepare(1).empty());
    EXPECT_EQ(
        GameArchitecture::Interface().GetModel<BattleModes::DungeonBattlePrepareModel>()->ChosenCheatIds(),
        (std::vector<int>{first, second}));

    const auto skills = ClickOpen<SkillPicker>(summary, "Panel/Skill/SkillSettingBtn");
    ASSERT_TRUE(skills);
    // Two clicks on the same item raise one skill to level 2, a point per level, which spends both
    // stars.
    Click(skills, "Panel/FixedSkillRoot/Row/SkillItem1");
    Frames(1);
    Click(skills, "Panel/FixedSkillRoot/Row/SkillItem1");
    Frames(1);
    EXPECT_EQ(TextAt(skills, "Panel/SkillProcessTxt"), "2/2");
    skills->OnClickMaskArea();
    ASSERT_TRUE(Answered());
    EXPECT_FALSE(IsOpen<SkillPicker>());
    EXPECT_TRUE(artifact->GetSkillPrepare(1).empty());

    Frames(2);
    Click(summary, "Panel/ChallengeBtn");
    Frames(1);
    // With cheats and skills both at 2/2 there is nothing to warn about, so the confirmation must
    // not appear.
    EXPECT_FALSE(IsOpen<ArtifactDungeonTipView>());
    BattleEntered();
}

// A long press shows a cheat instead of doing what its tap does: the first-level
// tip for a shown or unchosen cheat, the detail popup for a chosen one.
TEST_F(DungeonPrepareScreensTest, ALongPressOnACheatShowsItsTipAndChoosesNothing) {
    const auto summary = Prepare();
    ASSERT_TRUE(summary);
    // Presses at the cell's real screen position and keeps holding, so the press passes through
    // the same input handling as a finger. The assertion inside leaves only the lambda; the test
    // itself goes on.
    const auto hold = [](const Holder* cell) {
        ASSERT_TRUE(cell->root.IsAlive());
        Vell::UiTestDriver::HoldAt(Vell::UiTestDriver::ScreenPoint(*cell->root), 1.0f);
        Frames(2);
    };
    // Closes both kinds of popup between the steps. One left open would satisfy the next IsOpen
    // check, or break the check that it is closed.
    const auto closeAll = [] {
        Oru::Core::UI::UIManager::Instance()->CloseView(typeid(InitialInfo));
        Oru::Core::UI::UIManager::Instance()->CloseView(typeid(BattleScreens::BattleCheatsInfoView));
        Frames(2);
    };
    const auto cheats = ClickOpen<CheatsPicker>(summary, "Panel/Cheats/CheatsSettingBtn");
    ASSERT_TRUE(cheats);
    auto offered = Cells(cheats, "Panel/UnBattleCheats");
    ASSERT_FALSE(offered.empty());
    hold(offered[0]);
    EXPECT_TRUE(IsOpen<InitialInfo>());
    EXPECT_FALSE(IsOpen<BattleScreens::BattleCheatsInfoView>());
    // An ordinary tap here would have chosen the cheat, so an empty upper grid shows that the long
    // press did not count as a tap as well.
    EXPECT_TRUE(Cells(cheats, "Panel/BattleCheats").empty());
    closeAll();

    ChooseFirst(cheats);
    // Fetched anew after the choice, because the cells read before it belong to the other grid.
    const auto chosen = Cells(cheats, "Panel/BattleCheats");
    ASSERT_EQ(chosen.size(), 1u);
    hold(chosen[0]);
    EXPECT_TRUE(IsOpen<BattleScreens::BattleCheatsInfoView>());
    EXPECT_FALSE(IsOpen<InitialInfo>());
    // The chosen cheat is still in place, so the hold did not act on the selection.
    EXPECT_EQ(Cells(cheats, "Panel/BattleCheats").size(), 1u);
    closeAll();
    // Leaves through the back button so that the summary shows the chosen cheat, whose cell is
    // held next.
    Click(cheats, "Panel/BackBtn");
    ASSERT_TRUE(Answered());

    const auto shown = Cells(summary, "Panel/Cheats/CheatsGird");
    ASSERT_EQ(shown.size(), 1u);
    hold(shown[0]);
    EXPECT_TRUE(IsOpen<InitialInfo>());
    EXPECT_FALSE(IsOpen<BattleScreens::BattleCheatsInfoView>());
}

}  // namespace
}  // namespace App::Runtime::Dungeons::Test
