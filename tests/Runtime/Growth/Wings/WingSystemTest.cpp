/*
 * Tests the wing rules: unlock tasks, spirit limits, single and quick use, attribute texts, and
 * the replies to wearing and unlocking. Most tests set the model and bag by hand, call the system,
 * then answer the recorded request. The shared log takes toasts, events and tracking in one list,
 * so comparing it whole checks their order and that nothing else happened.
 */
#include <gmock/gmock.h>

#include "tests/Runtime/Growth/GrowthFixture.h"

namespace App::Runtime::Growth::Test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

template <class T>
cfg::FamilyPtr<cfg::WingTaskType> Task(const std::function<void(T&)>& fill) {
    // Fills the concrete task first and only then hands it over as a pointer to the base type, the
    // form the task table stores.
    auto t = std::make_unique<T>();
    fill(*t);
    return cfg::FamilyPtr<cfg::WingTaskType>(std::move(t));
}

class WingSystemTest : public GrowthTest {
protected:
    // Set by hand, so that an id the table lacks can be held.
    void Wear(std::int32_t worn, std::int32_t highest) {
        wingModel->WearWingCid = worn;
        wingModel->WingHighestCid = highest;
    }
};

TEST_F(WingSystemTest, EachTaskKindMeasuresItsOwnProgress) {
    namespace W = cfg::WingTask;
    // These are the tasks for unlocking wing 3. They are added before LoadTables so that the
    // loaded table contains them.
    auto& tasks = wingTasks[3];
    tasks.push_back(Task<W::WearEquipQuality>([](auto& t) { t.Quality = TypeQuality::SSR, t.Count = 4; }));
    tasks.push_back(Task<W::WearEquipStar>([](auto& t) { t.Star = 2, t.Count = 1; }));
    tasks.push_back(Task<W::CheatsCount>([](auto& t) { t.Count = 3; }));
    tasks.push_back(Task<W::CheatsLevelUp>([](auto& t) { t.Level = 5, t.Count = 2; }));
    tasks.push_back(Task<W::ThroughLevel>([](auto& t) { t.Level = 10; }));
    tasks.push_back(Task<W::PetLevelUp>([](auto& t) { t.Level = 2, t.Count = 2; }));
    tasks.push_back(Task<W::EquipLevelUp>([](auto& t) { t.Level = 30; }));
    tasks.push_back(Task<W::PetCount>([](auto& t) { t.Count = 1; }));
    tasks.push_back(Task<W::EquipResonanceLevel>([](auto& t) { t.Level = 2; }));
    LoadTables();
    // Four pieces reach SSR and three reach two stars.
    equip->pieces = {{TypeQuality::UR, 2},
                     {TypeQuality::SSR, 2},
                     {TypeQuality::SSR, 0},
                     {TypeQuality::SSR, 0},
                     {TypeQuality::SR, 3}};
    equip->strength = 31;
    equip->resonance = 2;
    cheats->levels = {5, 6, 1};
    chapters->passed = 9;
    HoldPets({Pet(1, 2, 1), Pet(2, 3, 0)});  // a pet not owned counts by its level too
    // With wing 2 as the highest, wing 3 is next, so the red dot looks at the tasks above.
    Wear(0, 2);

    const auto [met, pairs] = wings->WingTaskIsUnlock(3);
    EXPECT_FALSE(met);
    // Pairs of progress and target, in task order. Progress is not cut at the target: three pieces
    // with two stars give 3 of 1, and strength gives 31 of 30. Cheats of level 5 and 6 count,
    // level 1 does not. Only chapter 9 of 10 falls short, which is enough to make the whole result
    // false.
    EXPECT_THAT(pairs, ElementsAre(std::pair{4, 4}, std::pair{3, 1}, std::pair{3, 3}, std::pair{2, 2},
                                   std::pair{9, 10}, std::pair{2, 2}, std::pair{31, 30}, std::pair{1, 1},
                                   std::pair{2, 2}));
    EXPECT_FALSE(wings->IsWingRedDot());
    // One more chapter meets the last open task, and both the result and the red dot turn.
    chapters->passed = 10;
    EXPECT_TRUE(wings->WingTaskIsUnlock(3).first);
    EXPECT_TRUE(wings->IsWingRedDot());
    // At the last wing nothing is left to unlock.
    Wear(0, 3);
    EXPECT_TRUE(wings->IsMaxLevel());
    EXPECT_FALSE(wings->IsWingRedDot());
}

