/*
 * Tests sweeping a passed chapter against the play server, from the request to the change in the
 * player's item counts. SetUp leaves a prepare function that stores the chapter record, so it has
 * to be in place before Login. One test goes through CombatPrepareSystem, the other calls
 * CombatApi directly so that the server's own refusals are seen.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/BattleModes/CombatApi.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Progression/ChapterModle.h"
#include "App/Runtime/Progression/CombatPrepareSystem.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"
#include "tools/playserver/PlayerStore.h"

namespace App::Runtime::Progression::Test {
namespace {

constexpr std::int32_t kGold = 100001, kEnergy = 3;

class SweepRoadTest : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        // Chapter 1 passed in 180 s.
        prepare = [](PlayServer::PlayerStore& store, std::int64_t userId) {
            ::Server::ChapterDataResponse chapters;
            chapters.set_passhighestchapter(1);
            auto* info = chapters.add_chapterdata();
            info->set_chapterid(1);
            info->set_processstate(180);
            store.SaveRecord(userId, "chapter", chapters.SerializeAsString());
        };
    }
    CombatPrepareSystem* Combat() { return GameArchitecture::Interface().GetSystem<CombatPrepareSystem>(); }
    // Adds up every gold entry, since a reward may list the same item id more than once.
    static std::int64_t GoldOf(const ::Server::CommonReward& reward) {
        std::int64_t gold = 0;
        for (const auto& i : reward.items())
            if (i.id() == kGold) gold += i.num();
        return gold;
    }
};

// The main screen's sweep: the passed chapter's drops for its whole challenge
// time, paid with energy, and its reward doubled once.
TEST_F(SweepRoadTest, ASweepOfThePassedChapterPaysItsDropsAndItsDoubleOnlyOnce) {
    Login();
    // Stops here if the stored record did not reach the client's model, as the sweep below depends
    // on it.
    ASSERT_EQ(GameArchitecture::Interface().GetModel<ChapterModle>()->PassHighestChapter(), 1);
    const std::int64_t energy = Count(kEnergy), gold = Count(kGold);
    std::shared_ptr<const ::Server::CommonReward> reward;
    Combat()->ChapterSweep(1,
                           [&](std::shared_ptr<const ::Server::CommonReward> r) { reward = std::move(r); });
    ASSERT_TRUE(Until([&] { return reward != nullptr; }));
    const std::int64_t swept = GoldOf(*reward);
    EXPECT_GT(swept, 0);
    EXPECT_EQ(Count(kGold), gold + swept);
    // One sweep costs 5 energy.
    EXPECT_EQ(Count(kEnergy), energy - 5);

    bool doubled = false;
    Combat()->DoubleSweepReward(1, [&] { doubled = true; });
    ASSERT_TRUE(Until([&] { return doubled; }));
    // The double adds the swept amount once more: from 100 gold, a sweep of 40 gives 140 and its
    // double 180.
    EXPECT_EQ(Count(kGold), gold + 2 * swept);
    bool again = false;
    Combat()->DoubleSweepReward(1, [&] { again = true; });
    // A refused double never runs its callback, so there is no flag to wait for. Waiting for the
    // replies instead makes the check that again stayed false meaningful.
    ASSERT_TRUE(Answered());
    EXPECT_FALSE(again);
    EXPECT_EQ(Count(kGold), gold + 2 * swept);
}

// The client refuses these itself; the server holds to the same rules.
TEST_F(SweepRoadTest, TheServerRefusesASweepOfAChapterNotPassedAndADoubleWithoutASweep) {
    Login();
    const std::int64_t energy = Count(kEnergy), gold = Count(kGold);
    BattleModes::CombatApi api;
    std::vector<std::int32_t> codes;
    // A null reply is recorded as 99, so the list still reaches three entries and the comparison
    // fails rather than the wait.
    const auto record = [&](const Oru::App::ReplyPtr& r) { codes.push_back(r ? r->result().errcode() : 99); };
    api.DoubleSweepReward(1, record);
    api.ChapterSweep(2, record);
    api.ChapterSweep(0, record);
    ASSERT_TRUE(Until([&] { return codes.size() == 3; }));
    // Codes are matched in the order of the requests: the double has no sweep behind it, chapter 2
    // lies above the highest passed chapter 1, and chapter 0 is refused as well.
    EXPECT_EQ(codes, (std::vector<std::int32_t>{::Oru::ErrorCode_TimesLimit, ::Oru::ErrorCode_Fail,
                                                ::Oru::ErrorCode_Fail}));
    // A refusal must neither take the energy nor pay out gold.
    EXPECT_EQ(Count(kEnergy), energy);
    EXPECT_EQ(Count(kGold), gold);
}

}  // namespace
}  // namespace App::Runtime::Progression::Test
