// The equipment service's outcomes: pieces that arrive by play, each
// upgrade's cost and random roll, and the client's model kept in step with
// the replies. Its refusals are rows of RefusalTableTest.cpp.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Equipment/EquipModel.h"
#include "tests/Support/EngineTest.h"
#include "tests/Tools/PlayServer/EquipmentKit.h"
#include "tests/Tools/PlayServer/ForgedClient.h"
#include "tools/playserver/Services/Armoury.h"
#include "tools/playserver/Services/DesignData.h"

namespace PlayServer::Test {
namespace {

using namespace Equip;
using Reply = ::Server::ServerMessage;
using ::App::Runtime::Equipment::EquipModel;

constexpr std::int32_t kGold = 100001;
constexpr std::int32_t kStarStone = 102;
constexpr std::int32_t kCharm = 108;  // +20% to a star-up

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; after a failure
// the test goes on with the reply it got. Requests meant to be refused go through Send instead.
Reply Ok(ForgedClient& k, const std::string& path, const Msg& m) {
    Reply r = k.Send(path, m);
    EXPECT_EQ(r.result().errcode(), 0) << path << ": " << r.result().errmsg();
    return r;
}
Reply LogIn(ForgedClient& k, const std::string& authId) {
    Msg m;
    m.mutable_loginreq()->set_authsource(::Oru::AuthSource_Visitor);
    m.mutable_loginreq()->set_authid(authId);
    Reply r = Ok(k, "user/login", m);
    // Later requests must go out as the account that has just logged in, so its id and new token
    // replace the sender.
    k.sender = {r.loginreply().userid(), r.loginreply().tokendata().accesstoken()};
    return r;
}
// Maps part to uid for one suit, which lets a test compare a whole suit at once and notice a
// missing or extra part.
std::map<std::int32_t, std::int64_t> Suit(const ::Server::GetPlayerEquipDataResponse& d, std::int32_t suit) {
    std::map<std::int32_t, std::int64_t> worn;
    for (const auto& e : d.equipsuitdata())
        if (e.suitindex() == suit) worn[e.parttype()] = e.equipuid();
    return worn;
}

// The client's equipment model over the shipped design data.
class PlayServerEquipment : public Vell::Test::EngineTest {
protected:
    // Runs before each test, so the tables are in place before Model() builds anything on them.
    // The cast drops the const of the loaded tables for SetTables.
    void SetUp() override {
        EngineTest::SetUp();
        Oru::App::Config::ConfigManager::SetTables(
            std::const_pointer_cast<cfg::Tables>(Services::LoadDesignData(ORU_PLAYSERVER_DESIGN_DATA)));
    }
    // Gives a new model on each call, so a test can hold one that followed the replies beside one
    // filled from a login.
    std::shared_ptr<EquipModel> Model() {
        auto model = std::make_shared<EquipModel>();
        model->Init();
        return model;
    }
};

// Two models are compared at the end: one changed step by step as the replies come in, the other
// loaded whole from a second login. A difference means that a reply told the client something
// other than what was stored.
TEST_F(PlayServerEquipment, AnIdleDropIsWornAndStrengthenedAndTheClientModelFollowsEveryReply) {
    ForgedClient kit;
    kit.Register("smith");
    const Reply first = LogIn(kit, "smith");
    auto model = Model();
    model->InitPlayerEquipData(first.getplayerequipdataresponse());
    ASSERT_EQ(model->GetEquipOwnCount(), 0);

    // An hour idle in chapter 1: its pool drops a piece 10% of the minutes.
    kit.now += 3600;
    // The lambda is called on the spot, just to build the message inside the argument list.
    const Reply idle = Ok(kit, "chapter/GetHangUpReward", [] {
        Msg m;
        m.mutable_gethanguprewardrequest();
        return m;
    }());
    const auto& drops = idle.equipgenerateresponse().equipdatas();
    // The count is random: 60 minutes at 10% average six pieces. The test needs at least one to go
    // on with.
    ASSERT_GE(drops.size(), 1);
    std::set<std::int64_t> uids;
    for (const auto& p : drops) {
        EXPECT_TRUE(uids.insert(p.uid()).second) << p.uid();
        const auto* row = kit.Tables().Equips()->GetOrDefault(p.cid());
        ASSERT_NE(row, nullptr) << p.cid();
        EXPECT_EQ(row->Step, 1);
        EXPECT_LE(row->Quality, cfg::TypeQuality::SR);
        // The line count comes from the piece's own row, so a dropped 1001 must arrive with 2
        // lines.
        EXPECT_EQ(p.secondattrs_size(), row->SecondaryAttrCount);
    }
    model->GenerateEquipItemDatas(drops);
    ASSERT_EQ(model->GetEquipOwnCount(), drops.size());

    const ::App::EquipInfoData piece = drops[0];
    // The part is read from the tables because the dropped piece can be of more than one row.
    const auto part = static_cast<std::int32_t>(kit.Tables().Equips()->Get(piece.cid()).PartType);
    Ok(kit, "Equip/EquipWear", Wear(piece.uid(), part, 0));
    // The model is told by hand what the accepted request did, and the IsWear comparison below
    // depends on it.
    model->SetEquipSuit(0, piece.uid(), true);

    // Read after the idle claim, which also pays gold, so that the difference below is the cost of
    // the strengthening alone.
    const std::int64_t gold = kit.Balance(kGold);
    const Reply strengthened = Ok(kit, "Equip/EquipLevelUp", LevelUp(piece.uid()));
    EXPECT_EQ(strengthened.equiplevelupresponse().level(), 1);
    EXPECT_EQ(kit.Balance(kGold), gold - 50);
    ASSERT_EQ(strengthened.updateitemdata().items_size(), 1);
    // The update carries the new balance and not the amount spent.
    EXPECT_EQ(strengthened.updateitemdata().items(0).num(), gold - 50);
    // Strength belongs to the part and not to the piece, although the request names a piece by its
    // uid.
    model->GetEquipPartData(static_cast<cfg::item::EquipPartType>(part))->StrengthLevel =
        strengthened.equiplevelupresponse().level();

    // The next login tells the client what its replies already made of its model.
    const Reply again = LogIn(kit, "smith");
    auto fresh = Model();
    fresh->InitPlayerEquipData(again.getplayerequipdataresponse());
    // Equal counts, together with each uid being found in the loop below, show that both models
    // hold the same set of pieces.
    ASSERT_EQ(fresh->GetEquipOwnCount(), model->GetEquipOwnCount());
    for (const auto& p : model->GetAllEquipData()) {
        ASSERT_NE(fresh->GetEquipItemData(p->Uid), nullptr) << p->Uid;
        EXPECT_EQ(fresh->GetEquipItemData(p->Uid)->IsWear, p->IsWear) << p->Uid;
    }
    EXPECT_EQ(fresh->GetSelectEquipSuit()->at(part)->Uid, piece.uid());
    EXPECT_EQ(fresh->GetEquipPartData(static_cast<cfg::item::EquipPartType>(part))->StrengthLevel, 1);
    // The worn piece does not count as being in the bag, so six drops would leave five.
    EXPECT_EQ(fresh->GetEquipCountByBag(), drops.size() - 1);
}

TEST_F(PlayServerEquipment, IdleDropsFillTheBagUpToItsLimitWornPiecesAside) {
    ForgedClient kit;
    kit.Register("smith");
    const int limit = kit.Tables().Privilege()->DataList().front()->EquipContentLimit;
    Loadout full{.worn = {{0, 1}}};
    // Uids 1 to limit make limit pieces. Piece 1 is worn, so limit - 1 of them fill the bag and
    // one place is left.
    for (int uid = 1; uid <= limit; ++uid) full.pieces.push_back({uid, 1003});
    Give(kit, full);  // one short of the limit: the worn piece is not in the bag
    // Each call moves the clock on by another hour, so the second claim has idle time of its own
    // and is not empty for lack of minutes.
    auto claim = [&kit] {
        kit.now += 3600;
        Msg m;
        m.mutable_gethanguprewardrequest();
        return Ok(kit, "chapter/GetHangUpReward", m);
    };
    const Reply once = claim();
    // An hour averages six drops, but the bag has one free place.
    EXPECT_EQ(once.equipgenerateresponse().equipdatas_size(), 1);
    EXPECT_GT(once.updateitemdata().items_size(), 0);  // the idle gold still comes
    // With a full bag the equipment part is absent from the reply, not present and empty.
    EXPECT_FALSE(claim().has_equipgenerateresponse());
    // The bag at its limit plus the worn piece.
    EXPECT_EQ(Held(kit).equipdatas_size(), limit + 1);
}

TEST_F(PlayServerEquipment, AStoredRecordThatDoesNotDecodeIsRefusedAndKeptAsItIs) {
    ForgedClient kit;
    kit.Register("smith");
    const std::string damaged("\x0a\xff\xff\xff", 4);
    // Saved as raw bytes through the store, since SetRecord is given a message and could not
    // produce a damaged record.
    kit.Store().SaveRecord(kit.sender.userId, "equipment", damaged);
    // Refused with -1; the record is not taken for an empty collection.
    EXPECT_EQ(kit.Send("Equip/EquipWear", Wear(1, 0, 0)).result().errcode(), -1);
    kit.now += 3600;
    Msg claim;
    claim.mutable_gethanguprewardrequest();
    // The claim itself must succeed: the items are paid and just the pieces are left out.
    const Reply idle = Ok(kit, "chapter/GetHangUpReward", claim);
    EXPECT_FALSE(idle.has_equipgenerateresponse());
    EXPECT_GT(idle.updateitemdata().items_size(), 0);
    // The login still works, but it sends no equipment rather than an empty list.
    EXPECT_FALSE(LogIn(kit, "smith").has_getplayerequipdataresponse());
    // Compared byte for byte after a wear, a claim and a login, so a write by any of them would
    // show.
    EXPECT_EQ(kit.Store().Record(kit.sender.userId, "equipment"), damaged);
}

TEST_F(PlayServerEquipment, AChapterBattleDropsPiecesAtItsMinuteSyncsAndItsResult) {
    ForgedClient kit;
    kit.Register("smith");
    Msg challenge;
    challenge.mutable_chapterchallengerequest()->set_chapterid(1);
    Ok(kit, "ComBat/ChapterChallenge", challenge);
    // A long battle: its pool drops a piece 5% of the minutes.
    kit.now += 6000;
    Msg sync;
    sync.mutable_battleinfosyncrequest()->set_chaptertype(1);
    // The sync reports 3000 and the result 6000, the full time passed, so each has a stretch of
    // its own to drop pieces for.
    sync.mutable_battleinfosyncrequest()->set_processstate(3000);
    const Reply synced = Ok(kit, "ComBat/BattleInfoSync", sync);
    Msg result;
    result.mutable_chapterchallengeresultrequest()->set_chapterid(1);
    result.mutable_chapterchallengeresultrequest()->set_processstate(6000);
    const Reply ended = Ok(kit, "ComBat/ChapterChallengeResult", result);
    std::set<std::int64_t> pushed;
    // One set serves both replies, so a piece sent by the sync and again by the result fails the
    // insert.
    for (const Reply* r : {&synced, &ended})
        for (const auto& p : r->equipgenerateresponse().equipdatas())
            EXPECT_TRUE(pushed.insert(p.uid()).second);
    EXPECT_GT(synced.equipgenerateresponse().equipdatas_size(), 0);
    EXPECT_GT(ended.equipgenerateresponse().equipdatas_size(), 0);
    std::set<std::int64_t> held;
    const auto stored = Held(kit);
    for (const auto& p : stored.equipdatas()) held.insert(p.uid());
    // Equality works both ways: each piece sent to the client was stored, and none was stored
    // without being sent.
    EXPECT_EQ(held, pushed);
}

TEST_F(PlayServerEquipment, AnEliteBattleDropsPiecesOfItsOwnPoolsStep) {
    ForgedClient kit;
    kit.Register("smith");
    kit.SetPassedChapter(3);
    Msg challenge;
    challenge.mutable_elitechapterchallengerequest()->set_elitechapterid(1);
    Ok(kit, "ComBat/EliteChapterChallenge", challenge);
    kit.now += 6000;
    Msg result;
    result.mutable_elitechapterchallengeresultrequest()->set_elitechapterid(1);
    result.mutable_elitechapterchallengeresultrequest()->set_processstate(6000);
    const Reply ended = Ok(kit, "ComBat/EliteChapterChallengeResult", result);
    const auto& pieces = ended.equipgenerateresponse().equipdatas();
    // Must hold before the loop below, which would pass over an empty list without checking
    // anything.
    ASSERT_GT(pieces.size(), 0);
    EXPECT_LE(pieces.size(), Services::Armoury::kMaxDropsPerClaim);
    // Step 2 sets these apart from the pieces of chapter 1's idle pool, which are of step 1.
    for (const auto& p : pieces) EXPECT_EQ(kit.Tables().Equips()->Get(p.cid()).Step, 2) << p.cid();
}

TEST_F(PlayServerEquipment, AnEquipmentItemAmongRewardsBecomesAPieceOfTheRowNamingIt) {
    ForgedClient kit;
    kit.Register("smith");
    auto tables = Services::LoadDesignData(ORU_PLAYSERVER_DESIGN_DATA);
    // Built straight over the kit's store, so this test calls the service without sending a
    // request.
    Services::Armoury armoury(kit.Store(), tables, kit.sender.userId);
    // 20002 is the helmet's item; 1 is gold.
    Services::Rewards rewards{{20002, 2}, {kGold, 50}};
    // Edits the map in place: equipment items are taken out and turned into pieces, and the gold
    // stays for the caller to pay.
    armoury.TakePieces(rewards);
    EXPECT_EQ(rewards, (Services::Rewards{{kGold, 50}}));
    // A count of 2 makes two separate pieces with their own uids, not one piece with an amount.
    ASSERT_EQ(armoury.State().equipdatas_size(), 2);
    EXPECT_EQ(armoury.State().equipdatas(0).cid(), 1002);
    EXPECT_NE(armoury.State().equipdatas(0).uid(), armoury.State().equipdatas(1).uid());
}

TEST_F(PlayServerEquipment, UidsStayNewAfterADecomposition) {
    ForgedClient kit(true);
    kit.Register("smith");
    const auto made = Ok(kit, "Equip/EquipGenerate", Generate(1001, 2)).equipgenerateresponse();
    ASSERT_EQ(made.equipdatas_size(), 2);
    // The newest piece is the one removed. If uids were taken as the highest held plus one, then
    // after making 1 and 2 and removing 2, the next piece would be 2 again.
    Ok(kit, "Equip/EquipDecompose", Decompose({made.equipdatas(1).uid()}));
    const auto next = Ok(kit, "Equip/EquipGenerate", Generate(1002, 1)).equipgenerateresponse();
    ASSERT_EQ(next.equipdatas_size(), 1);
    EXPECT_GT(next.equipdatas(0).uid(), made.equipdatas(1).uid());
    EXPECT_EQ(Held(kit).equipdatas_size(), 2);
}

TEST_F(PlayServerEquipment, QuickWearFillsTheSelectedSuitWithTheBestFreePiecePerPart) {
    ForgedClient kit;
    kit.Register("smith");
    // The weapon slot wears a piece that a further enhanced one outdoes, the
    // ring slot one that a ring with attack lines outdoes; the helmet slot is
    // empty; a piece worn in suit 1 is not free for suit 0.
    Give(kit, {.pieces = {{1, 1001},
                          {.uid = 2, .cid = 1001, .level = 2},
                          {3, 1002},
                          {4, 1006},
                          {5, 1005},
                          {.uid = 6, .cid = 1005, .lines = 2}},
               .worn = {{0, 1}, {1, 4}, {0, 5}}});
    const Reply r = Ok(kit, "Equip/QuickWearEquip", QuickWear());
    std::map<std::int32_t, std::int64_t> put;
    for (const auto& e : r.quickwearequipresponse().equipsuitdatas()) {
        EXPECT_EQ(e.suitindex(), 0);
        put[e.parttype()] = e.equipuid();
    }
    // By part: weapon 2 at level 2 beats weapon 1, helmet 3 fills the empty slot, and ring 6 with
    // two lines beats ring 5. Part 5 is absent because the only shoes, piece 4, are worn in suit
    // 1.
    const std::map<std::int32_t, std::int64_t> best{{0, 2}, {1, 3}, {4, 6}};
    EXPECT_EQ(put, best);
    const auto held = Held(kit);
    EXPECT_EQ(Suit(held, 0), best);
    EXPECT_EQ(Suit(held, 1), (std::map<std::int32_t, std::int64_t>{{5, 4}}));
    // The displaced pieces 1 and 5 are no longer worn, while piece 4 counts as worn through suit 1
    // alone.
    for (const auto& p : held.equipdatas()) EXPECT_EQ(p.iswear(), p.uid() != 1 && p.uid() != 5) << p.uid();
    // Nothing better is left.
    EXPECT_EQ(Ok(kit, "Equip/QuickWearEquip", QuickWear()).quickwearequipresponse().equipsuitdatas_size(), 0);
}

TEST_F(PlayServerEquipment, AWashChargesOnceMoreForEachLockedLineAndKeepsTheLockedKinds) {
    struct Case {
        int locked;
        std::int64_t cost;
    };
    // The cost is 500 * (1 + locked), so three locked lines cost 2000. Each case gets its own
    // client, so no balance or record carries over.
    for (const Case c : {Case{0, 500}, Case{1, 1000}, Case{3, 2000}}) {
        SCOPED_TRACE(c.locked);
        ForgedClient kit;
        kit.Register("smith");
        Piece ring{.uid = 1, .cid = 1005, .lines = 4, .locked = c.locked};
        Loadout l{.pieces = {ring}};
        // Not stored with Give, because Stored makes every line kind 1 and the test must tell the
        // lines apart.
        auto stored = Stored(l);
        for (int i = 0; i < 4; ++i)
            stored.mutable_equipdatas(0)->mutable_secondattrs(i)->set_attrtype(7 + i * 100);
        kit.SetRecord("equipment", stored);
        kit.SetBalance(kGold, 5000);
        const Reply r = Ok(kit, "Equip/EquipWash", Wash(1));
        EXPECT_EQ(kit.Balance(kGold), 5000 - c.cost);
        const auto& lines = r.equipwashresponse().attr();
        ASSERT_EQ(lines.size(), 4);
        // The lines start as 7, 107, 207 and 307. The last three are not in this set, so an
        // unlocked line among them that was not rolled again is caught.
        const std::set<std::int32_t> kinds{1, 2, 6, 7, 12};  // the weighted kinds
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(lines[i].index(), i);
            EXPECT_EQ(lines[i].islock(), i < c.locked);
            if (i < c.locked)
                EXPECT_EQ(lines[i].attrtype(), 7 + i * 100);
            else
                EXPECT_TRUE(kinds.count(lines[i].attrtype())) << lines[i].attrtype();
        }
        // The reply and the record must agree, or the client would show lines that change at the
        // next login.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Held(kit).equipdatas(0).secondattrs(i).attrtype(), lines[i].attrtype());
    }
}

TEST_F(PlayServerEquipment, AStarUpFailureRaisesTheNextChanceAndASuccessClearsIt) {
    ForgedClient kit;
    kit.Register("smith");
    kit.SetPassedChapter(3);
    // Every part at 4 stars; the fifth succeeds 40% of the time, plus 20
    // for the charm, plus 10 for each failure before it.
    Give(kit, {.parts = AllParts(4)});
    kit.SetBalance(kCharm, 100);
    std::int32_t bonus = 0;
    int attempts = 0;
    // The bound of 10 keeps a broken bonus from looping for ever; a correct one ends the loop by
    // the fifth attempt.
    for (; attempts < 10; ++attempts) {
        const auto r = Ok(kit, "Equip/EquipLevelStar", LevelStar(0, kCharm)).equiplevelstarresponse();
        EXPECT_EQ(r.parttype(), 0);
        if (r.awakelevel() == 5) {
            EXPECT_EQ(r.ehanceratio(), 0);
            // Leaves before the increment, so attempts ends as the number of failures and attempts
            // + 1 is the number of charms spent.
            break;
        }
        EXPECT_EQ(r.awakelevel(), 4);
        // The reply gives the total bonus so far, 10 after the first failure and 20 after the
        // second, not the step.
        EXPECT_EQ(r.ehanceratio(), bonus + 10);
        bonus = r.ehanceratio();
    }
    // 40 + 20 + 10 * 4 reaches 100: the fifth attempt cannot fail.
    EXPECT_LT(attempts, 5);
    EXPECT_EQ(kit.Balance(kCharm), 100 - (attempts + 1));
    EXPECT_EQ(Held(kit).equippartinfodatas(0).awakelevel(), 5);
    // The success must clear the stored bonus as well, so that it does not carry into the next
    // star.
    EXPECT_EQ(Held(kit).equippartinfodatas(0).levelstarenhanceratio(), 0);
}

TEST_F(PlayServerEquipment, ThePlayersRollsFollowItsStoredSeed) {
    ForgedClient kit;
    kit.Register("smith");
    kit.SetPassedChapter(3);
    // Stocked once for the six runs below, 48 star-ups in all.
    kit.SetBalance(kStarStone, 100);
    // Eight star-ups of 40% from the same start under one seed.
    auto rolls = [&kit](std::uint64_t seed) {
        kit.Store().SetSeedForTest(kit.sender.userId, std::string(kSeedBytes, static_cast<char>(seed)));
        // Puts the counters back to the same text before each run; otherwise a second run would go
        // on from where the first stopped and the two could differ.
        kit.Store().Save(kit.sender.userId, Records::kEquipCounters, std::string("1 1 0"));
        std::string seen;
        for (int i = 0; i < 8; ++i) {
            // Restores 4 stars and drops the bonus of an earlier failure, so each of the eight
            // rolls is made at the same 40%.
            Give(kit, {.parts = AllParts(4)});
            // Adds one digit per roll, 5 for a success and 4 for a failure, so a run reads like
            // "45445444".
            seen += std::to_string(Ok(kit, "Equip/EquipLevelStar", LevelStar(0, kStarStone))
                                       .equiplevelstarresponse()
                                       .awakelevel());
        }
        return seen;
    };
    EXPECT_EQ(rolls(7), rolls(7));
    std::set<std::string> kinds;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) kinds.insert(rolls(seed));
    // Asks for two different results among four seeds, not four, since two seeds may give the same
    // eight outcomes by chance.
    EXPECT_GT(kinds.size(), 1u);
}

