// The heroes service against forged requests: what it grants and changes by
// the design data's rules. Its refusals are rows of the refusal table.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "tests/Tools/PlayServer/ForgedClient.h"
#include "tests/Tools/PlayServer/HeroesDesignData.h"

namespace PlayServer::Test {
namespace {

using Msg = ::Client::ClientMessage;
using namespace HeroesData;
constexpr std::int32_t kXuanYuan = 100008, kBook = 101, kShard = 103, kUniversal = 210010;

::App::HeroInfoData Hero(std::int32_t level, std::int32_t star, bool unlocked = true) {
    ::App::HeroInfoData h;
    h.set_herosid(1);
    h.set_heroid(kHero);
    h.set_level(level);
    h.set_starlevel(star);
    h.set_unlock(unlocked);
    // The battle flag follows the unlocked flag, so a hero built as locked is also out of battle.
    h.set_isgointobattle(unlocked);
    return h;
}
// Replaces the whole stored list with this one hero, so index 0 is known to be the hero under
// test.
void SetHero(ForgedClient& kit, const ::App::HeroInfoData& h) {
    ::Server::GetHeroDataListResponse list;
    *list.add_herodatalist() = h;
    kit.SetRecord("heroes", list);
}
::App::HeroInfoData StoredHero(ForgedClient& kit) {
    // Reads the first entry, so the list must hold at least one hero and the wanted one must come
    // first. That is so after SetHero, and also for a new account, whose default hero leads the
    // list.
    return kit.Record<::Server::GetHeroDataListResponse>("heroes").herodatalist(0);
}
// Adds up the amounts per item, so the order of a reward's entries does not matter and an item
// listed twice as 100 and 100 compares as 200.
std::map<std::int32_t, std::int64_t> Listed(const ::Server::CommonReward& reward) {
    std::map<std::int32_t, std::int64_t> out;
    for (const ::App::ItemInfoData& i : reward.items()) out[i.id()] += i.num();
    return out;
}
// Gives the first value of the wanted type, or -1 when the type is absent. The tests expect
// positive values, so a missing attribute fails the comparison instead of passing as zero.
std::int64_t AttrOf(const google::protobuf::RepeatedPtrField<::App::AttrData>& attrs,
                    cfg::Role::AttrType type) {
    for (const ::App::AttrData& a : attrs)
        if (a.attrtype() == static_cast<std::int32_t>(type)) return a.value();
    return -1;
}

TEST(PlayServerHeroes, ANewPlayersHeroesAreTheCatalogueWithTheDefaultOneUnlockedInBattle) {
    ForgedClient kit;
    kit.Register("newcomer");
    Msg login;
    login.mutable_loginreq()->set_authsource(::Oru::AuthSource_Visitor);
    login.mutable_loginreq()->set_authid("newcomer");
    const ::Server::ServerMessage r = kit.Send("user/login", login);
    ASSERT_EQ(r.result().errcode(), 0);
    const auto& catalogue = kit.Tables().HeroBase()->DataList();
    ASSERT_EQ(r.getherodatalistresponse().herodatalist_size(), static_cast<int>(catalogue.size()));
    const ::App::HeroInfoData& hero = r.getherodatalistresponse().herodatalist(0);
    // Ties the first list entry to the design data's first default hero. StoredHero relies on that
    // position for accounts whose list was never set by a test.
    EXPECT_EQ(hero.heroid(), kit.Tables().Vertical()->HeroDefaultUnLockId().front());
    EXPECT_TRUE(hero.unlock());
    EXPECT_TRUE(hero.isgointobattle());
    EXPECT_EQ(r.getbattleheroidresponse().gointobattleheroid(), hero.heroid());
    EXPECT_EQ(hero.level(), 1);
    EXPECT_EQ(hero.maxlevel(), 10);  // star 0's LevelLimit
    // The current values belong to level 1 and the next values to level 2, so the two lists are
    // checked on different attributes here.
    EXPECT_EQ(AttrOf(hero.heroattrdata(), cfg::Role::AttrType::Attack), 100);
    EXPECT_EQ(AttrOf(hero.nextattrdata(), cfg::Role::AttrType::HP), 1120);
    EXPECT_EQ(hero.skinid(), 1);
    EXPECT_EQ(hero.weaponid(), 1);
    EXPECT_TRUE(r.has_getactivatedtalentresponse());
    // The list is kept from the first login on.
    EXPECT_EQ(kit.Record<::Server::GetHeroDataListResponse>("heroes").herodatalist_size(),
              r.getherodatalistresponse().herodatalist_size());
}

TEST(PlayServerHeroes, ALevelUpTakesTheNextLevelsCostAndAnswersTheWholeRecord) {
    // The extended design data is needed for the exclusive-skill slot, whose second step opens at
    // hero level 2.
    ForgedClient kit(false, HeroesDesignData());
    kit.Register("leveller");
    kit.SetBalance(kXuanYuan, 250);
    kit.SetBalance(kBook, 2);
    Msg up;
    up.mutable_upherolevelrequest()->set_heroid(kHero);
    const ::Server::ServerMessage r = kit.Send("hero/UpHeroLevel", up);
    ASSERT_EQ(r.result().errcode(), 0) << r.result().errmsg();
    // Level 2 costs 200 and 2 books: 250 - 200 leaves 50, and 2 - 2 leaves none, so the books are
    // exactly enough.
    EXPECT_EQ(kit.Balance(kXuanYuan), 50);
    EXPECT_EQ(kit.Balance(kBook), 0);
    const ::App::HeroInfoData& hero = r.upherolevelresponse().heroinfodata();
    EXPECT_EQ(hero.level(), 2);
    // After the step the current attack is level 2's 112 and the next is level 3's 124. Attributes
    // left over from before the level-up would show 100 and 112.
    EXPECT_EQ(AttrOf(hero.heroattrdata(), cfg::Role::AttrType::Attack), 112);
    EXPECT_EQ(AttrOf(hero.nextattrdata(), cfg::Role::AttrType::Attack), 124);
    // Level 2 opens the exclusive skill's second level.
    EXPECT_TRUE(r.upherolevelresponse().ishasupskill());
    ASSERT_EQ(r.upherolevelresponse().skillupdata_size(), 1);
    // The pair names the step left and the step reached in the slot: skill 11 from level 1 gives
    // way to 12.
    EXPECT_EQ(r.upherolevelresponse().skillupdata(0).lastid(), 11);
    EXPECT_EQ(r.upherolevelresponse().skillupdata(0).curid(), 12);
    EXPECT_EQ(r.upherolevelresponse().skillupdata(0).siteid(), 1);
    std::map<std::int32_t, std::int64_t> balances;
    // These entries are new balances and not amounts spent, so they are assigned rather than
    // summed as in Listed. An item used up is still listed, with 0.
    for (const ::App::ItemInfoData& i : r.updateitemdata().items()) balances[i.id()] = i.num();
    EXPECT_EQ(balances, (std::map<std::int32_t, std::int64_t>{{kXuanYuan, 50}, {kBook, 0}}));
    EXPECT_EQ(StoredHero(kit).level(), 2);
}

TEST(PlayServerHeroes, StarsUnlockRaiseTheCapAndOpenTalentsTheBattleHeroFightsWith) {
    ForgedClient kit(false, HeroesDesignData());
    kit.Register("stars");
    // Starts locked at star 0, the state in which a star request unlocks instead of raising the
    // star.
    SetHero(kit, Hero(1, 0, false));
    // Enough for exactly two payments of 10, one for the unlock and one for star 1.
    kit.SetBalance(kShard, 20);
    Msg star;
    // The same message is sent twice. The stored hero decides what it does: the first unlocks at
    // star 0 and the second raises to star 1.
    star.mutable_upherostarrequest()->set_heroid(kHero);

    // The locked hero pays element 0 and is unlocked at its star.
    ::Server::ServerMessage r = kit.Send("hero/UpHeroStar", star);
    ASSERT_EQ(r.result().errcode(), 0) << r.result().errmsg();
    EXPECT_TRUE(r.upherostarresponse().heroinfodata().unlock());
    EXPECT_EQ(r.upherostarresponse().heroinfodata().starlevel(), 0);
    ASSERT_EQ(r.unlockheroresponse().herodatalist_size(), 1);
    // The hero was stored out of battle, so the unlock itself must have put it there.
    EXPECT_TRUE(r.upherostarresponse().heroinfodata().isgointobattle());
    // The first talent step needs star 1, so an unlocked hero at star 0 has no active talent yet.
    EXPECT_EQ(r.getactivatedtalentresponse().talentidlist_size(), 0);
    EXPECT_EQ(kit.Balance(kShard), 10);

    // Star 1 opens the slot's first talent, which works in battle only.
    r = kit.Send("hero/UpHeroStar", star);
    ASSERT_EQ(r.result().errcode(), 0) << r.result().errmsg();
    const ::App::HeroInfoData& hero = r.upherostarresponse().heroinfodata();
    EXPECT_EQ(hero.starlevel(), 1);
    // The level cap rises with the star, from 10 at star 0 to 15 at star 1.
    EXPECT_EQ(hero.maxlevel(), 15);
    EXPECT_EQ(AttrOf(hero.heroattrdata(), cfg::Role::AttrType::Attack), 110);  // level 1's 100, +10%
    ASSERT_EQ(hero.ownedtalentdatalist_size(), 1);
    EXPECT_TRUE(hero.ownedtalentdatalist(0).isactivate());
    EXPECT_EQ(hero.ownedtalentdatalist(0).talentid(), 1);
    EXPECT_TRUE(r.upherostarresponse().ishasupskill());
    ASSERT_EQ(r.upherostarresponse().skillupdata_size(), 1);
    EXPECT_EQ(r.upherostarresponse().skillupdata(0).curid(), 1);
    // The talent has to appear both in the list of active talents and, below, in the list of those
    // that work in battle only.
    EXPECT_EQ(std::vector<std::int32_t>(r.getactivatedtalentresponse().talentidlist().begin(),
                                        r.getactivatedtalentresponse().talentidlist().end()),
              std::vector<std::int32_t>{1});
    EXPECT_EQ(std::vector<std::int32_t>(r.getactivatedtalentresponse().talentidisbattlelist().begin(),
                                        r.getactivatedtalentresponse().talentidisbattlelist().end()),
              std::vector<std::int32_t>{1});
    EXPECT_EQ(kit.Balance(kShard), 0);
}

TEST(PlayServerHeroes, ConversionTurnsUniversalShardsIntoTheHerosOwnOneForOne) {
    ForgedClient kit;
    kit.Register("converter");
    // More than is converted, so the check can tell a conversion of the requested 5 from one that
    // takes the whole stock: 7 - 5 leaves 2.
    kit.SetBalance(kUniversal, 7);
    Msg convert;
    convert.mutable_heroconversionrequest()->set_herodebrisid(kShard);
    convert.mutable_heroconversionrequest()->set_conversionnum(5);
    const ::Server::ServerMessage r = kit.Send("hero/ConversionDebris", convert);
    ASSERT_EQ(r.result().errcode(), 0) << r.result().errmsg();
    EXPECT_TRUE(r.has_heroconversionresponse());
    EXPECT_EQ(kit.Balance(kUniversal), 2);
    EXPECT_EQ(kit.Balance(kShard), 5);
    std::map<std::int32_t, std::int64_t> balances;
    for (const ::App::ItemInfoData& i : r.updateitemdata().items()) balances[i.id()] = i.num();
    EXPECT_EQ(balances, (std::map<std::int32_t, std::int64_t>{{kShard, 5}, {kUniversal, 2}}));
}

TEST(PlayServerHeroes, ADecorationIsWornTakenOffAndRaisedWithItsOwnShardsAndTheBag) {
    ForgedClient kit(false, HeroesDesignData());
    kit.Register("dresser");
    ::Server::GetDecorationDataResponse held;
    ::Server::DecorationData* skin = held.add_datas();
    // The skin is put in the record as already unlocked at star 1. Its 13 shards are the 5 for
    // star 2 plus the 8 for star 3, so two raises use them up exactly.
    skin->set_decorationid(kSkin);
    skin->set_decorationtype(1);
    skin->set_isunlock(true);
    skin->set_star(1);
    // A decoration's shards are kept in its own record and not in the bag, while the diamonds for
    // star 3 come from the bag.
    skin->set_debrisnum(13);
    skin->set_heroid(kHero);
    kit.SetRecord("decorations", held);
    kit.SetBalance(kDiamond, 10);

    Msg wear;
    wear.mutable_putondecorationrequest()->set_id(kSkin);
    wear.mutable_putondecorationrequest()->set_type(1);
    wear.mutable_putondecorationrequest()->set_heroid(kHero);
    ::Server::ServerMessage r = kit.Send("Decoration/PutOnDecoration", wear);
    ASSERT_EQ(r.result().errcode(), 0) << r.result().errmsg();
    EXPECT_EQ(r.putondecorationresponse().id(), kSkin);
    EXPECT_EQ(r.putondecorationresponse().type(), 1);
    EXPECT_EQ(r.putondecorationresponse().heroid(), kHero);
    // Putting a decoration on writes to the hero's record: it takes both the skin's id and the
    // star held for that skin.
    EXPECT_EQ(StoredHero(kit).skinid(), kSkin);
    EXPECT_EQ(StoredHero(kit).skinstar(), 1);

    Msg raise;
    raise.mutable_decorationupstarrequest()->set_id(kSkin);
    raise.mutable_decorationupstarrequest()->set_type(1);
    raise.mutable_decorationupstarrequest()->set_heroid(kHero);
    // The request carries no target star. Each send raises by one from the stored star, so the
    // same message takes the skin to 2 and then to 3.
    r = kit.Send("Decoration/UpStarDecoration", raise);
    ASSERT_EQ(r.result().errcode(), 0) << r.result().errmsg();
    EXPECT_EQ(r.decorationupstarresponse().data().star(), 2);
    // 13 - 5 = 8, which is just what the next star costs.
    EXPECT_EQ(r.decorationupstarresponse().data().debrisnum(), 8);
    EXPECT_EQ(r.getactivatedtalentresponse().talentidlist_size(), 1);  // star 2's talent
    r = kit.Send("Decoration/UpStarDecoration", raise);
    ASSERT_EQ(r.result().errcode(), 0) << r.result().errmsg();
    EXPECT_EQ(r.decorationupstarresponse().data().star(), 3);
    EXPECT_EQ(r.decorationupstarresponse().data().debrisnum(), 0);
    EXPECT_EQ(kit.Balance(kDiamond), 0);
    // The skin is being worn, so a raise must also refresh the star copied into the hero's record.
    // Otherwise the hero would still show the 1 from when it was put on.
    EXPECT_EQ(StoredHero(kit).skinstar(), 3);
    // The login carries the raised record.
    EXPECT_EQ(kit.Record<::Server::GetDecorationDataResponse>("decorations").datas(0).star(), 3);

    // Skin 1 is the one a new hero wears. The decoration record holds no entry for it, so wearing
    // it sets the star to 0 and must not leave skin 2's star 3 behind.
    wear.mutable_putondecorationrequest()->set_id(1);
    r = kit.Send("Decoration/PutOnDecoration", wear);
    ASSERT_EQ(r.result().errcode(), 0) << r.result().errmsg();
    EXPECT_EQ(StoredHero(kit).skinid(), 1);
    EXPECT_EQ(StoredHero(kit).skinstar(), 0);
}

// The shipped rows carry every catalogue hero from a new account's level 1
// to the last level row through all its stars, each level a row the screens
// can draw (two tag colours).
TEST(PlayServerHeroes, EveryShippedHeroGrowsThroughItsStarsToTheLastLevelRow) {
    ForgedClient kit;
    kit.Register("grower");
    const cfg::Tables& t = kit.Tables();
    // Takes the last row of the table as the highest level, so the rows are expected in rising
    // order.
    const std::int32_t lastLevel = t.HeroUpLevel()->DataList().back()->Level;
    for (const cfg::Hero::HeroBaseCfg* row : t.HeroBase()->DataList()) {
        SCOPED_TRACE(row->ID);
        const auto* stars = t.HeroUpStar()->GetOrDefault(row->ID);
        ASSERT_NE(stars, nullptr);
        // All heroes share one account, so the stocks are refilled for each. The amounts are large
        // enough that a shortage should not be what stops a step; the shards are the hero's own,
        // by its DebrisId.
        kit.SetBalance(kXuanYuan, 1'000'000'000);
        kit.SetBalance(kBook, 1'000'000);
        kit.SetBalance(row->DebrisId, 1'000'000);
        Msg up, star;
        up.mutable_upherolevelrequest()->set_heroid(row->ID);
        star.mutable_upherostarrequest()->set_heroid(row->ID);
        ::App::HeroInfoData hero;
        // Levels up for as long as that works and tries a star only when refused. A hero capped at
        // 10 on star 0 gains star 1, then climbs on to 15, and so forth. The bound of 1000 keeps a
        // server that never refuses from hanging the test.
        for (int steps = 0; steps < 1000; ++steps) {
            ::Server::ServerMessage r = kit.Send("hero/UpHeroLevel", up);
            if (r.result().errcode() == 0) {
                hero = r.upherolevelresponse().heroinfodata();
                const auto* level = t.HeroUpLevel()->GetOrDefault(hero.level());
                ASSERT_NE(level, nullptr);
                EXPECT_GE(level->RankColor.size(), 2u) << "level " << hero.level();
                continue;
            }
            // A hero not yet unlocked levels only once its first star step unlocks it.
            if (r.result().errcode() != ::Oru::ErrorCode_ReachedLimit) {
                // Until the first successful reply the hero is a default message, so unlock() is
                // false. Only in that state is the code -1 accepted; after it, a level-up may be
                // refused with nothing but ReachedLimit.
                ASSERT_TRUE(!hero.unlock() && r.result().errcode() == -1) << r.result().errmsg();
            }
            r = kit.Send("hero/UpHeroStar", star);
            if (r.result().errcode() != 0) {
                // The loop ends when the level and the star are both refused. At the last level
                // row the level-up keeps failing while the star steps go on, so the remaining
                // stars are still taken.
                EXPECT_EQ(r.result().errcode(), ::Oru::ErrorCode_ReachedLimit) << r.result().errmsg();
                break;
            }
            hero = r.upherostarresponse().heroinfodata();
        }
        // Holds the record of the last successful step, so both ends are checked against the
        // tables and not against fixed numbers.
        EXPECT_EQ(hero.level(), lastLevel);
        EXPECT_EQ(hero.starlevel(), stars->UpStarData.back().StarLevel);
    }
}

TEST(PlayServerHeroes, AStoredHeroListThatDoesNotDecodeIsKeptAndALevelUpOfItChangesNothing) {
    ForgedClient kit;
    kit.Register("corrupt");
    const std::string corrupt = "\xff\xff\xff";
    // Stored as raw bytes through the store, since SetRecord takes a message and would write one
    // that decodes.
    kit.Store().SaveRecord(kit.sender.userId, "heroes", corrupt);
    // Well above the 200 and 2 books that level 2 costs, so the refusal below cannot be put down
    // to a short balance.
    kit.SetBalance(kXuanYuan, 1000);
    kit.SetBalance(kBook, 10);
    Msg login;
    login.mutable_loginreq()->set_authsource(::Oru::AuthSource_Visitor);
    login.mutable_loginreq()->set_authid("corrupt");
    const ::Server::ServerMessage r = kit.Send("user/login", login);
    ASSERT_EQ(r.result().errcode(), 0);
    // The login replaced the token, and the requests that follow have to carry the new one.
    kit.sender.token = r.loginreply().tokendata().accesstoken();
    EXPECT_FALSE(r.has_getherodatalistresponse());
    // The login must succeed without the list and leave the bytes as they were. Writing a fresh
    // catalogue over them would destroy what the player had.
    EXPECT_EQ(kit.Store().Record(kit.sender.userId, "heroes"), corrupt);

    const ServerState before = kit.State();
    Msg up;
    up.mutable_upherolevelrequest()->set_heroid(kHero);
    EXPECT_EQ(kit.Send("hero/UpHeroLevel", up).result().errcode(), ::Oru::ErrorCode_Exception);
    EXPECT_EQ(kit.State(), before);
    // The tutorial's level-up pay reads the battle hero: with no hero to read
    // the group is refused as a whole, and nothing is kept.
    kit.SetPassedChapter(1);
    // A new snapshot, because setting the passed chapter changes the state itself. The chapter has
    // to be passed for the tutorial group to be due its pay.
    const ServerState unpaid = kit.State();
    Msg guide;
    guide.mutable_updateguidedatarequest()->set_completedgroupids("[7]");
    EXPECT_EQ(kit.Send("Guide/UpdateGuideData", guide).result().errcode(), ::Oru::ErrorCode_Exception);
    EXPECT_EQ(kit.State(), unpaid);
    EXPECT_EQ(kit.Store().Record(kit.sender.userId, "heroes"), corrupt);
}

TEST(PlayServerHeroes, AStoredListThatRepeatsAHeroKeepsItsFirstRecord) {
    ForgedClient kit;
    kit.Register("twice");
    ::Server::GetHeroDataListResponse list;
    *list.add_herodatalist() = Hero(3, 0);
    *list.add_herodatalist() = Hero(7, 0);
    // Two records of the same hero, at levels 3 and 7. The answer must hold one hero at level 3,
    // so neither the later nor the higher record wins.
    kit.SetRecord("heroes", list);
    Msg get;
    get.mutable_getherodatalistrequest();
    const ::Server::ServerMessage r = kit.Send("hero/GetHeroData", get);
    ASSERT_EQ(r.result().errcode(), 0) << r.result().errmsg();
    ASSERT_EQ(r.getherodatalistresponse().herodatalist_size(), 1);
    EXPECT_EQ(r.getherodatalistresponse().herodatalist(0).level(), 3);
    EXPECT_EQ(r.getbattleheroidresponse().gointobattleheroid(), kHero);
}

// The tutorial's hero level-up group pays the battle hero's next level from
// the level the server holds, once; a hero at the table's last level gets nothing.
TEST(PlayServerHeroes, TheTutorialPaysTheBattleHerosNextLevelOnceFromItsStoredLevel) {
    // The stored level and star, and the items the group should pay; an empty map stands for no
    // pay at all.
    struct Case {
        const char* name;
        std::int32_t level, star;
        std::map<std::int32_t, std::int64_t> paid;
    };
    // In these rows the pay is 100 times the next level, and one book for each of its levels:
    // level 5 gives 600 and 6. The hero at level 10 cannot level at star 0 yet is still paid for
    // level 11.
    const std::vector<Case> cases = {
        {"new hero", 1, 0, {{kXuanYuan, 200}, {kBook, 2}}},
        {"level 5", 5, 0, {{kXuanYuan, 600}, {kBook, 6}}},
        {"at star 0's cap", 10, 0, {{kXuanYuan, 1100}, {kBook, 11}}},
        {"the last level", 30, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new client for each case, because the group pays an account only once.
        ForgedClient kit;
        kit.Register("pupil");
        kit.SetPassedChapter(1);
        SetHero(kit, Hero(c.level, c.star));
        const std::int64_t xuanYuan = kit.Balance(kXuanYuan);
        Msg guide;
        guide.mutable_updateguidedatarequest()->set_completedgroupids("[7]");
        const ::Server::ServerMessage r = kit.Send("Guide/UpdateGuideData", guide);
        ASSERT_EQ(r.result().errcode(), 0) << r.result().errmsg();
        EXPECT_EQ(Listed(r.commonreward()), c.paid);
        // The count check comes first because at() throws for a missing key. For the last level
        // the expected rise is 0.
        EXPECT_EQ(kit.Balance(kXuanYuan), xuanYuan + (c.paid.count(kXuanYuan) ? c.paid.at(kXuanYuan) : 0));
        // Recorded again, the group pays nothing more.
        const ::Server::ServerMessage again = kit.Send("Guide/UpdateGuideData", guide);
        ASSERT_EQ(again.result().errcode(), 0);
        // Recording the group again succeeds rather than being refused; it just carries no reward.
        EXPECT_TRUE(Listed(again.commonreward()).empty());
    }
}

}  // namespace
}  // namespace PlayServer::Test
