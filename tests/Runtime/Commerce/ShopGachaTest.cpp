/*
 * Tests the card pool draws: which item pays, whether a draw leads to an ad, a request or a
 * missing-item event, and what the reply changes in the model and the tracked records. A test sets
 * the bag, the level and the free draws, calls the system and compares the log and the requests
 * with expected lines; Answer then feeds the reply back. The log and the request list carry over
 * between calls, so they are cleared wherever a step needs a fresh view.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Runtime/Commerce/ShopFixture.h"

namespace App::Runtime::Commerce::Test {
namespace {

using cfg::CardPoolType;
using cfg::LotteryType;

class ShopGachaTest : public ShopTest {
protected:
    // The base runs first because it builds the architecture that the subscriptions need. Two
    // events get handlers of their own, since the log line shows their contents.
    void SetUp() override {
        ShopTest::SetUp();
        Watch<SuccessSingleLotteryEvent>("single done");
        subs.push_back(ShopArchitecture::Interface().RegisterEvent<FaildLotteryEvent>(
            [this](const FaildLotteryEvent& e) {
                log.push_back("lacks " + std::string(e.ItemCfg ? e.ItemCfg->Name : "?"));
            }));
        subs.push_back(ShopArchitecture::Interface().RegisterEvent<SuccessMultipleLotteryEvent>(
            [this](const SuccessMultipleLotteryEvent& e) {
                // An event without a reward shows -1 items, which tells it apart from a reward
                // with an empty list, shown as 0. Pool 0 stands for an event without a pool
                // record.
                log.push_back(fmt::format("multi done pool {} items {}",
                                          e.CardPoolCfg ? e.CardPoolCfg->ID : 0,
                                          e.Reward ? e.Reward->items_size() : -1));
            }));
    }

    // Gives the pool n free draws on the pinned day. The count is set after the snapshot so that
    // the snapshot cannot overwrite it, and the log is cleared last to drop whatever the update
    // caused.
    void Free(CardPoolType pool, std::int32_t n) {
        ::Server::GetShopDataResponse r;
        r.mutable_shopdata()->set_lastlogintime(kNoon);
        model->UpdateShopData(&r);
        model->SetFreeLotteryNumByType(pool, n);
        log.clear();
    }

    // The requests sent so far as "<action> <bytes>".
    std::vector<std::string> Requests() const {
        std::vector<std::string> out;
        // Keeps what follows the last slash. Without a slash, rfind gives npos, and adding 1 wraps
        // to 0, so the whole path is kept.
        for (const auto& s : sent) out.push_back(s.path.substr(s.path.rfind('/') + 1) + " " + Hex(s.bytes));
        return out;
    }

    // The first call creates the reward message in the reply, so a reply on which this is not
    // called serves as a draw without rewards.
    static void Item(::Server::ServerMessage& m, std::int32_t id, std::int64_t num) {
        auto* it = m.mutable_commonreward()->add_items();
        it->set_id(id);
        it->set_num(num);
    }
};

TEST_F(ShopGachaTest, DrawCostTakesThePriorityCostWhenTheBagHoldsIt) {
    const auto* t = Oru::App::Config::ConfigManager::Tables();
    const auto* cheats = &t->CardPool()->Get(kCheats0);
    const auto* pet = &t->CardPool()->Get(kPet);
    const struct {
        const cfg::Shop::CardPoolCfg* pool;
        CardPoolType type;
        LotteryType kind;
        std::int32_t ticket;  // held of kCheatsTicket (cheats, pet) or kEquipTicket (equipment)
        std::int32_t id;      // 0: no cost
        std::int64_t num;
    } cases[] = {
        {cheats, CardPoolType::CheatsPool, LotteryType::SingleLottery, 1, kCheatsTicket, 1},
        {cheats, CardPoolType::CheatsPool, LotteryType::SingleLottery, 0, kStick, 100},
        {cheats, CardPoolType::CheatsPool, LotteryType::TenLottery, 10, kCheatsTicket, 10},
        {cheats, CardPoolType::CheatsPool, LotteryType::TenLottery, 9, kStick, 900},
        {cheats, CardPoolType::CheatsPool, LotteryType::HundredLottery, 100, kCheatsTicket, 100},
        {cheats, CardPoolType::CheatsPool, LotteryType::HundredLottery, 0, kStick, 9000},
        {pet, CardPoolType::PetPool, LotteryType::SingleLottery, 0, kStick, 100},
        {cheats, CardPoolType::CheatsPool, static_cast<LotteryType>(3), 100, 0, 0},
        {nullptr, CardPoolType::CheatsPool, LotteryType::TenLottery, 100, 0, 0},
        // The equipment pool ignores the record: its costs come by equipment step, the ten list for any
        // batch.
        {nullptr, CardPoolType::EquipPool, LotteryType::SingleLottery, 1, kEquipTicket, 1},
        {nullptr, CardPoolType::EquipPool, LotteryType::SingleLottery, 0, kStick, 150},
        {nullptr, CardPoolType::EquipPool, LotteryType::TenLottery, 10, kEquipTicket, 10},
        {nullptr, CardPoolType::EquipPool, LotteryType::HundredLottery, 9, kStick, 1350},
        {cheats, static_cast<CardPoolType>(3), LotteryType::TenLottery, 100, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "pool " << int(c.type) << " kind " << int(c.kind) << " held " << c.ticket);
        // Both tickets are held in the same number, so the pool type and not the bag decides which
        // ticket is named. No sticks are held, yet stick costs are still expected: the method
        // picks a cost without checking that the sticks are there. With 9 tickets a cheats ten
        // draw misses its 10 and falls to 900 sticks.
        owned = {{kCheatsTicket, c.ticket}, {kEquipTicket, c.ticket}};
        const cfg::item::Simple* cost = system->GetDrawCardCost(c.pool, c.type, c.kind);
        // Id 0 marks the rows that expect null: an unknown draw kind, an unknown pool type, or no
        // record for a pool other than equipment.
        if (c.id == 0) {
            EXPECT_EQ(cost, nullptr);
            continue;
        }
        ASSERT_NE(cost, nullptr);
        EXPECT_EQ(cost->Id, c.id);
        EXPECT_EQ(cost->Num, c.num);
    }
}

TEST_F(ShopGachaTest, SingleDrawPlaysAnAdDrawsOrReportsTheMissingItem) {
    const struct {
        CardPoolType pool;
        std::int32_t free;
        bool adByItem;
        bool affordable;
        std::vector<std::string> outcome;
    } cases[] = {
        // The equipment pool never shows an ad; a free draw goes out even when unaffordable.
        {CardPoolType::EquipPool, 1, false, false, {"SingleLottery 08 00"}},
        {CardPoolType::EquipPool, 0, false, true, {"SingleLottery 08 00"}},
        {CardPoolType::EquipPool, 0, false, false, {"lacks 钻石"}},
        {CardPoolType::CheatsPool, 1, false, false, {"ad shop_draw"}},
        {CardPoolType::CheatsPool, 1, true, true, {"SingleLottery 08 01"}},
        {CardPoolType::CheatsPool, 1, true, false, {"lacks 钻石"}},
        {CardPoolType::PetPool, 0, false, true, {"SingleLottery 08 02"}},
        {CardPoolType::CheatsPool, 0, false, false, {"lacks 钻石"}},
        {static_cast<CardPoolType>(3), 0, false, true, {}},
    };
    // For the cheats pool a free draw asks for an ad, unless adByItem is set. Then the price
    // decides: with 1000 sticks the request goes out, with none the missing item is reported. An
    // unknown pool type does nothing, even when sticks are held.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pool " << int(c.pool) << " free " << c.free << " ad by item "
                                        << c.adByItem << " affordable " << c.affordable);
        // Free clears the log as well, so only the request list is left to empty.
        Free(c.pool, c.free);
        sent.clear();
        adByItem = c.adByItem;
        // 1000 sticks cover both single prices in use, 100 and 150. No tickets are held, so sticks
        // are the item reported as missing.
        owned = {{kStick, c.affordable ? 1000 : 0}};
        system->SingleLottery(c.pool);
        // Log lines and requests are joined so that one comparison also proves nothing else
        // happened. The order between the two kinds is not checked.
        std::vector<std::string> outcome = log;
        for (const auto& r : Requests()) outcome.push_back(r);
        EXPECT_EQ(outcome, c.outcome);
    }
}

TEST_F(ShopGachaTest, AdOfAFreeDrawSendsTheDrawOnlyWhenEarned) {
    Free(CardPoolType::CheatsPool, 1);
    system->SingleLottery(CardPoolType::CheatsPool);
    // Calling an empty std::function throws, so the test stops here if no ad was asked for.
    ASSERT_TRUE(adDone);
    adDone(false);
    EXPECT_TRUE(sent.empty());
    // The unearned ad used up nothing: the free draw is still there, so the same call asks for an
    // ad again and stores a new callback.
    system->SingleLottery(CardPoolType::CheatsPool);
    adDone(true);
    EXPECT_EQ(Requests(), std::vector<std::string>{"SingleLottery 08 01"});
}

TEST_F(ShopGachaTest, SingleDrawReplyCopiesTheCountersAndRecordsTheFirstItem) {
    Free(CardPoolType::CheatsPool, 1);
    // Lets the free draw go straight to the server, so the test has a request to answer without an
    // ad in between.
    adByItem = true;
    owned = {{kStick, 1000}};
    system->SingleLottery(CardPoolType::CheatsPool);
    // A refused draw leaves the free count at 1 and raises neither an event nor a record.
    Answer(Refused());
    EXPECT_EQ(model->FreeLotteryCheatsNum(), 1);
    EXPECT_TRUE(log.empty());

    system->SingleLottery(CardPoolType::CheatsPool);
    auto reply = Ok();
    auto* r = reply->mutable_singlelotteryresponse();
    // Type 1 is the cheats pool, so the free count of 0 in the reply replaces that pool's 1.
    r->set_cardpooltype(1);
    r->set_freelotterynum(0);
    r->set_accumulatelotteryequipnum(12);
    r->set_usedequipbaodicount(1);
    Item(*reply, kGold, 500);
    Item(*reply, kStick, 3);
    Answer(reply);
    EXPECT_EQ(model->FreeLotteryCheatsNum(), 0);
    EXPECT_EQ(model->AccumulateLotteryEquipNum, 12);
    EXPECT_EQ(model->UsedEquipBaoDiCount, 1);
    // Only the first reward is recorded: the 500 gold appear, the 3 sticks do not.
    EXPECT_EQ(log, (std::vector<std::string>{"single done", "treasure type=心法 frequency=1 item=金币:500"}));

    log.clear();
    system->SingleLottery(CardPoolType::CheatsPool);
    // Without rewards the event and the record still come, with an empty item text.
    Answer(Ok());
    EXPECT_EQ(log, (std::vector<std::string>{"single done", "treasure type=心法 frequency=1 item="}));
}

TEST_F(ShopGachaTest, MultiDrawChecksTheLevelZeroPoolWhateverTheLevel) {
    const struct {
        CardPoolType pool;
        LotteryType toggle;
        std::int32_t level;
        std::int64_t sticks;
        std::vector<std::string> sent;
    } cases[] = {
        // The equipment pool is priced as ten draws, yet the request carries the toggle's kind.
        {CardPoolType::EquipPool, LotteryType::HundredLottery, 0, 1350, {"MultipleLottery 08 00 10 02"}},
        {CardPoolType::CheatsPool, LotteryType::HundredLottery, 0, 9000, {"MultipleLottery 08 01 10 02"}},
        {CardPoolType::CheatsPool, LotteryType::HundredLottery, 0, 8999, {}},
        // Level 5's cheats pool sells ten draws for 500, level 0's for 900.
        {CardPoolType::CheatsPool, LotteryType::TenLottery, 0, 600, {}},
        {CardPoolType::CheatsPool, LotteryType::TenLottery, 5, 600, {}},
        {CardPoolType::CheatsPool, LotteryType::TenLottery, 9, 899, {}},
        {CardPoolType::CheatsPool, LotteryType::TenLottery, 5, 900, {"MultipleLottery 08 01 10 01"}},
        {CardPoolType::PetPool, LotteryType::SingleLottery, 0, 100, {"MultipleLottery 08 02 10 00"}},
    };
    // The level does not change the price that is checked. At level 5, 600 sticks send nothing
    // although that level's pool asks 500, because the 900 of level 0 counts; with 900 the request
    // goes out.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pool " << int(c.pool) << " toggle " << int(c.toggle) << " level "
                                        << c.level << " sticks " << c.sticks);
        // These requests are never answered, so they are removed by hand before the next case.
        sent.clear();
        system->SetLotteryStatus(c.toggle);
        level = c.level;
        owned = {{kStick, c.sticks}};
        system->MultipleLottery(c.pool);
        EXPECT_EQ(Requests(), c.sent);
    }
}

TEST_F(ShopGachaTest, MultiDrawReplyCopiesAllThreeCountersAndRecordsEveryItem) {
    level = 5;
    owned = {{kStick, 1350}};
    // Both counters start above zero on purpose. The reply sets only the accumulated number, the
    // other two read as the protobuf default of 0, and the zeros expected below prove that they
    // were copied too.
    model->TodayUsedStickLotteryEquipCount = 7;
    model->UsedEquipBaoDiCount = 3;
    system->SetLotteryStatus(LotteryType::HundredLottery);
    log.clear();
    system->MultipleLottery(CardPoolType::EquipPool);
    auto reply = Ok();
    reply->mutable_shopmultiplelotteryresponse()->set_accumulatelotteryequipnum(40);
    Item(*reply, kGold, 5);
    Item(*reply, kStick, 2);
    Answer(reply);
    EXPECT_EQ(model->AccumulateLotteryEquipNum, 40);
    EXPECT_EQ(model->TodayUsedStickLotteryEquipCount, 0);
    EXPECT_EQ(model->UsedEquipBaoDiCount, 0);
    // The event names pool 101 although the level is 5, and the record says 10 draws under the
    // hundred toggle, in line with the price check. Unlike a single draw, all items are listed,
    // joined by commas.
    EXPECT_EQ(log, (std::vector<std::string>{"multi done pool 101 items 2",
                                             "treasure type=装备 frequency=10 item=金币:5,钻石:2"}));

    // No rewards, no record; a reply without the counters' message keeps them.
    log.clear();
    system->MultipleLottery(CardPoolType::EquipPool);
    Answer(Ok());
    EXPECT_EQ(log, std::vector<std::string>{"multi done pool 101 items -1"});
    EXPECT_EQ(model->AccumulateLotteryEquipNum, 40);
}

TEST_F(ShopGachaTest, GuaranteeStageIsTheLastOneReached) {
    const struct {
        std::int32_t used;
        std::int32_t needed;
    } cases[] = {{0, 60}, {1, 60}, {4, 80}, {5, 100}, {99, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.used);
        model->UsedEquipBaoDiCount = c.used;
        EXPECT_EQ(system->GetCurrBaoDiNeedLotteryCount(), c.needed);
    }
}

TEST_F(ShopGachaTest, PoolsFollowThePrivilegeLevelAndEachDistinctPoolIsListedOnce) {
    using Map = std::map<std::int32_t, std::int32_t>;
    // The key is the lowest level that draws from the pool: levels 0 and 1 share 201, so it is
    // listed once under 0. The pet pool is the same at all levels and gives one entry.
    EXPECT_EQ(system->GetAllCardPoolCfgByType(CardPoolType::CheatsPool), (Map{{0, kCheats0}, {5, kCheats5}}));
    EXPECT_EQ(system->GetAllCardPoolCfgByType(CardPoolType::PetPool), (Map{{0, kPet}}));
    EXPECT_TRUE(system->GetAllCardPoolCfgByType(static_cast<CardPoolType>(3)).empty());

    const struct {
        std::int32_t level;
        std::int32_t equip, cheats, pet;
    } cases[] = {{0, kEquip0, kCheats0, kPet},
                 {1, kEquip0, kCheats0, kPet},
                 {5, kEquip5, kCheats5, kPet},
                 {9, kEquip5, kCheats5, kPet}};
    // Level 9 has no row of its own and is expected to get the pools of level 5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        level = c.level;
        const auto boxes = system->GetCurrVipLevelBox();
        ASSERT_EQ(boxes.size(), 3u);
        EXPECT_EQ(boxes[0]->ID, c.equip);
        EXPECT_EQ(boxes[1]->ID, c.cheats);
        EXPECT_EQ(boxes[2]->ID, c.pet);
        EXPECT_EQ(system->GetCurrVipLevelBoxByType(CardPoolType::CheatsPool)->ID, c.cheats);
        // The model's lookup stays with the level 0 pool at each level, while the system's lookup
        // above follows the level. The two are not interchangeable.
        EXPECT_EQ(model->GetCurrCardPoolCfgByType(CardPoolType::CheatsPool)->ID, kCheats0);
    }
}

}  // namespace
}  // namespace App::Runtime::Commerce::Test
