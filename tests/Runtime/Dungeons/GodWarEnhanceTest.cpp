/*
 * Checks the tower's enhancement rules on small hand-made tables, with a recorded API in place of
 * a server. SetUp loads the tables, fills the model from a login reply and then empties the event
 * and error logs, so a test sees just what it causes itself. Requests go out through commands or
 * direct system calls, are compared as text, and are answered by hand with Answer. The model, the
 * event log and the error log then show whether the reply was applied.
 */
#include "App/Runtime/Dungeons/GodWarDungeonCommands.h"
#include "Vell/Core/Log.h"
#include "tests/Runtime/Dungeons/GodWarDungeonFixture.h"

namespace App::Runtime::Dungeons::Test {
namespace {

using Strings = std::vector<std::string>;

// The fixture's floors, enhancements 1-3, and slot rows unlocking at 1, 3, 5,
// 6 and then 2: the count stops at the first row out of reach.
class GodWarEnhanceTest : public DungeonsTest {
protected:
    void SetUp() override {
        DungeonsTest::SetUp();
        std::vector<cfg::GodWarDungeonCfg> floors;
        // Tuples are floor id, section and level. Section and level are stored apart from the id,
        // so the slot rule can compare one floor's section with another floor's level.
        for (auto [id, section, level] : std::vector<std::tuple<int, int, int>>{
                 {34, 3, 4}, {35, 3, 5}, {44, 4, 4}, {45, 4, 5}, {51, 5, 1}}) {
            auto& f = floors.emplace_back();
            f.ID = id;
            f.DungeonID = section;
            f.Level = level;
        }
        std::vector<cfg::GodWarEnhanceCfg> enhances(3);
        for (int i = 0; i < 3; ++i) enhances[static_cast<std::size_t>(i)].Id = i + 1;
        std::vector<cfg::GodWarEnhanceSlotCfg> slots;
        // The order matters: at a value of 5, counting every row within reach would give 4, while
        // stopping at the 6 gives 3.
        const int unlock[] = {1, 3, 5, 6, 2};
        for (int i = 0; i < 5; ++i) {
            auto& s = slots.emplace_back();
            s.Slot = i;
            s.UnlockDungeonLevel = unlock[i];
        }
        std::map<std::string, cfg::Bytes> blocks = {
            {cfg::GodWarDungeon::kBlockName, cfg::WriteTable(floors)},
            {cfg::GodWarEnhance::kBlockName, cfg::WriteTable(enhances)},
            {cfg::GodWarEnhanceSlot::kBlockName, cfg::WriteTable(slots)}};
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(ConfigTest::LoaderOf(std::move(blocks)));
        Oru::App::Config::ConfigManager::SetTables(tables);

        ::Server::GetGodWarDungeonDataResponse login;
        auto* d = login.mutable_godwardungeondata();
        // Starting state for all tests here: two points, offers 1 and 2, and enhancement 3 at
        // level 1 in slot 0. The failure test expects exactly these values to survive.
        d->set_enhancepoint(2);
        d->add_enhancepool(1);
        d->add_enhancepool(2);
        *d->add_haveenhances() = Enhance(3, 1, 0);
        godWar->LoadData(&login);
        tower->IsSelectThisLoginNotHint = false;
        Watch<SelectEnhanceEvent>("selected");
        Watch<GiveUpSelectEnhanceEvent>("given up");
        Watch<HintStateChangeEvent>("hint");
        // Anything recorded while loading is dropped here, after the watches are in place.
        TakeLog();
        Vell::Log::ClearEntries();
    }