TEST_F(WingSystemTest, TheWornWingSetsHowOftenASpiritMayBeUsed) {
    struct Case {
        const char* name;
        std::int32_t worn;
        std::int32_t used;
        std::int64_t held;
        std::int32_t wantLimit;
        bool wantUse;
    };
    // Wing 1 has ratio 1.5, so spirit 201 (three uses) may be used four times.
    const Case cases[] = {
        {"uses left and held", 1, 3, 1, 4, true},
        {"at the limit", 1, 4, 1, 4, false},
        {"none held", 1, 0, 0, 4, false},
        {"no row for the worn wing", 9, 0, 5, 0, false},
        {"nothing worn reads row 0", 0, 2, 5, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The highest wing is held at 3, the last one, so that only the spirits vary between
        // cases.
        Wear(c.worn, 3);
        wingModel->SpiritUseData = {{201, c.used}};
        bag = {{201, c.held}};
        EXPECT_EQ(wings->GetSpiritUseMaxCount(201), c.wantLimit);
        EXPECT_EQ(wings->SpiritIsUse(201), c.wantUse);
        EXPECT_EQ(wings->SpiritRedDot(), c.wantUse);
    }
    // A spirit without a row may not be used at all.
    EXPECT_EQ(wings->GetSpiritUseMaxCount(999), 0);
}

TEST_F(WingSystemTest, UsingASpiritAppliesTheServersCountAndToastsOneUse) {
    Wear(1, 1);
    bag = {{201, 2}};
    wings->UseSpirit(202);  // none held: silent
    EXPECT_THAT(Sent(), IsEmpty());
    wings->UseSpirit(201);
    // The reply carries a count of 1 but also the code -1, so neither the model nor the log may
    // change.
    Answer(Reply(
        [](::Server::ServerMessage& m) {
            *m.mutable_usewingspirititemresponse()->mutable_wingspiritdata() = Uses(201, 1);
        },
        -1));
    EXPECT_EQ(wingModel->GetSpiritUseCount(201), 0);
    EXPECT_THAT(log, IsEmpty());

    wings->UseSpirit(201);
    Answer(Reply([](::Server::ServerMessage& m) {
        *m.mutable_usewingspirititemresponse()->mutable_wingspiritdata() = Uses(201, 3);
    }));
    EXPECT_EQ(wingModel->GetSpiritUseCount(201), 3);
    // The toast tells the gain of one use, 50, although the server's count jumps from 0 to 3.
    EXPECT_THAT(log, ElementsAre("toast 攻击+50", "spirit event", "power"));
}

TEST_F(WingSystemTest, QuickUsePlansFromHeldAndLeftAndToastsThePlan) {
    struct Case {
        const char* name;
        std::map<std::int32_t, std::int32_t> used;
        std::map<std::int32_t, std::int64_t> held;
        // Also decides the expected requests: a case with a toast must send nothing, one without
        // must send exactly one.
        std::vector<std::string> wantLog;  // before any reply
    };
    // Wing 3 (ratio 2.5) allows spirit 201 seven uses and 202 five.
    const Case cases[] = {
        {"every spirit at its limit",
         {{201, 7}, {202, 5}},
         {{201, 9}, {202, 9}},
         {"toast 已达最大使用次数！"}},
        {"uses left but nothing held", {{201, 7}}, {}, {"toast 道具不足！"}},
        {"held but at the limit and nothing held elsewhere", {{201, 7}}, {{201, 3}}, {"toast 道具不足！"}},
        {"planned", {{201, 2}}, {{201, 2}, {202, 9}}, {}},
    };
    // The planned case must stay last, because its request and model state are used after the
    // loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wear(3, 3);
        wingModel->SpiritUseData = c.used;
        bag = c.held;
        log.clear();
        sent.clear();
        wings->QuickSpirit();
        EXPECT_EQ(log, c.wantLog);
        EXPECT_EQ(Sent().size(), c.wantLog.empty() ? 1u : 0u);
    }
    // The toasts tell the plan (two of 201, five of 202) even when the server's list is empty.
    Answer(Reply([](::Server::ServerMessage& m) { m.mutable_quickusewingspirititemresponse(); }));
    // Spirit 201 has five uses left but only two are held, so two are planned, worth 2 × 50 = 100.
    // Spirit 202 has nine held but a limit of five; 5 × 15 = 75 ten-thousandths is 0.75%, shown as
    // 0.8%.
    EXPECT_THAT(log, ElementsAre("toasts 0.5: 攻击+100 暴伤+0.8%", "spirit event", "power"));
    // The plan shapes only the toast. With no pairs in the reply the stored count stays at 2.
    EXPECT_EQ(wingModel->GetSpiritUseCount(201), 2);

    log.clear();
    wings->QuickSpirit();
    Answer(Reply([](::Server::ServerMessage& m) {
        auto* r = m.mutable_quickusewingspirititemresponse();
        *r->add_wingspiritdatas() = Uses(201, 4);
        *r->add_wingspiritdatas() = Uses(202, 5);
    }));
    // Here the counts come from the reply's pairs.
    EXPECT_EQ(wingModel->GetSpiritUseCount(201), 4);
    EXPECT_EQ(wingModel->GetSpiritUseCount(202), 5);
}

