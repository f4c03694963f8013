/*
 * Follows the equipment system from a call to its effect. A call is checked against the model, the
 * bag and the unlock state, and is either refused, mostly with a toast, or recorded as a request.
 * The test then plays the server by answering that request by its position; the reply changes the
 * model, raises events and runs the caller's callback. A recorded request can be answered again,
 * which several tests use to try a failed, foreign or empty reply before the good one. The fixture
 * notes events by short name in one list, so their order across types can be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/Protobuf/Client.pb.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/RedDotSystem.h"
#include "App/Runtime/Equipment/EquipEvents.h"
#include "tests/Runtime/Equipment/EquipFixture.h"

namespace App::Runtime::Equipment::Test {
namespace {

using cfg::EquipSuitType;
using Oru::Endpoints::Endpoint;
namespace E = Oru::Endpoints;

::Server::ServerMessage Failed() {
    ::Server::ServerMessage m;
    // Carries an error code and no response body, standing for a request the server turned down.
    m.mutable_result()->set_errcode(::Oru::ErrorCode_Fail);
    return m;
}

// Sword 1 (SR, step 3) worn on the weapon in suit 0; sword 2 a better one in
// the bag; helmet 3 (SSR, whose strength limit is 0) in the bag.
class EquipSystemTest : public EquipWorld {
protected:
    void SetUp() override {
        EquipWorld::SetUp();
        ::Server::GetPlayerEquipDataResponse d;
        *d.add_equipdatas() =
            Piece(1, 1101, 0, EquipSuitType::None, {AttrType::Attack, AttrType::HP, AttrType::CritRate});
        *d.add_equipdatas() = Piece(2, 1101, 13);
        *d.add_equipdatas() = Piece(3, 1201, 0);
        ::App::EquipSuitInfoData* e = d.add_equipsuitdata();
        // Suit index and part are left at 0, which puts sword 1 into suit 0.
        e->set_equipuid(1);
        Login(d);
        // Recording starts after the login, so the list holds only what the test itself sets off.
        Record<EquipAddEvent>("add");
        Record<EquipWearEvent>("wear");
        Record<EquipUnloadEvent>("unload");
        Record<Common::CheckEquipRedDot>("dot");
        Record<Common::EquipResonanceRedDotEvent>("resonance dot");
        Record<EquipSelectEquipSuitIndexEvent>("suit");
        Record<EquipLevelUpEvent>("level");
        Record<EquipLevelStarEvent>("star");
        Record<EquipWashEvent>("wash");
        Record<EquipEnhanceEvent>("enhance");
        Record<EquipLockEvent>("lock");
        Record<EquipSecondaryLockEvent>("line lock");
        Record<EquipDecomposeEvent>("decompose");
        Record<EquipResonanceLevelUpEvent>("resonance");
        Record<WearEquipJewelEvent>("jewel on");
        Record<UnWearEquipJewelEvent>("jewel off");
        Record<SynthesisJewelEvent>("synthesis");
        Record<Common::CombatCapacityChangeEvent>("power");
    }
    // Each event type writes its short name into the same list. The payload is ignored, so tests
    // on values have to look at the model.
    template <class T>
    void Record(const char* name) {
        handles.push_back(GameArchitecture::Interface().RegisterEvent<T>(
            [this, name](const T&) { events.push_back(name); }));
    }
    // Dereferences unchecked: the uid must be held by the model. Use the model's own lookup to
    // test that a piece is gone.
    const EquipItemData& P(std::int64_t uid) const { return *model->GetEquipItemData(uid); }

    std::vector<std::string> events;
    // Declared after the event list and so destroyed before it; the registered handlers write into
    // that list.
    std::vector<Oru::Core::EventSystems::UnregisterHandle> handles;
};

TEST_F(EquipSystemTest, PushedPiecesAndJewelsArriveOnAnyReplyAndRaiseTheirEvents) {
    // The message stays in the test's hands because it is extended and sent a second time below.
    auto reply = std::make_shared<::Server::ServerMessage>();
    reply->mutable_equiplockresponse();  // the reply of something else
    *reply->mutable_equipgenerateresponse()->add_equipdatas() = Piece(40, 1301, 0);
    ::App::EquipJewelInfoData* j = reply->mutable_equipjewelgenerateresponse()->add_equipjewelinfodatas();
    j->set_uid(70);
    j->set_cid(501);
    Oru::App::ApiManager::SendProtoMsg(reply);
    EXPECT_NE(model->GetEquipItemData(40), nullptr);
    EXPECT_NE(model->GetEquipJewelData(70), nullptr);
    // One message with both a piece and a jewel raises each of these names once, not once per
    // item.
    EXPECT_EQ(events, (std::vector<std::string>{"add", "dot", "power"}));
    // After the account is left the pushes no longer reach this model, which the next
    // account's start replaces; the model itself is not cleared.
    system->ClearData();
    EXPECT_NE(model->GetEquipItemData(40), nullptr);
    *reply->mutable_equipgenerateresponse()->add_equipdatas() = Piece(41, 1301, 0);
    // The message now carries pieces 40 and 41. That 41 stays unknown shows the second send no
    // longer reaches the model.
    Oru::App::ApiManager::SendProtoMsg(reply);
    EXPECT_EQ(model->GetEquipItemData(41), nullptr);
    EXPECT_EQ(showActions.back(), std::pair(13, false));
}

TEST_F(EquipSystemTest, TheDeveloperButtonAsksForOnePieceOfEveryRow) {
    system->GenerateEveryEquip();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, E::kEquipGenerate.path);
    const auto& req = Request<::Client::EquipGenerateRequest>(0);
    // One entry for each of the six rows of the small equipment table, each asking for a single
    // piece.
    ASSERT_EQ(req.equipgeneratedatas_size(), 6);
    EXPECT_EQ(req.equipgeneratedatas(0).equipcid(), 1101);
    EXPECT_EQ(req.equipgeneratedatas(5).count(), 1);
    // The event comes without an answer having been played, so it marks the request and not the
    // arrival of pieces.
    EXPECT_EQ(events, (std::vector<std::string>{"add"}));
}

TEST_F(EquipSystemTest, OnlyAPieceOfASuitHasASuitIcon) {
    ::Server::EquipGenerateResponse push;
    *push.add_equipdatas() = Piece(30, 1301, 0, EquipSuitType::RichSuit);
    // Calls the push handler directly, which skips the message dispatch and needs no pending
    // request.
    system->OnEquipGenerate(push);
    EXPECT_TRUE(system->SetSuitIcon(30, {}));
    // Sword 1 belongs to suit type None and 404 is no piece at all; both give false.
    EXPECT_FALSE(system->SetSuitIcon(1, {}));
    EXPECT_FALSE(system->SetSuitIcon(404, {}));
}

TEST_F(EquipSystemTest, WearingSendsOnlyForAKnownPieceAndAValidSuitAndAppliesOnSuccess) {
    // Suit indexes run from 0 to 2, so -1 and 3 fall just outside on either side, and 404 is a uid
    // the model lacks. None of the three may reach the server.
    system->EquipWear(2, -1, nullptr);
    system->EquipWear(2, 3, nullptr);
    system->EquipWear(404, 0, nullptr);
    EXPECT_TRUE(sent.empty());
    int called = 0;
    system->EquipWear(2, 0, [&] { ++called; });
    ASSERT_EQ(sent.size(), 1u);
    // An unset field would not be printed, so the zeros show that part and suit were filled in.
    // The part comes from the piece's row, as the caller passes none.
    EXPECT_EQ(Request<::Client::EquipWearRequest>(0).ShortDebugString(), "uid: 2 waerPart: 0 suitIndex: 0");
    // A refusal and a missing message are treated alike: sword 1 stays worn and the callback is
    // not run.
    Answer(0, Failed());
    sent[0].cb(nullptr);  // no envelope at all
    EXPECT_TRUE(P(1).IsWear);
    EXPECT_EQ(called, 0);
    // The success has no response body here, so the piece and suit applied are those the request
    // was made with.
    Answer(0);
    EXPECT_FALSE(P(1).IsWear);
    EXPECT_TRUE(P(2).IsWear);
    // Three pieces are owned and one is worn, before and after the swap.
    EXPECT_EQ(model->GetEquipCountByBag(), 2);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"wear", "dot", "resonance dot", "power"}));
    ASSERT_FALSE(userSets.empty());
    const auto* lines = std::get_if<std::vector<std::string>>(userSets.back().Find("equipment"));
    ASSERT_NE(lines, nullptr);
    // One line because one piece is worn; SR and 3 are the quality and step of the sword's row.
    EXPECT_EQ(*lines, (std::vector<std::string>{"type:武器,detail:[0,SR,3,无星级]"}));
}

TEST_F(EquipSystemTest, TakingOffClearsTheSlotAndWithoutASuitTheStatisticIsEmpty) {
    system->EquipUnload(1, 3, nullptr);
    EXPECT_TRUE(sent.empty());
    system->EquipUnload(1, 0, nullptr);
    EXPECT_EQ(Request<::Client::EquipUnloadRequest>(0).ShortDebugString(),
              "uid: 1 unloadPart: 0 suitIndex: 0");
    Answer(0);
    EXPECT_FALSE(P(1).IsWear);
    EXPECT_TRUE(model->GetEquipSuit(0)->empty());
    // Unlike wearing, taking a piece off raises no power event.
    EXPECT_EQ(events, (std::vector<std::string>{"unload", "dot", "resonance dot"}));
    // Suit 2 was never made, so the upload has no pieces to describe and sets the property to an
    // empty value instead of leaving the old lines standing.
    model->SetSelectEquipSuitIndex(2);
    system->UpLoadEuqipChange();
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*userSets.back().Find("equipment")));
}

TEST_F(EquipSystemTest, ATipByUidComparesWithTheWornPieceOfThatPart) {
    system->ShowEquipItemTipByUid(2, true, true, false);
    system->ShowEquipItemTipByUid(3, false, false, true);
    system->ShowEquipItemTipByUid(404, true, true, true);
    ASSERT_EQ(tips.size(), 2u);
    // With a worn piece to compare against, the piece asked for moves to CompareData and the worn
    // one takes EquipItemData. Without a comparison the piece asked for is in EquipItemData
    // itself, as in the second tip.
    EXPECT_EQ(tips[0].CompareData->Uid, 2);
    EXPECT_EQ(tips[0].EquipItemData->Uid, 1);
    EXPECT_TRUE(tips[0].IsShowFunction1);
    EXPECT_EQ(tips[1].CompareData, nullptr);
    EXPECT_EQ(tips[1].EquipItemData->Uid, 3);
    EXPECT_TRUE(tips[1].IsShowFunction2);
}

TEST_F(EquipSystemTest, QuickWearSendsOnlyWhenAPartCanGain) {
    std::vector<std::int32_t> results;
    // The callback tells the outcomes apart: 1 after the reply that put the helmet on, 0 when an
    // answer wears nothing or no part can gain, and -1 for an empty bag.
    auto cb = [&](std::int32_t r) { results.push_back(r); };
    // The helmet fills an empty part.
    system->QuickWearEquip(cb);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, E::kQuickWearEquip.path);
    ::Server::ServerMessage reply;
    ::App::EquipSuitInfoData* e = reply.mutable_quickwearequipresponse()->add_equipsuitdatas();
    e->set_equipuid(3);
    e->set_parttype(4);  // the piece's own part counts, not the entry's
    ::App::EquipSuitInfoData* unknown = reply.mutable_quickwearequipresponse()->add_equipsuitdatas();
    // A uid the model does not know is skipped, and the entry before it still takes effect.
    unknown->set_equipuid(404);
    Answer(0, reply);
    EXPECT_EQ(model->GetEquipSuit(0)->at(1)->Uid, 3);
    // The better sword 2 is still free; with it worn nothing is left to gain.
    system->QuickWearEquip(cb);
    ASSERT_EQ(sent.size(), 2u);
    Answer(1);  // an empty answer wears nothing
    model->SetEquipSuit(0, 2, true);
    system->QuickWearEquip(cb);
    EXPECT_EQ(sent.size(), 2u);
    // These three swap the weapon and end with sword 2 on again. They go straight to the model, so
    // the callback is not run and the results stay at three.
    model->SetEquipSuit(0, 1, true);
    model->SetEquipSuit(0, 2, false);
    model->SetEquipSuit(0, 2, true);
    EXPECT_EQ(results, (std::vector<std::int32_t>{1, 0, 0}));
    // An empty bag: nothing to wear.
    model->SetEquipSuit(1, 1, true);
    ::Server::GetPlayerEquipDataResponse none;
    // A second login without pieces empties the bag, which is what turns the next result into -1
    // instead of 0.
    Login(none);
    system->QuickWearEquip(cb);
    EXPECT_EQ(results.back(), -1);
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(EquipSystemTest, ChoosingASuitSendsOnlyForAnotherValidIndex) {
    // -1 and 3 lie outside the range, and 0 is the suit already chosen, so sending it would change
    // nothing.
    for (const std::int32_t index : {-1, 3, 0}) system->SetSelectEquipSuitIndex(index, nullptr);
    EXPECT_TRUE(sent.empty());
    system->SetSelectEquipSuitIndex(2, nullptr);
    ASSERT_EQ(sent.size(), 1u);
    ::Server::ServerMessage reply;
    reply.mutable_equipsetsuitindexresponse()->set_suitindex(9);  // the server's index is kept as sent
    Answer(0, reply);
    EXPECT_EQ(model->SelectEquipSuitIndex, 9);
    // No suit 9 exists, so the selected suit reads as absent; code that uses it has to allow for
    // that.
    EXPECT_FALSE(model->GetSelectEquipSuit());
    EXPECT_EQ(events, (std::vector<std::string>{"suit", "dot", "resonance dot", "power"}));
    // The same request is answered again, now with an index inside the range.
    reply.mutable_equipsetsuitindexresponse()->set_suitindex(2);
    Answer(0, reply);
    EXPECT_EQ(model->SelectEquipSuitIndex, 2);
}

TEST_F(EquipSystemTest, APartDotShowsOnlyAnEmptySlotWithAFreePieceForIt) {
    using Common::RedDotSystem;
    system->IsEquipRedDot();
    EXPECT_EQ(dots[RedDotSystem::EquipWeapion()], 0);  // worn
    EXPECT_EQ(dots[RedDotSystem::EquipHat()], 1);      // helmet 3 is free
    EXPECT_EQ(dots[RedDotSystem::EquipSash()], 0);     // nothing for it
    model->SetSelectEquipSuitIndex(1);                 // no suit: every part with a free piece
    system->IsEquipRedDot();
    EXPECT_EQ(dots[RedDotSystem::EquipWeapion()], 1);
}

TEST_F(EquipSystemTest, TheItemShowActionReadsTheSpecialIds) {
    // The special list is read as key and value pairs. {3, 6, 2, 2} sets the step to 6 by key 3
    // and the suit to 2 by key 2, while {1, 0} gives the row's step 3 plus 4, so 7. A key without
    // meaning here and a last number without a partner are passed over, which leaves the row's own
    // values.
    const struct {
        std::int32_t id;
        std::vector<std::int32_t> special;
        std::int32_t cid, step, suit;
    } cases[] = {
        {1301, {}, 1301, 3, 0},
        {1301, {1, 0}, 1301, 3 + 4, 0},
        {1301, {3, 6, 2, 2}, 1301, 6, 2},
        {1301, {9, 9, 3}, 1301, 3, 0},  // unknown key, odd tail
    };
    for (const auto& c : cases) {
        tips.clear();
        system->ShowEquipInfo(c.id, 1, c.special, false);
        ASSERT_EQ(tips.size(), 1u);
        EXPECT_EQ(tips[0].Cid, c.cid);
        EXPECT_EQ(tips[0].CStep, c.step);
        EXPECT_EQ(tips[0].CSuitType, c.suit);
        // The flag is set even though no sash is worn to stand beside the tip.
        EXPECT_TRUE(tips[0].IsCompare);
    }
    // The worn sword stands beside a weapon row for comparison.
    tips.clear();
    system->ShowEquipInfo(1101, 1, {}, false);
    EXPECT_EQ(tips.at(0).EquipItemData->Uid, 1);
    // Not an equipment row: the plain tip, or nothing for an unknown pool.
    system->ShowEquipInfo(777, 1, {}, false);
    system->ShowEquipInfo(777, 1, {2, 3}, false);
    EXPECT_EQ(plainItems, (std::vector<std::int32_t>{777}));
    EXPECT_EQ(tips.size(), 1u);
}

TEST_F(EquipSystemTest, SortingPutsStepFirstThenQualityCidAndUid) {
    ::Server::EquipGenerateResponse push;
    *push.add_equipdatas() = Piece(50, 1501, 0);  // step 4, N
    *push.add_equipdatas() = Piece(51, 1301, 0);  // step 3, UR
    system->OnEquipGenerate(push);
    std::vector<std::int64_t> order;
    for (const auto& p : system->GetAllEquipItemDataBySort()) order.push_back(p->Uid);
    // Piece 50 leads by its step although its quality is the lowest, which shows that step
    // outranks quality. Within step 3 come UR, SSR and then SR; swords 2 and 1 share a row, and
    // the higher uid goes first.
    EXPECT_EQ(order, (std::vector<std::int64_t>{50, 51, 3, 2, 1}));
}

TEST_F(EquipSystemTest, StrengtheningRefusesAtTheLimitOrShortAndAppliesTheLevel) {
    system->EquipLevelUp(3, nullptr);  // SSR at step 3: limit 0
    system->EquipQuickLevelUp(3, nullptr);
    // One short of the 100 that the next level costs.
    bag[100001] = 99;
    system->EquipLevelUp(1, nullptr);
    // The helmet is stopped by its limit in both calls before any cost is looked at; only sword 1
    // gets as far as the bag, and being short of this item also brings up the gold offer.
    EXPECT_EQ(toasts, (std::vector<std::string>{"装备已达最大等级!", "装备已达最大等级!", "道具不足！"}));
    EXPECT_EQ(goldOffers, 1);
    EXPECT_TRUE(sent.empty());
    // Exactly the price is enough: the comparison must not demand more than the cost.
    bag[100001] = 100;
    system->EquipQuickLevelUp(1, nullptr);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, E::kEquipQuickLevelUp.path);
    ::Server::ServerMessage reply;
    // The quick level-up is answered with the same response type as the single one, and the level
    // it carries may jump by several steps.
    reply.mutable_equiplevelupresponse()->set_level(4);
    Answer(0, reply);
    // Strength is stored on the part and not on the piece, so another sword put on later keeps the
    // 4.
    EXPECT_EQ(model->GetEquipPartData(EquipPartType::PartOne)->StrengthLevel, 4);
    EXPECT_EQ(events, (std::vector<std::string>{"level", "resonance dot", "power"}));
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0].first, "equip_levelup");
    EXPECT_EQ(std::get<std::string>(*tracked[0].second.Find("quality")), "品质：SR,品质进度：0");
    // The next cost is that of level 5, beyond the table: the last row's.
    EXPECT_EQ(system->GetEquipLevelUpCostItems(P(1))[0].Num, 300);
}

TEST_F(EquipSystemTest, StarUpChecksInItsOrder) {
    auto star = [&] { system->EquipLevelStar(EquipPartType::PartOne, 100050, nullptr); };
    ::App::EquipPartInfoData part;
    part.set_parttype(0);
    part.set_awakelevel(1);  // one above the lowest part
    model->AddEquipPartData(part);
    // The function is already closed for the first attempt, yet the uneven-star tip appears and no
    // toast does. This proves that the star comparison comes before the unlock check.
    functionOpen = false;
    star();
    EXPECT_EQ(starTips, 1);
    EXPECT_TRUE(toasts.empty());
    // Brings the part level with the others so that the next attempts get past the star
    // comparison.
    part.set_awakelevel(0);
    model->AddEquipPartData(part);
    star();
    functionOpen = true;
    star();  // not a star-up item
    EXPECT_EQ(toasts, (std::vector<std::string>{"通关第7章解锁升星功能!", "升星消耗道具错误!"}));
    EXPECT_TRUE(sent.empty());
    toasts.clear();
    std::vector<bool> results;
    // Item 100080 is accepted for this star, so the amount is the one check left: refused with
    // none in the bag, sent with one.
    auto withCatalyst = [&] {
        system->EquipLevelStar(EquipPartType::PartOne, 100080, [&](bool ok) { results.push_back(ok); });
    };
    withCatalyst();
    EXPECT_EQ(toasts, (std::vector<std::string>{"升星道具不足!"}));
    bag[100080] = 1;
    withCatalyst();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Request<::Client::EquipLevelStarRequest>(0).ShortDebugString(),
              "partType: 0 costItemId: 100080");
    ::Server::ServerMessage reply;
    reply.mutable_equiplevelstarresponse()->set_parttype(0);
    reply.mutable_equiplevelstarresponse()->set_ehanceratio(12);  // failed: the star stays, with a bonus
    Answer(0, reply);
    // The callback's value follows the star in the reply and not its error code: the first answer
    // kept star 0 and gave false, this one reaches 1 and gives true.
    reply.mutable_equiplevelstarresponse()->set_awakelevel(1);
    reply.mutable_equiplevelstarresponse()->set_ehanceratio(0);
    Answer(0, reply);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    // A failed attempt is a successful reply too.
    EXPECT_EQ(events,
              (std::vector<std::string>{"star", "resonance dot", "power", "star", "resonance dot", "power"}));
    EXPECT_EQ(model->GetEquipPartData(EquipPartType::PartOne)->AwakeLevel, 1);
    ASSERT_EQ(tracked.size(), 2u);
    EXPECT_EQ(tracked[1].first, "equip_ascend");
    EXPECT_EQ(std::get<bool>(*tracked[1].second.Find("result")), true);
    EXPECT_EQ(std::get<std::string>(*tracked[1].second.Find("star")), "紫1");
}

TEST_F(EquipSystemTest, WashPaysOnceMoreForEachLockedLine) {
    // Step 3 washes cost 50 gold and 2 of item 100060 per locked line plus one.
    const struct {
        // The price is multiplied by the locked lines plus one: no lock costs 50 gold and 2
        // stones, one lock 100 and 4, two locks 150 and 6. So 3 stones fail in the third case and
        // 149 gold in the fourth, and only the gold shortage brings the offer. With all three
        // locked nothing is left to wash, whatever the bag holds.
        std::vector<bool> locks;
        std::int64_t gold, stones;
        const char* toast;  // null: sent
        bool goldOffer;
    } cases[] = {
        {{false, false, false}, 50, 2, nullptr, false},
        {{true, false, false}, 100, 4, nullptr, false},
        {{true, false, false}, 100, 3, "道具不足！", false},
        {{true, true, false}, 149, 6, "道具不足！", true},
        {{true, true, true}, 1000, 1000, "未选择洗练词条！", false},
    };
    // No case answers its request, so sword 1 keeps its three lines through the whole table.
    for (const auto& c : cases) {
        toasts.clear();
        sent.clear();
        goldOffers = 0;
        for (std::size_t i = 0; i < c.locks.size(); ++i)
            model->GetEquipItemData(1)->SecondAttrs[i].IsLock = c.locks[i];
        bag[100001] = c.gold;
        bag[100060] = c.stones;
        system->EquipWash(1, nullptr);
        EXPECT_EQ(sent.size(), c.toast ? 0u : 1u) << c.gold << "/" << c.stones;
        EXPECT_EQ(toasts, c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
        EXPECT_EQ(goldOffers, c.goldOffer ? 1 : 0);
    }
    system->EquipWash(2, nullptr);  // no lines at all
    // The last case left all three lines locked, and a wash needs at least one free.
    model->GetEquipItemData(1)->SecondAttrs[0].IsLock = false;
    system->EquipWash(1, nullptr);
    ::Server::ServerMessage reply;
    ::App::EquipSecondaryAttrInfoData* line = reply.mutable_equipwashresponse()->add_attr();
    line->set_attrtype(static_cast<std::int32_t>(AttrType::GJSYP));
    Answer(sent.size() - 1, reply);
    // The reply's lines replace the old ones as a whole: three become one.
    ASSERT_EQ(P(1).SecondAttrs.size(), 1u);
    EXPECT_EQ(P(1).SecondAttrs[0].type, AttrType::GJSYP);
    EXPECT_EQ(events, (std::vector<std::string>{"wash", "resonance dot", "power"}));
    EXPECT_EQ(tracked.back().first, "equip_refine");
}

TEST_F(EquipSystemTest, EnhanceRefusesAtTheTopOrShortAndIgnoresAReplyForAnotherPiece) {
    // Set directly on the model, as no reply is needed to reach the top level.
    model->GetEquipItemData(2)->Level = 20;
    system->EquipEnhance(2, nullptr);
    // One short of the 5 the step up costs; the later 5 is just enough.
    bag[100070] = 4;
    system->EquipEnhance(1, nullptr);
    EXPECT_EQ(toasts, (std::vector<std::string>{"该装备已是最高品质，无法晋级！", "材料不足！"}));
    EXPECT_TRUE(sent.empty());
    bag[100070] = 5;
    system->EquipEnhance(1, nullptr);
    ASSERT_EQ(sent.size(), 1u);
    ::Server::ServerMessage reply;
    ::Server::EquipEnhanceResponse* r = reply.mutable_equipenhanceresponse();
    // The request was for piece 1, so an answer naming piece 2 must change nothing and raise no
    // event.
    r->set_equipuid(2);
    r->set_equipcid(1201);
    r->set_level(6);
    r->set_enhancelevelcost(-40);
    Answer(0, reply);
    EXPECT_EQ(P(1).Cid, 1101);
    EXPECT_TRUE(events.empty());
    r->set_equipuid(1);
    // The row, level and cost are taken over from the reply without checks, even the negative
    // cost. Its list of lines is empty, so the three lines the sword had are gone as well.
    Answer(0, reply);
    EXPECT_EQ(P(1).Cid, 1201);
    EXPECT_EQ(P(1).Level, 6);
    EXPECT_EQ(P(1).EnhanceLevelCost, -40);  // as sent
    EXPECT_TRUE(P(1).SecondAttrs.empty());
    EXPECT_EQ(events, (std::vector<std::string>{"enhance", "power"}));
}

TEST_F(EquipSystemTest, GradeNamesProgressAndTheDecompositionRefund) {
    const struct {
        std::int32_t cid, level;
        const char* name;
        cfg::TypeQuality grade;
        std::int32_t process;
    } cases[] = {{1401, 7, "中品", cfg::TypeQuality::SR, 40},
                 {1201, 12, "中品", cfg::TypeQuality::SR, 40},
                 {1201, 4, "极品", cfg::TypeQuality::UR, 80},
                 {1301, 3, "极品", cfg::TypeQuality::UR, 100}};
    for (const auto& c : cases) {
        // Built by hand and never given to the model: the name and progress are worked out from
        // the row and level in the record passed in.
        EquipItemData piece;
        piece.Cid = c.cid;
        piece.Level = c.level;
        EXPECT_EQ(system->GetQualityStepName(piece), std::pair(std::string(c.name), c.grade)) << c.cid;
        EXPECT_EQ(system->GetEquipEnhanceProcess(piece), c.process) << c.cid;
    }
    EquipItemData piece;
    piece.Cid = 1101;
    piece.EnhanceLevelCost = 1000;
    const auto gain = system->GetEquipDecomposeGainItems(piece);
    ASSERT_EQ(gain.size(), 1u);
    EXPECT_EQ(gain[0].Id, 100030);
    EXPECT_EQ(gain[0].Num, 510);
}

// A line outside the piece changes nothing, yet the screen is told and called back as for any answer.
TEST_F(EquipSystemTest, LocksTakeTheServersStateAndALineOutsideThePieceChangesNothing) {
    bool state = false;
    // The request asks for the opposite of the present state. The piece itself changes only with
    // the reply, whose state is also what the callback receives.
    system->SetEquipLock(1, [&](bool s) { state = s; });
    EXPECT_EQ(Request<::Client::EquipLockRequest>(0).ShortDebugString(), "uid: 1 isLock: true");
    ::Server::ServerMessage reply;
    reply.mutable_equiplockresponse()->set_islock(true);
    Answer(0, reply);
    EXPECT_TRUE(state);
    EXPECT_TRUE(P(1).IsLock);
    int calledBack = 0;
    system->SetEquipSecondaryAttrLock(1, 2, [&] { ++calledBack; });
    ::Server::ServerMessage line;
    line.mutable_setequipsecondaryattrlockresponse()->set_islock(true);
    line.mutable_setequipsecondaryattrlockresponse()->set_secondaryattrindex(3);
    Answer(1, line);
    line.mutable_setequipsecondaryattrlockresponse()->set_secondaryattrindex(-1);
    Answer(1, line);
    // All three lines are still unlocked after the two answers that point outside the piece.
    EXPECT_EQ(P(1).GetSecondaryAttrUnLockCount(), 3);
    line.mutable_setequipsecondaryattrlockresponse()->set_secondaryattrindex(2);
    Answer(1, line);
    EXPECT_TRUE(P(1).SecondAttrs[2].IsLock);
    EXPECT_EQ(events, (std::vector<std::string>{"lock", "line lock", "line lock", "line lock"}));
    EXPECT_EQ(calledBack, 3);
}

TEST_F(EquipSystemTest, DecompositionSendsTheListAndRemovesThePiecesOnSuccess) {
    // An empty list is dropped before it becomes a request.
    system->EquipDecomposeEquips({});
    EXPECT_TRUE(sent.empty());
    const std::int64_t uids[] = {1, 3};
    system->EquipDecomposeEquips(uids);
    // The pieces may go only after a success: a refusal leaves all three in place.
    Answer(0, Failed());
    EXPECT_EQ(model->GetEquipOwnCount(), 3);
    Answer(0);
    EXPECT_EQ(model->GetEquipOwnCount(), 1);
    // Sword 1 was worn, so removing it has to clear its suit entry too, or the suit would go on
    // naming a piece that no longer exists.
    EXPECT_FALSE(model->IsInAnySuit(1));
    EXPECT_EQ(events, (std::vector<std::string>{"decompose", "dot", "resonance dot"}));
}

TEST_F(EquipSystemTest, ResonanceOpensByChapterAndItsDotNeedsStrengthAndQuality) {
    // Resonance is still locked at chapter 4 and open at 10; the refusal names the lock and sends
    // nothing.
    chapter = 4;
    system->EquipResonanceLevelUp(nullptr);
    EXPECT_EQ(toasts, (std::vector<std::string>{"玩家装备共鸣功能未解锁！"}));
    chapter = 10;
    system->EquipResonanceLevelUp(nullptr);
    ::Server::ServerMessage reply;
    reply.mutable_equipresonancelevelupresponse()->set_resonancelevel(1);
    Answer(0, reply);
    EXPECT_EQ(model->GetResonanceLevel(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"resonance", "resonance dot", "power"}));
    // Level 2 needs 50 strength levels and two pieces of step 3 and SSR or better.
    EXPECT_FALSE(system->IsEquipResonanceLevelUp());
    // The worn sword is only SR and does not count, so the helmet is the first of the two pieces
    // and the sash below the second.
    model->SetEquipSuit(0, 3, true);  // helmet SSR
    ::Server::EquipGenerateResponse push;
    *push.add_equipdatas() = Piece(60, 1301, 0);  // UR sash
    system->OnEquipGenerate(push);
    model->SetEquipSuit(0, 60, true);
    ::App::EquipPartInfoData part;
    // Strength is summed over the parts, so 50 on a single part is enough.
    part.set_parttype(2);
    part.set_strengthlevel(50);
    model->AddEquipPartData(part);
    EXPECT_TRUE(system->IsEquipResonanceLevelUp());
    // Both conditions are met at this point, so the dot disappears because of the closed function
    // alone.
    functionOpen = false;
    EXPECT_FALSE(system->IsEquipResonanceLevelUp());
    functionOpen = true;
    model->SetResonanceLevel(2);  // the top level
    EXPECT_FALSE(system->IsEquipResonanceLevelUp());
    system->EquipResonanceLevelUp(nullptr);
    // Still the one request from the start: at the top level the call ends without sending.
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(EquipSystemTest, JewelsFillFreeSlotsReplaceTakenOnesAndStopAtThePiecesCount) {
    ::Server::EquipJewelGenerateResponse push;
    for (const std::int64_t uid : {80, 81, 82}) {
        ::App::EquipJewelInfoData* j = push.add_equipjewelinfodatas();
        j->set_uid(uid);
        j->set_cid(501);
    }
    system->OnEquipJewelGenerate(push);
    // Asks for a jewel on sword 1 and confirms it. A refused call adds no request, and without the
    // early return the helper would answer the previous request a second time with the wrong
    // jewel.
    auto wear = [&](std::int32_t slot, std::int64_t jewel) {
        const std::size_t before = sent.size();
        system->WearEquipJewel(slot, jewel, 1);
        if (sent.size() == before) return;
        ::Server::ServerMessage reply;
        reply.mutable_wearequipjewelresponse()->set_jeweluid(jewel);
        Answer(sent.size() - 1, reply);
    };
    wear(0, 80);
    wear(1, 81);
    wear(0, 80);  // already worn
    wear(2, 82);  // the sword opens two slots
    EXPECT_EQ(toasts, (std::vector<std::string>{"宝石不能重复穿戴！", "穿戴宝石数量已最大！"}));
    events.clear();
    // Slot 0 is taken, so this is an exchange and not a third jewel; the limit of two must not
    // stop it.
    wear(0, 82);  // replaces 80
    EXPECT_EQ(events, (std::vector<std::string>{"jewel on", "power"}));
    const EquipPartData* weapon = model->GetEquipPartData(EquipPartType::PartOne);
    EXPECT_EQ(weapon->EquipJewelDatas.size(), 2u);
    // The jewel pushed out has to lose its worn flag, or it could not be put on again further
    // down.
    EXPECT_FALSE(model->GetEquipJewelData(80)->IsWear);
    EXPECT_EQ(weapon->GetJewelDataByIndex(0)->Uid, 82);
    // The jewels belong to the part: the other sword reports them too.
    EXPECT_EQ(P(2).GetJewelAttr(), (std::pair<std::int64_t, std::int64_t>{240, 0}));
    // Jewel 80 was replaced above, so the refusal comes before anything is sent.
    system->UnWearEquipJewel(80, EquipPartType::PartOne);
    EXPECT_EQ(toasts.back(), "宝石没有穿戴不能卸下！");
    system->UnWearEquipJewel(81, EquipPartType::PartOne);
    ::Server::ServerMessage off;
    off.mutable_unwearequipjewelresponse()->set_jeweluid(99);  // another jewel: ignored
    Answer(sent.size() - 1, off);
    EXPECT_TRUE(model->GetEquipJewelData(81)->IsWear);
    off.mutable_unwearequipjewelresponse()->set_jeweluid(81);
    events.clear();
    Answer(sent.size() - 1, off);
    EXPECT_EQ(events, (std::vector<std::string>{"jewel off", "power"}));
    EXPECT_FALSE(model->GetEquipJewelData(81)->IsWear);
    EXPECT_EQ(weapon->EquipJewelDatas.size(), 1u);

    // The piece asked about may be gone by the reply: the jewel still goes into its part.
    system->WearEquipJewel(1, 80, 1);
    // Removes the sword between the request and its answer by calling the handler directly. The
    // reply can then no longer look the piece up to learn which part the jewel belongs to.
    system->OnEquipDecomposeEquips(std::vector<std::int64_t>{1});
    ASSERT_EQ(model->GetEquipItemData(1), nullptr);
    ::Server::ServerMessage on;
    on.mutable_wearequipjewelresponse()->set_jeweluid(80);
    Answer(sent.size() - 1, on);
    EXPECT_TRUE(model->GetEquipJewelData(80)->IsWear);
    ASSERT_NE(weapon->GetJewelDataByIndex(1), nullptr);
    // Slot 1 was free again since jewel 81 came off, so 80 lands there beside 82.
    EXPECT_EQ(weapon->GetJewelDataByIndex(1)->Uid, 80);
}

TEST_F(EquipSystemTest, SynthesisNeedsEnoughEqualFreeLowJewelsAndSendsOneForHp) {
    // Pushes a single jewel through the normal handler; a worn one is sent without naming a slot
    // or part.
    auto add = [&](std::int64_t uid, std::int32_t cid, bool worn = false) {
        ::Server::EquipJewelGenerateResponse push;
        ::App::EquipJewelInfoData* j = push.add_equipjewelinfodatas();
        j->set_uid(uid);
        j->set_cid(cid);
        j->set_iswear(worn);
        system->OnEquipJewelGenerate(push);
    };
    add(1, 501);
    add(2, 501);
    add(3, 501, true);  // worn: not counted
    add(4, 510);        // level 10: not counted
    add(5, 510);
    add(6, 510);
    // Two free jewels of row 501 are too few: the third is worn, and the three of row 510 have the
    // count but not the level.
    system->SynthesisJewel(AttrType::Attack);
    EXPECT_EQ(toasts, (std::vector<std::string>{"当前没有可以合成的宝石！"}));
    // The third free jewel of row 501 completes the set.
    add(7, 501);
    system->SynthesisJewel(AttrType::Attack);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Request<::Client::SynthesisJewelRequest>(0).jewelattrtype(), 0);
    ::Server::ServerMessage reply;
    // The reply lists the jewels used up. 404 is unknown and skipped, so of seven jewels 3, 4, 5
    // and 6 remain.
    for (const std::int64_t uid : {1, 2, 7, 404})
        reply.mutable_synthesisjewelresponse()->add_desjeweluids(uid);
    Answer(0, reply);
    EXPECT_EQ(model->GetJewelDatas().size(), 4u);
    EXPECT_EQ(events, (std::vector<std::string>{"synthesis", "power"}));
    for (const std::int64_t uid : {8, 9, 10}) add(uid, 502);
    system->SynthesisJewel(AttrType::HP);
    // The request carries 1 for HP, where the attack request above carried 0.
    EXPECT_EQ(Request<::Client::SynthesisJewelRequest>(1).jewelattrtype(), 1);

    // A count of 0 is reached by the first free jewel; with none there is still nothing to combine.
    synthesisCount = 0;
    // The count is part of the design data, so the tables have to be built again before the new
    // value takes effect.
    LoadTables();
    toasts.clear();
    // No jewel of this kind exists, so even a needed count of 0 is not met.
    system->SynthesisJewel(AttrType::CritRate);
    EXPECT_EQ(toasts, (std::vector<std::string>{"当前没有可以合成的宝石！"}));
    system->SynthesisJewel(AttrType::HP);
    // The attack request and two for HP; the attempt without jewels added none.
    EXPECT_EQ(sent.size(), 3u);
}

}  // namespace
}  // namespace App::Runtime::Equipment::Test