    std::vector<EnhanceData> Owned() const { return godWar->HaveEnhances; }
};

// The value is the larger of the current floor's section and the highest passed floor's level, and
// at least 1. For 44 / 35 that is max(4, 5) = 5, which reaches the rows 1, 3 and 5, so three
// slots.
TEST_F(GodWarEnhanceTest, UsableSlotsFollowTheLargerOfCurrentSectionAndHighestPassedLevel) {
    struct Case {
        std::int32_t curr;
        std::int32_t highest;
        std::int32_t slots;
    };
    for (const Case c : {Case{0, 0, 1},     // nothing passed: v = 1
                         Case{34, 0, 2},    // section 3 before any pass
                         Case{34, 34, 2},   // section 3, level 4: v = 4
                         Case{44, 35, 3},   // level 5 beats section 4
                         Case{51, 51, 3},   // section 5 beats level 1
                         Case{51, 45, 3}})  // v = 5: the 6 stops the count before the 2
    {
        godWar->CurrLevel = c.curr;
        godWar->PassHighestLevel = c.highest;
        EXPECT_EQ(tower->GetUnlockSlotCount(), c.slots) << c.curr << " / " << c.highest;
    }
}

TEST_F(GodWarEnhanceTest, ChoiceReplyRefillsTheOwnedSetInSlotOrder) {
    // A command left at its defaults still sends a request, with -1 standing for no replacement.
    DungeonsArchitecture::Interface().SendCommand(SelectEnhanceCommand{});
    SelectEnhanceCommand replace;
    replace.Id = 2;
    replace.ReplaceEnhance = 3;
    DungeonsArchitecture::Interface().SendCommand(replace);
    EXPECT_EQ(Sent(towerApi),
              (Strings{"api/v1/GodWarDungeon/SelectEnhance Id: 0 ReplaceEnhance: -1 Slot: 0",
                       "api/v1/GodWarDungeon/SelectEnhance Id: 2 ReplaceEnhance: 3 Slot: 0"}));

    auto reply = Ok();
    auto* r = reply->mutable_selectenhanceresponse();
    r->set_enhancepoint(1);
    *r->add_haveenhances() = Enhance(2, 1, 2);
    *r->add_haveenhances() = Enhance(3, 4, 0);
    *r->add_haveenhances() = Enhance(1, 2, 1);
    r->add_enhancepool(3);
    Answer(towerApi, reply);

    EXPECT_EQ(Owned(), (std::vector<EnhanceData>{{3, 4, 0}, {1, 2, 1}, {2, 1, 2}}));
    EXPECT_EQ(godWar->EnhancePoint, 1);
    // The offers are replaced as a whole: {1, 2} becomes {3}, with nothing appended.
    EXPECT_EQ(godWar->EnhancePool, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(TakeLog(), (Strings{"selected"}));
}

TEST_F(GodWarEnhanceTest, GiveUpSendsOnlyWithPointsAndAppliesItsReply) {
    // Without points the call ends before the API is reached, so there is no request to answer.
    godWar->EnhancePoint = 0;
    tower->GiveUpSelectEnhance();
    EXPECT_TRUE(towerApi->calls.empty());

    godWar->EnhancePoint = 2;
    DungeonsArchitecture::Interface().SendCommand(GiveUpSelectEnhanceCommand{});
    EXPECT_EQ(Sent(towerApi), (Strings{"api/v1/GodWarDungeon/GiveUpSelectEnhance"}));
    auto reply = Ok();
    reply->mutable_giveupenhanceresponse()->set_enhancepoint(1);
    reply->mutable_giveupenhanceresponse()->add_enhancepool(2);
    Answer(towerApi, reply);
    EXPECT_EQ(godWar->EnhancePoint, 1);
    EXPECT_EQ(godWar->EnhancePool, (std::vector<std::int32_t>{2}));
    // Giving up spends a point and changes the offers, but the held enhancements stay as they
    // were.
    EXPECT_EQ(Owned(), (std::vector<EnhanceData>{{3, 1, 0}}));
    EXPECT_EQ(TakeLog(), (Strings{"given up"}));
}

TEST_F(GodWarEnhanceTest, FailedRepliesLogTheMessageAndKeepTheState) {
    for (const bool choice : {true, false}) {
        if (choice)
            tower->SelectEnhance(1, -1, 1);
        else
            tower->GiveUpSelectEnhance();
        auto reply = Refused();
        // The refused reply carries zero points in both payloads. Applying either one despite the
        // failure would turn the 2 into 0 and show up below.
        reply->mutable_selectenhanceresponse()->set_enhancepoint(0);
        reply->mutable_giveupenhanceresponse()->set_enhancepoint(0);
        Answer(towerApi, reply);
        EXPECT_EQ(godWar->EnhancePoint, 2) << choice;
        EXPECT_EQ(godWar->EnhancePool, (std::vector<std::int32_t>{1, 2})) << choice;
        EXPECT_EQ(Owned(), (std::vector<EnhanceData>{{3, 1, 0}})) << choice;
        EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "refused")) << choice;
        // Cleared so that the second pass has to log its own message and cannot pass on the first
        // one's.
        Vell::Log::ClearEntries();
    }
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(GodWarEnhanceTest, HintSwitchFlipsForTheSessionAndTellsTheScreen) {
    DungeonsArchitecture::Interface().SendCommand(ChangeHintStateCommand{});
    EXPECT_TRUE(tower->IsSelectThisLoginNotHint);
    // The second flip calls the system directly, so the command and the method are both shown to
    // raise the event: false, true, then false again.
    tower->SetHintState();
    EXPECT_FALSE(tower->IsSelectThisLoginNotHint);
    EXPECT_EQ(TakeLog(), (Strings{"hint", "hint"}));
}

}  // namespace
}  // namespace App::Runtime::Dungeons::Test