TEST_F(WingSystemTest, SpiritTextsAndSums) {
    wingModel->SpiritUseData = {{201, 4}, {202, 10}};
    EXPECT_EQ(wings->GetAttrShowTxt(202, 10), "暴伤+1.5%");
    // The integer division gives 13, plus 1 is 14 uses; 14 × 15 = 210 ten-thousandths, shown as
    // 2.1%.
    EXPECT_EQ(wings->GetAttrShowTxt(202, 200 / 15 + 1), "暴伤+2.1%");
    wingModel->SpiritUseData[202] = 40;
    // Forty uses at 15 each make 600, written as 6% with no trailing decimal.
    EXPECT_EQ(wings->GetSpiritAttrByShow(202), (std::pair<std::string, std::string>{"暴伤", "6%"}));
    EXPECT_EQ(wings->GetSpiritAttrByShow(201), (std::pair<std::string, std::string>{"攻击", "200"}));
    EXPECT_EQ(wings->GetAttrShowTxt(999, 1), "");
    EXPECT_EQ(wings->GetSpiritAttr(999), (std::pair<AttrType, std::int64_t>{AttrType::NU, 0}));
    // Sums are raw values: 4 × 50 = 200 attack, and 600 for the percentage attribute, not the 6 of
    // its text.
    EXPECT_THAT(wings->GetAllSpiritAttr(), ElementsAre(std::pair{AttrType::Attack, std::int64_t{200}},
                                                       std::pair{AttrType::CritHurtP, std::int64_t{600}}));
}

TEST_F(WingSystemTest, WearAndUnlockRepliesSetTheIdsAndTell) {
    std::vector<std::int32_t> got;
    wings->UnlockWing(1, [&](std::int32_t id) { got.push_back(id); });
    EXPECT_THAT(Sent(), ElementsAre("UnlockWing 1"));
    Answer(Reply([](::Server::ServerMessage& m) { m.mutable_unlockwingresponse()->set_winghighestlevel(2); },
                 2));
    // Code 2 marks a refusal, so the id in the message is ignored.
    EXPECT_EQ(wingModel->WingHighestCid, 0);

    wings->UnlockWing(1, [&](std::int32_t id) { got.push_back(id); });
    Answer(
        Reply([](::Server::ServerMessage& m) { m.mutable_unlockwingresponse()->set_winghighestlevel(2); }));
    // Wing 1 was asked for, but the id kept is the 2 from the reply.
    EXPECT_EQ(wingModel->WingHighestCid, 2);
    EXPECT_EQ(wingModel->GetNextWingCfg()->Id, 3);
    EXPECT_THAT(log,
                ElementsAre("unlock event", "wing dot", "power", "track wings_upgrade wings_level=1阶1星"));

    log.clear();
    wings->WearWing(2, [&](std::int32_t id) { got.push_back(id); });
    Answer(Reply([](::Server::ServerMessage& m) { m.mutable_wearwingresponse(); }));  // no id: nothing worn
    EXPECT_EQ(wingModel->WearWingCid, 0);
    EXPECT_THAT(log, ElementsAre("wear event"));
    // The unlock gave 2 and the wear reply without an id gave 0. The refused unlock added nothing,
    // so its callback was not run.
    EXPECT_THAT(got, ElementsAre(2, 0));
}

}  // namespace
}  // namespace App::Runtime::Growth::Test