TEST_F(PlayServerEquipment, ADecompositionRefundsItsGainAndHalfTheEnhancementSpent) {
    ForgedClient kit;
    kit.Register("smith");
    // 100 gold each, and half the 1000 stones spent on the first.
    Give(kit, {.pieces = {{.uid = 1, .cid = 1001, .enhanceCost = 1000}, {2, 1002}, {3, 1003}}});
    const std::int64_t gold = kit.Balance(kGold);
    const Reply r = Ok(kit, "Equip/EquipDecompose", Decompose({1, 2}));
    // 100 gold for each of two pieces plus half of 1000 makes 700, all of it paid in gold.
    EXPECT_EQ(kit.Balance(kGold), gold + 700);
    // The gains of both pieces are merged into one reward line.
    ASSERT_EQ(r.commonreward().items_size(), 1);
    EXPECT_EQ(r.commonreward().items(0).num(), 700);
    const auto held = Held(kit);
    ASSERT_EQ(held.equipdatas_size(), 1);
    EXPECT_EQ(held.equipdatas(0).uid(), 3);
}

TEST_F(PlayServerEquipment, AnEnhancementSpendsItsStonesAndCountsThem) {
    ForgedClient kit;
    kit.Register("smith");
    Give(kit, {.pieces = {{.uid = 1, .cid = 1004, .lines = 3}}});  // SSR: 30 stones a level
    // Item 107 is the enhancement stone; three levels at 30 leave 10 of the 100.
    kit.SetBalance(107, 100);
    ::Server::EquipEnhanceResponse last;
    for (int i = 0; i < 3; ++i) last = Ok(kit, "Equip/EquipEnhance", Enhance(1)).equipenhanceresponse();
    EXPECT_EQ(last.equipuid(), 1);
    EXPECT_EQ(last.level(), 3);
    // The total over all three levels, not the cost of the last one; a decomposition refunds half
    // of this sum.
    EXPECT_EQ(last.enhancelevelcost(), 90);
    EXPECT_EQ(last.equipcid(), 1004);  // the shipped rows hold no UR clothes to become
    EXPECT_EQ(last.secondaryattr_size(), 3);
    EXPECT_EQ(kit.Balance(107), 10);
}

