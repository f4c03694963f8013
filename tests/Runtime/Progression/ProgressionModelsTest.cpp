/*
 * Checks the chapter, elite chapter and combat preparation models by handing them hand-built
 * server messages and reading their state back, with no login or request made by the tests. Set-up
 * loads the design data, initialises the architecture and fetches the two chapter models. Most
 * tests then feed a login reply to a model, change it through the model or its system, and compare
 * the result. The expected numbers follow from the design data, so a change to its thresholds,
 * times or chapter count shows up here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Progression/ChapterModle.h"
#include "App/Runtime/Progression/ChapterSystem.h"
#include "App/Runtime/Progression/CombatPrepareModel.h"
#include "App/Runtime/Progression/EliteChapterModel.h"
#include "App/Runtime/Progression/EliteChapterSystem.h"
#include "tests/Support/EngineTest.h"
#include "tools/playserver/Services/ProgressionService.h"

namespace App::Runtime::Progression::Test {
namespace {

// The shipped design data: chapters 1 to 3 of 180 s, first-pass rewards at
// 60, 120 and 180 s, one elite chapter.
class ProgressionModelsTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto tables = PlayServer::Services::LoadDesignData(ORU_PLAYSERVER_DESIGN_DATA);
        // A fatal failure here ends the set-up with both model pointers still null; GoogleTest
        // then skips the test body, so nothing dereferences them.
        ASSERT_TRUE(tables);
        Oru::App::Config::ConfigManager::SetTables(std::const_pointer_cast<cfg::Tables>(tables));
        GameArchitecture::Interface();
        GameArchitecture::MakeSureArchitecture();
        chapters = GameArchitecture::Interface().GetModel<ChapterModle>();
        elite = GameArchitecture::Interface().GetModel<EliteChapterModel>();
    }
    // Builds a login reply holding one chapter record. The process is the best time in seconds,
    // and bit i of the mask marks reward entry i as received. It is returned by value so that a
    // test can add further chapters.
    static ::Server::ChapterDataResponse Login(int highest, int chapter, int process, int mask) {
        ::Server::ChapterDataResponse msg;
        msg.set_passhighestchapter(highest);
        auto* c = msg.add_chapterdata();
        c->set_chapterid(chapter);
        c->set_processstate(process);
        c->set_rewardreceivestate(mask);
        return msg;
    }
    // Gives the reached and received flags of one chapter's entries, in list order, so one
    // comparison also checks their count and order.
    std::vector<std::pair<bool, bool>> Entries(int chapter) const {
        std::vector<std::pair<bool, bool>> out;
        for (const auto& e : chapters->GetChapterRewardProcessList())
            if (e->ChapterID == chapter) out.emplace_back(e->IsPass, e->IsReceive);
        return out;
    }
    ChapterModle* chapters = nullptr;
    EliteChapterModel* elite = nullptr;
};

TEST_F(ProgressionModelsTest, FirstPassEntriesAreReachedByTimeAndTheLastOnlyOnceThePassIsRecorded) {
    const auto login = Login(0, 1, 150, 0b101);
    chapters->InitChapterPlayerData(&login);
    using E = std::vector<std::pair<bool, bool>>;
    // 150 s reaches the 60 s and 120 s entries but not the 180 s one, while mask 0b101 marks the
    // first and third received. The third shows that the two flags are independent.
    EXPECT_EQ(Entries(1), (E{{true, true}, {true, false}, {false, true}}));
    EXPECT_EQ(Entries(2), (E{{false, false}, {false, false}, {false, false}}));
    // The second entry, reached but not received, is the one that can be claimed.
    EXPECT_TRUE(chapters->IsCanReciveChapterReward());
    chapters->RecordChapterProcess(1, 200);
    // 200 s is beyond the 180 s threshold, yet time alone does not reach the last entry.
    EXPECT_FALSE(Entries(1)[2].first);
    ASSERT_TRUE(chapters->SetPassHighestChapter(1));
    chapters->RecordChapterProcess(1, 200);
    EXPECT_TRUE(Entries(1)[2].first);
    chapters->UpdateChapterRewardState(1, 0b111);
    EXPECT_FALSE(chapters->IsCanReciveChapterReward());
    // The best time is kept and capped at the challenge time.
    chapters->RecordChapterProcess(1, 90);
    // The 200 s was stored as 180, and the later 90 did not lower it.
    EXPECT_EQ(chapters->GetChapterProcess(1), 180);
    EXPECT_EQ(chapters->GetChapterProcess(2), 0);
}

TEST_F(ProgressionModelsTest, AtLoginTheLastEntryIsReachedUpToTheHighestPassedChapterItself) {
    // Chapters 2 and 3 held out to the end; only chapter 2 is passed.
    auto login = Login(2, 2, 180, 0);
    auto* next = login.add_chapterdata();
    next->set_chapterid(3);
    next->set_processstate(180);
    next->set_rewardreceivestate(0);
    chapters->InitChapterPlayerData(&login);
    using E = std::vector<std::pair<bool, bool>>;
    // Chapter 2 equals the highest passed chapter, so the comparison includes it; chapter 3 has
    // the same 180 s but lies above it.
    EXPECT_EQ(Entries(2), (E{{true, false}, {true, false}, {true, false}}));
    EXPECT_EQ(Entries(3), (E{{true, false}, {true, false}, {false, false}}));
}

TEST_F(ProgressionModelsTest, AThresholdOfZeroIsReachedByAChapterWithoutProgress) {
    auto* row = const_cast<cfg::Chapter::ChapterRewardCfg*>(chapters->GetChapterRewardCfg(2));
    ASSERT_NE(row, nullptr);
    // Changed before the login reply is applied, so that the entries are worked out against the
    // new threshold. Chapter 2 is absent from that reply, so its time counts as 0, which meets 0
    // but not the later thresholds.
    row->FirstProcessReward[0].Process = 0;
    const auto login = Login(0, 1, 150, 0);
    chapters->InitChapterPlayerData(&login);
    using E = std::vector<std::pair<bool, bool>>;
    EXPECT_EQ(Entries(2), (E{{true, false}, {false, false}, {false, false}}));
}

TEST_F(ProgressionModelsTest, TheBattleRewardsAreTheResultsItemsInOrderAsSent) {
    auto* prepare = GameArchitecture::Interface().GetModel<CombatPrepareModel>();
    ASSERT_NE(prepare, nullptr);
    constexpr std::int32_t kGold = 100001, kNoRow = 987654;
    ::Server::CommonReward reward;
    // A repeated id, an id without a config row and a negative count: none may be merged, dropped
    // or clamped.
    for (const auto& [id, num] : {std::pair{kGold, 5}, std::pair{kNoRow, 2}, std::pair{kGold, -3}}) {
        auto* item = reward.add_items();
        item->set_id(id);
        item->set_num(num);
    }
    prepare->BattleInfoSyncReward(&reward);
    prepare->BattleInfoSyncReward(&reward);  // refilled, not added to
    std::vector<std::tuple<std::int32_t, std::int64_t, bool>> kept;
    for (const auto& r : prepare->BattleRewards) kept.emplace_back(r.cid, r.Num, r.Cfg != nullptr);
    EXPECT_EQ(kept, (std::vector<std::tuple<std::int32_t, std::int64_t, bool>>{
                        {kGold, 5, true}, {kNoRow, 2, false}, {kGold, -3, true}}));
}

TEST_F(ProgressionModelsTest, TheHighestChapterRisesOnlyUpwardsAndWithinTheLastChapter) {
    const auto login = Login(99, 1, 0, 0);
    chapters->InitChapterPlayerData(&login);
    // 99 is cut to the last chapter, and the chapter being played stops there too instead of
    // moving on to 4.
    EXPECT_EQ(chapters->PassHighestChapter(), 3);
    EXPECT_EQ(chapters->PassingChapter(), 3);
    // Unlike SetPassHighestChapter, this can lower the value, here from 3 to 1.
    chapters->SetAnyChapter(1);
    struct Case {
        int to;
        bool changes;
    };
    // Equal, lower and past the last chapter are refused. The accepted 2 comes last, so the
    // refusals are all measured against 1.
    for (const Case c : {Case{1, false}, Case{0, false}, Case{4, false}, Case{2, true}})
        EXPECT_EQ(chapters->SetPassHighestChapter(c.to), c.changes) << c.to;
    EXPECT_EQ(chapters->PassHighestChapter(), 2);
}

TEST_F(ProgressionModelsTest, AQuickBattleStartsTwoMinutesBeforeTheBestTimeFromTheFirstQuickRow) {
    auto* system = GameArchitecture::Interface().GetSystem<ChapterSystem>();
    struct Case {
        int best;
        bool qualifies;
        int minute;
    };
    // Whole minutes less two: 179 s gives 2 - 2 = 0 and does not qualify, 180 s gives 3 - 2 = 1,
    // and 600 s is capped at 180 and gives 1 as well.
    for (const Case c : {Case{179, false, 0}, Case{180, true, 1}, Case{600, true, 1}}) {
        const auto login = Login(0, 1, c.best, 0);
        chapters->InitChapterPlayerData(&login);
        chapters->RecordChapterProcess(1, c.best);
        EXPECT_EQ(system->IsQuickBattle(1), std::make_pair(c.qualifies, c.minute)) << c.best;
    }
    // With no best time the sum is 0 - 2, and the negative minute is returned unclamped.
    EXPECT_EQ(system->IsQuickBattle(2).second, -2);
}

TEST_F(ProgressionModelsTest, SelectedChapterMovesWithinOneAndThePlayingChapter) {
    auto* system = GameArchitecture::Interface().GetSystem<ChapterSystem>();
    int moves = 0;
    // Counts the events, since a refused move must also be silent.
    auto sub = GameArchitecture::Interface().RegisterEvent<ChangeChapterEvent>([&](const auto&) { ++moves; });
    chapters->SelectedChapter = 1;
    system->ChangeChapter(-1);
    system->ChangeChapter(+1);  // chapter 1 is the playing one
    EXPECT_EQ(chapters->SelectedChapter, 1);
    EXPECT_EQ(moves, 0);
    // Passing chapter 1 makes chapter 2 the playing one, which opens the step up.
    chapters->SetAnyChapter(1);
    system->ChangeChapter(+1);
    EXPECT_EQ(chapters->SelectedChapter, 2);
    EXPECT_EQ(moves, 1);
}

TEST_F(ProgressionModelsTest, AutoPlaySettingsUpdateOnlyWhatARecordCarries) {
    using Slots = std::vector<std::pair<std::int32_t, std::int32_t>>;
    const auto slots = [](const SlotMap& m) {
        Slots out;
        for (const auto& [k, v] : m) out.emplace_back(k, v);
        return out;
    };
    ::Server::EliteChapterDataResponse login;
    login.set_passhighestchapter(5);
    elite->InitEliteChapterPlayerData(&login);
    // The 5 is cut to 1, the only elite chapter in the data.
    EXPECT_EQ(elite->PassHighestChapter, 1);
    EXPECT_TRUE(elite->AutoTouchCheatsFetterData.Empty());  // no record: no slots

    login.mutable_autotouchdata()->set_autotouchusecollegebadgecount(7);
    elite->InitEliteChapterPlayerData(&login);
    // Once a record exists, even one carrying only the badge count, the slots are filled with
    // zeros: four for cheats, three for skills.
    EXPECT_EQ(slots(elite->AutoTouchCheatsFetterData), (Slots{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(slots(elite->AutoTouchSkillsData), (Slots{{0, 0}, {1, 0}, {2, 0}}));

    auto* system = GameArchitecture::Interface().GetSystem<EliteChapterSystem>();
    system->SetAutoTouchPrepareCheats(2, 11);
    // Slot 4 is outside 0 to 3, so this call adds nothing.
    system->SetAutoTouchPrepareCheats(4, 12);
    ::App::RecordEliteChapterAutoTouchData reply;
    // Setting false explicitly makes the field present, which is how it differs from one left out.
    reply.set_isopenautotouch(false);
    elite->IsOpenAutoTouch = true;
    elite->UpdateRecordAutoTouchData(false, &reply);
    EXPECT_FALSE(elite->IsOpenAutoTouch);
    EXPECT_EQ(elite->AutoTouchUseCollegeBadgeCount, 7);
    // The reply carried no cheats, so the 11 set locally survives.
    EXPECT_EQ(slots(elite->AutoTouchCheatsFetterData), (Slots{{0, 0}, {1, 0}, {2, 11}, {3, 0}}));
    auto* e = reply.add_autotouchskillsdata();
    e->set_key(0);
    e->set_value(9);
    elite->UpdateRecordAutoTouchData(false, &reply);
    // A list that is carried replaces the old one whole: slots 1 and 2 are gone, not merged.
    EXPECT_EQ(slots(elite->AutoTouchSkillsData), (Slots{{0, 9}}));
}

}  // namespace
}  // namespace App::Runtime::Progression::Test