TEST_F(PlayServerEquipment, JewelsReplaceTheirSlotAndThreeFreeOnesCombineIntoTheNextLevel) {
    ForgedClient kit;
    kit.Register("smith");
    Give(kit, {.pieces = {{1, 1001}}, .jewels = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}});
    Ok(kit, "Equip/WearEquipJewel", WearJewel(0, 1, 1));
    // Aims at the same slot 0 of piece 1, so jewel 2 pushes out jewel 1, which becomes free and is
    // not lost.
    const Reply swapped = Ok(kit, "Equip/WearEquipJewel", WearJewel(0, 2, 1));
    EXPECT_EQ(swapped.wearequipjewelresponse().jeweluid(), 2);
    std::map<std::int64_t, bool> worn;
    const auto afterSwap = Held(kit);
    for (const auto& j : afterSwap.equipjewelinfodatas()) worn[j.uid()] = j.iswear();
    EXPECT_FALSE(worn[1]);
    EXPECT_TRUE(worn[2]);

    // 2 is worn: 1, 3 and 4 are combined; the HP jewel is another kind.
    const Reply r = Ok(kit, "Equip/SynthesisJewel", Synthesis(0));
    // These are the uids used up. Jewel 1 can be among them because the swap freed it; without
    // that, just 3 and 4 would be free.
    EXPECT_EQ(std::vector<std::int64_t>(r.synthesisjewelresponse().desjeweluids().begin(),
                                        r.synthesisjewelresponse().desjeweluids().end()),
              (std::vector<std::int64_t>{1, 3, 4}));
    ASSERT_EQ(r.equipjewelgenerateresponse().equipjewelinfodatas_size(), 1);
    const auto& made = r.equipjewelgenerateresponse().equipjewelinfodatas(0);
    // Three level 1 attack jewels of cid 1 give one jewel of cid 3, at level 2.
    EXPECT_EQ(made.cid(), 3);
    EXPECT_GT(made.uid(), 5);
    std::set<std::int64_t> left;
    const auto afterSynthesis = Held(kit);
    for (const auto& j : afterSynthesis.equipjewelinfodatas()) left.insert(j.uid());
    // Five jewels less three plus one leaves three: the worn one, the HP one and the new one.
    EXPECT_EQ(left, (std::set<std::int64_t>{2, 5, made.uid()}));
}

TEST_F(PlayServerEquipment, TheResonanceRisesWhenTheSelectedSuitAndThePartsMeetTheNextLevel) {
    ForgedClient kit;
    kit.Register("smith");
    kit.SetPassedChapter(1);
    // Two R pieces in suit 0, which is selected by default, and six parts at strength 1, six
    // levels in all: enough for level 1 but short of the 18 asked next.
    Give(kit, {.pieces = {{1, 1002}, {2, 1006}}, .worn = {{0, 1}, {0, 2}}, .parts = AllParts(0, 1)});
    EXPECT_EQ(
        Ok(kit, "Equip/EquipResonanceLevelUp", Resonance()).equipresonancelevelupresponse().resonancelevel(),
        1);
    EXPECT_EQ(Held(kit).resonancelevel(), 1);
    // Level 2 asks three SR pieces and 18 strength levels.
    EXPECT_EQ(kit.Send("Equip/EquipResonanceLevelUp", Resonance()).result().errcode(), -1);
}

TEST_F(PlayServerEquipment, TheLockAndALineLockAreStoredAsAsked) {
    ForgedClient kit;
    kit.Register("smith");
    Give(kit, {.pieces = {{.uid = 1, .cid = 1004, .lines = 3}}});
    // The request states the wanted value, so the reply must repeat it: true first, then false.
    EXPECT_TRUE(Ok(kit, "Equip/EquipLock", Lock(1, true)).equiplockresponse().islock());
    EXPECT_TRUE(Held(kit).equipdatas(0).islock());
    EXPECT_FALSE(Ok(kit, "Equip/EquipLock", Lock(1, false)).equiplockresponse().islock());
    const auto line =
        Ok(kit, "Equip/SetEquipSecondaryAttrLock", LineLock(1, 2)).setequipsecondaryattrlockresponse();
    EXPECT_TRUE(line.islock());
    EXPECT_EQ(line.secondaryattrindex(), 2);
    // The same message again flips the line back. Index 2 is the last of the three lines, counted
    // from 0.
    EXPECT_FALSE(Ok(kit, "Equip/SetEquipSecondaryAttrLock", LineLock(1, 2))
                     .setequipsecondaryattrlockresponse()
                     .islock());
}

}  // namespace
}  // namespace PlayServer::Test
