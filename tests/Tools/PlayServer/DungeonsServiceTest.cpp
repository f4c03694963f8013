// The dungeons service against forged requests: the days, weeks and token
// periods it turns on the server's local calendar, and the draws it takes
// from the player's seed. Its refusals are rows of the refusal table.
#include <gtest/gtest.h>
#include <time.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/Tools/PlayServer/DungeonsDesignData.h"
#include "tests/Tools/PlayServer/ForgedClient.h"
#include "tools/playserver/Records.h"

namespace PlayServer::Test {
namespace {

using Msg = ::Client::ClientMessage;
namespace D = DungeonsData;

// A request with no values still has to name its kind. Taking the mutable sub-message marks it as
// present though it stays empty. The name must match the schema exactly, since the lookup gives
// null for an unknown one.
Msg Field(const char* field) {
    Msg m;
    m.GetReflection()->MutableMessage(&m, Msg::descriptor()->FindFieldByName(field));
    return m;
}
Msg Exchange(std::int32_t item) {
    Msg m;
    m.mutable_exchnageartifactdungeonshopitemrequest()->set_artifactdungeonid(1);
    m.mutable_exchnageartifactdungeonshopitemrequest()->set_shopitemid(item);
    return m;
}
// `days` local days after `at`, at `hour` o'clock.
std::int64_t LocalDay(std::int64_t at, int days, int hour) {
    const time_t t = static_cast<time_t>(at);
    tm l{};
    localtime_r(&t, &l);
    // The day may run past the month's end: mktime carries it over, so the 31st plus 1 becomes the
    // 1st of the next month.
    l.tm_mday += days;
    l.tm_hour = hour;
    l.tm_min = l.tm_sec = 0;
    // -1 has mktime work out daylight saving for the new date; the flag of the old date could
    // shift the hour by one across a change.
    l.tm_isdst = -1;
    return static_cast<std::int64_t>(mktime(&l));
}
// Local weekday counted from Sunday as 0 to Saturday as 6.
int WeekDay(std::int64_t at) {
    const time_t t = static_cast<time_t>(at);
    tm l{};
    localtime_r(&t, &l);
    return l.tm_wday;
}
::App::GodWarDungeonDataInfo Tower(ForgedClient& kit) {
    // Reads the stored record, so a test can check what was kept apart from what a reply said.
    return kit.Record<::Server::GetGodWarDungeonDataResponse>(Records::kGodWarDungeon.key)
        .godwardungeondata();
}

TEST(PlayServerDungeonDays, TheDayMarksAnswerTodayAndANewDayRestartsTheTowersRun) {
    ForgedClient kit(false, DungeonsDesignData());
    kit.now = LocalDay(kit.now, 0, 23);
    kit.Register("climber");
    ::Server::GetGodWarDungeonDataResponse tower;
    // A run in progress with a value in every field that a new day clears, so that each reset
    // shows; the highest passed level is the one that has to survive.
    auto* d = tower.mutable_godwardungeondata();
    d->set_currlevel(3);
    d->set_passhighestlevel(2);
    d->set_todayischallenge(true);
    d->set_enhancepoint(1);
    d->add_enhancepool(1);
    d->add_haveenhances()->set_id(2);
    d->set_lastlogintime(kit.now);
    kit.SetRecord(Records::kGodWarDungeon.key, tower);
    const std::int64_t evening = kit.now;

    // An hour on, the same day: both marks stay, the run goes on.
    kit.now += 3600 - 1;
    // The clock now stands at 23:59:59, the last second of the evening's day.
    const auto sameDay = kit.Send("GodWarDungeon/EnterNewDay", Field("GodWarDungeonTimeChangeRequest"));
    ASSERT_EQ(sameDay.result().errcode(), 0);
    EXPECT_EQ(sameDay.godwardungeontimechangeresponse().lastlogintime(), evening);
    EXPECT_EQ(sameDay.godwardungeontimechangeresponse().currlevel(), 3);
    // This mark was not written by the test: it dates from the registration at 23:00, so it equals
    // the evening too.
    const auto mark =
        kit.Send("ArtifactDungeon/RefreshArtifactDungeonTime", Field("RefreshArtifactDungeonTimeRequest"));
    ASSERT_EQ(mark.result().errcode(), 0);
    EXPECT_EQ(mark.refreshartifactdungeontimeresponse().lastlogintime(), evening);

    // Past midnight: today's marks, and the run from the first level with nothing held.
    kit.now = LocalDay(evening, 1, 0);
    const auto newDay = kit.Send("GodWarDungeon/EnterNewDay", Field("GodWarDungeonTimeChangeRequest"));
    ASSERT_EQ(newDay.result().errcode(), 0);
    const auto& day = newDay.godwardungeontimechangeresponse();
    EXPECT_EQ(day.lastlogintime(), kit.now.load());
    EXPECT_EQ(day.currlevel(), 1);
    EXPECT_FALSE(day.todayischallenge());
    EXPECT_EQ(day.enhancepoint(), 0);
    EXPECT_TRUE(day.haveenhances().empty());
    EXPECT_TRUE(day.enhancepool().empty());
    // The best result outlives the run: only the run goes back to level 1.
    EXPECT_EQ(Tower(kit).passhighestlevel(), 2);
    EXPECT_EQ(
        kit.Send("ArtifactDungeon/RefreshArtifactDungeonTime", Field("RefreshArtifactDungeonTimeRequest"))
            .refreshartifactdungeontimeresponse()
            .lastlogintime(),
        kit.now.load());
}

TEST(PlayServerDungeonDays, TheShopsCountsLastTheWeekAndTheTokenItsPeriod) {
    ForgedClient kit(false, DungeonsDesignData());
    // A Monday morning.
    kit.now = LocalDay(kit.now, (8 - WeekDay(kit.now)) % 7, 9);
    // Registering comes after the clock is set, so the login's token period starts on this Monday.
    // The days to it are (8 - weekday) % 7: Sunday 0 gives 1, Monday 1 gives 0, Tuesday 2 gives 6.
    kit.Register("shopper");
    // Enough for ten exchanges at 100 gold, so the refusal below can't come from the price.
    kit.SetBalance(D::kGold, 1000);
    ASSERT_EQ(kit.Send("ArtifactDungeon/ExchnageArtifactDungeonShopItem", Exchange(D::kOnceItem))
                  .result()
                  .errcode(),
              0);
    // The moment of the exchange, which is also the shop's date until the week turns.
    const std::int64_t monday = kit.now;
    // Sunday night is the same week: the count stays.
    kit.now = LocalDay(monday, 6, 23);
    const auto sunday =
        kit.Send("ArtifactDungeon/RefreshArtifactDungeonShop", Field("RefreshArtifactDungeonShopRequest"));
    ASSERT_EQ(sunday.result().errcode(), 0);
    EXPECT_EQ(sunday.refreshartifactdungeonshopresponse().recorshopdatetime(), monday);
    // The one entry is Monday's exchange, still counted, which is why the next request meets the
    // limit of 1.
    ASSERT_EQ(sunday.refreshartifactdungeonshopresponse().artifactdungeonshopexchangestate_size(), 1);
    EXPECT_EQ(kit.Send("ArtifactDungeon/ExchnageArtifactDungeonShopItem", Exchange(D::kOnceItem))
                  .result()
                  .errcode(),
              ::Oru::ErrorCode_TimesLimit);
    // The next Monday starts the counts again.
    kit.now = LocalDay(monday, 7, 0);
    // Sent at 00:00 on Monday, the first moment of the new week; the shop's date becomes the time
    // of this request.
    const auto next =
        kit.Send("ArtifactDungeon/RefreshArtifactDungeonShop", Field("RefreshArtifactDungeonShopRequest"));
    EXPECT_EQ(next.refreshartifactdungeonshopresponse().recorshopdatetime(), kit.now.load());
    EXPECT_TRUE(next.refreshartifactdungeonshopresponse().artifactdungeonshopexchangestate().empty());
    EXPECT_EQ(kit.Send("ArtifactDungeon/ExchnageArtifactDungeonShopItem", Exchange(D::kOnceItem))
                  .result()
                  .errcode(),
              0);

    // The token period the login began runs to its end; after it a new one starts from nothing.
    auto state = kit.Record<::Server::GetArtifactDungeonDataResponse>(Records::kArtifactDungeon.key);
    const std::int64_t end = state.tokenendtime();
    ASSERT_GT(end, monday);
    // Some vitality and an unlocked reward are put in so that the later checks for 0 and false
    // show a real reset.
    state.set_costvitality(2);
    state.set_token32isunlock(true);
    kit.SetRecord(Records::kArtifactDungeon.key, state);
    // The end itself still belongs to the period; one second later it is over.
    kit.now = end;
    const auto running = kit.Send("ArtifactDungeon/UpdateArtifactDungeonTokenData",
                                  Field("UpdateArtifactDungeonTokenDataRequest"));
    ASSERT_EQ(running.result().errcode(), 0);
    EXPECT_EQ(running.updateartifactdungeontokendataresponse().tokenendtime(), end);
    kit.now = end + 1;
    const auto renewed = kit.Send("ArtifactDungeon/UpdateArtifactDungeonTokenData",
                                  Field("UpdateArtifactDungeonTokenDataRequest"));
    ASSERT_EQ(renewed.result().errcode(), 0);
    // The new period starts at the time of the request that renews it.
    EXPECT_EQ(renewed.updateartifactdungeontokendataresponse().tokenstatrtime(), end + 1);
    EXPECT_GT(renewed.updateartifactdungeontokendataresponse().tokenendtime(), end + 1);
    state = kit.Record<::Server::GetArtifactDungeonDataResponse>(Records::kArtifactDungeon.key);
    EXPECT_EQ(state.costvitality(), 0);
    EXPECT_FALSE(state.token32isunlock());
}

// Passed up to level 5 (floor 4, so three floors cleared), the run at level 1:
// the fast challenge moves it to level 5, opens the pick of boss level 2 it
// skips and pays the reward row of three floors.
TEST(PlayServerDungeonFastChallenge, TheRunMovesPastThePassedLevelsWithTheirPicksAndPays) {
    ForgedClient kit(false, DungeonsDesignData());
    kit.Register("runner");
    kit.SetPassedChapter(D::kFloorsChapter);
    ::Server::GetGodWarDungeonDataResponse tower;
    // The mark is set to now so that the stored run counts as today's and isn't restarted before
    // the challenge moves it.
    tower.mutable_godwardungeondata()->set_currlevel(1);
    tower.mutable_godwardungeondata()->set_passhighestlevel(5);
    tower.mutable_godwardungeondata()->set_lastlogintime(kit.now);
    kit.SetRecord(Records::kGodWarDungeon.key, tower);
    // Payment is checked as a difference, so whatever the player holds from the start doesn't
    // matter.
    const std::int64_t diamonds = kit.Balance(D::kDiamond);
    const auto r =
        kit.Send("GodWarDungeon/FastChallengeGodWarDungeon", Field("FastChallengeGodWarDungeonRequest"));
    ASSERT_EQ(r.result().errcode(), 0) << r.result().errmsg();
    const auto& fast = r.fastchallengegodwardungeonresponse();
    EXPECT_EQ(fast.currlevel(), 5);
    EXPECT_TRUE(fast.todayischallenge());
    // Of the skipped levels 1 to 4 only level 2 opens a pick, hence one point and one offer of
    // three. Floors 1 to 3 are cleared, which matches the reward row of section 3 and its 7
    // diamonds.
    EXPECT_EQ(fast.enhancepoint(), 1);
    EXPECT_EQ(fast.enhancepool_size(), 3);
    EXPECT_EQ(kit.Balance(D::kDiamond), diamonds + 7);
    EXPECT_EQ(Tower(kit).currlevel(), 5);
    EXPECT_EQ(Tower(kit).passhighestlevel(), 5);
}

// On floor 3 two slots are open: a new pick takes the next one, an offered
// held one gains a level, a replacement takes the replaced one's slot.
TEST(PlayServerDungeonPicks, APickFillsTheNextSlotLevelsAHeldOneOrReplacesOne) {
    ForgedClient kit(false, DungeonsDesignData());
    kit.Register("picker");
    // Edits the stored record instead of building a new one, because the enhancements held from
    // earlier picks must carry over. The pool is cleared first, as adding would extend the old
    // offer. Level 4 lies on floor 3, where slot 1 opens.
    auto offer = [&](std::vector<std::int32_t> pool, std::int32_t points) {
        auto tower = kit.Record<::Server::GetGodWarDungeonDataResponse>(Records::kGodWarDungeon.key);
        auto* d = tower.mutable_godwardungeondata();
        d->set_currlevel(4);
        d->set_enhancepoint(points);
        d->clear_enhancepool();
        for (const std::int32_t id : pool) d->add_enhancepool(id);
        kit.SetRecord(Records::kGodWarDungeon.key, tower);
    };
    // Sends one pick and returns what is held afterwards as {id, level, slot}, in the reply's
    // order, so a whole state compares in one line.
    auto pick = [&](std::int32_t id, std::int32_t replace, std::int32_t slot) {
        Msg m;
        m.mutable_selectenhancerequest()->set_id(id);
        m.mutable_selectenhancerequest()->set_replaceenhance(replace);
        m.mutable_selectenhancerequest()->set_slot(slot);
        const auto r = kit.Send("GodWarDungeon/SelectEnhance", m);
        EXPECT_EQ(r.result().errcode(), 0) << r.result().errmsg();
        std::vector<std::vector<std::int32_t>> held;
        for (const auto& e : r.selectenhanceresponse().haveenhances())
            held.push_back({e.id(), e.level(), e.slot()});
        return held;
    };
    using Held = std::vector<std::vector<std::int32_t>>;
    offer({1, 2, 3}, 1);
    EXPECT_EQ(pick(1, -1, 0), (Held{{1, 1, 0}})) << "-1 names no enhancement to replace, as the client sends";
    // Two points: the first goes on levelling enhancement 1, the second on the pick after it, from
    // a pool the server draws itself.
    offer({1, 2, 3}, 2);
    // Slot 1 is asked for, but a held enhancement stays in slot 0 and goes from level 1 to 2.
    EXPECT_EQ(pick(1, 0, 1), (Held{{1, 2, 0}}));
    // The drawn pool isn't known beforehand, so the first entry other than 1 is taken; picking 1
    // again would level it and leave one held, not two.
    EXPECT_EQ(
        pick(Tower(kit).enhancepool(0) == 1 ? Tower(kit).enhancepool(1) : Tower(kit).enhancepool(0), 0, 1)
            .size(),
        2u);
    // With the last point spent no new offer follows, so the pool is empty.
    EXPECT_EQ(Tower(kit).enhancepoint(), 0);
    EXPECT_TRUE(Tower(kit).enhancepool().empty());
    const std::int32_t second = Tower(kit).haveenhances(1).id();
    // An enhancement that is not held: the second is 2, 3 or 4, so 4 serves unless it is the
    // second, and then 2 does.
    const std::int32_t third = second == 4 ? 2 : 4;
    offer({third}, 1);
    // The replacement starts at level 1 in slot 0; it doesn't take over the level 2 of the one it
    // replaces.
    EXPECT_EQ(pick(third, 1, 0), (Held{{third, 1, 0}, {second, 1, 1}}));
}

// A dungeon's first-pass marks are the 32 bits of one int32: the 32nd level
// takes the last (sign) bit, the 33rd has none, so it pays no first-pass reward.
TEST(PlayServerDungeonFirstPass, TheThirtySecondLevelTakesTheLastBitAndTheNextNone) {
    ForgedClient kit(false, DungeonsDesignData());
    kit.Register("delver");
    kit.SetPassedChapter(3);
    // Each win costs one key, so five cover both levels.
    kit.SetBalance(D::kKey, 5);
    auto state = kit.Record<::Server::GetArtifactDungeonDataResponse>(Records::kArtifactDungeon.key);
    auto* level = state.add_artifactdungeonlevelstate();
    level->set_dungeonid(1);
    // Level 31 as the highest passed makes 32 the next one without playing the levels before it.
    // The first-pass marks stay at zero, so any bit seen later was set by the wins here.
    level->set_passhighlevelid(31);
    kit.SetRecord(Records::kArtifactDungeon.key, state);
    // A result needs an admission of its own, so every win sends the challenge first and then the
    // result.
    auto win = [&](std::int32_t id) {
        Msg challenge;
        challenge.mutable_artifactdungeonchallengerequest()->set_artifactdungeonlevelid(id);
        EXPECT_EQ(kit.Send("ComBat/ArtifactDungeonChallenge", challenge).result().errcode(), 0);
        Msg result;
        result.mutable_artifactdungeonchallengeresultrequest()->set_artifactdungeonlevelid(id);
        result.mutable_artifactdungeonchallengeresultrequest()->set_issuccess(true);
        return kit.Send("ComBat/ArtifactDungeonChallengeResult", result);
    };
    // Adds up the reply's entries, since the same item may be listed more than once.
    auto diamonds = [](const ::Server::ServerMessage& r) {
        std::int64_t n = 0;
        for (const auto& i : r.commonreward().items())
            if (i.id() == D::kDiamond) n += i.num();
        return n;
    };
    const auto last = win(32);
    ASSERT_EQ(last.result().errcode(), 0) << last.result().errmsg();
    // Level n has bit n - 1, so level 32 sets bit 31; alone in an int32 that reads as the lowest
    // value, -2147483648.
    EXPECT_EQ(last.artifactdungeonchallengeresultresponse().firstrewardstate(),
              std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(diamonds(last), 50);
    // Has to follow the win of 32, which moves the highest passed level to where 33 is next.
    const auto past = win(33);
    ASSERT_EQ(past.result().errcode(), 0) << past.result().errmsg();
    // The marks are unchanged: a 33rd bit must not wrap round to level 1's.
    EXPECT_EQ(past.artifactdungeonchallengeresultresponse().firstrewardstate(),
              std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(diamonds(past), 0);
    // The level still counts as passed although it has no mark and paid no diamonds.
    EXPECT_EQ(kit.Record<::Server::GetArtifactDungeonDataResponse>(Records::kArtifactDungeon.key)
                  .artifactdungeonlevelstate(0)
                  .passhighlevelid(),
              33);
}

// The offers come from the player's seed: the same seed gives the same offers
// at any time and under any user id, another seed other ones.
TEST(PlayServerDungeonDraws, TheTowersOffersFollowTheSeedNotTheClockOrTheId) {
    // Plays on a server of its own per call and returns the offers of four wins. The name stands
    // for the seed: the test relies on equal names having equal seeds. Players registered before
    // this one shift its user id.
    auto offers = [](const std::string& authId, std::int64_t at, int others) {
        ForgedClient kit(false, DungeonsDesignData());
        for (int i = 0; i < others; ++i) kit.Register("other-" + std::to_string(i));
        kit.now = at;
        kit.Register(authId);
        kit.SetPassedChapter(D::kFloorsChapter);
        ::Server::GetGodWarDungeonDataResponse tower;
        // Level 2 is the level that opens a pick, so winning it brings an offer.
        tower.mutable_godwardungeondata()->set_currlevel(2);
        tower.mutable_godwardungeondata()->set_passhighestlevel(1);
        tower.mutable_godwardungeondata()->set_lastlogintime(at);
        kit.SetRecord(Records::kGodWarDungeon.key, tower);
        std::vector<std::vector<std::int32_t>> seen;
        // One offer of three out of four could easily agree by chance under another seed; four in
        // a row compare a sequence of draws.
        for (int pick = 0; pick < 4; ++pick) {
            EXPECT_EQ(kit.Send("GodWarDungeon/Challenge", Field("ChallengeGodWarDungeonRequest"))
                          .result()
                          .errcode(),
                      0);
            // The least time the floor's waves take, so that the result doesn't come too early.
            kit.now += D::kFloorSeconds;
            Msg won;
            // Despite its name the field carries the level's ID, 2; that level's floor is 1.
            won.mutable_godwardungeonbattleresultrequest()->set_dungeonid(2);
            const auto r = kit.Send("ComBat/GodWarDungeonChallengeResult", won);
            EXPECT_EQ(r.result().errcode(), 0) << r.result().errmsg();
            seen.emplace_back(r.godwardungeonbattleresultresponse().enhancepool().begin(),
                              r.godwardungeonbattleresultresponse().enhancepool().end());
            // The offer is turned down so that no pick is left open when the next round begins.
            EXPECT_EQ(kit.Send("GodWarDungeon/GiveUpSelectEnhance", Field("GiveUpEnhanceRequest"))
                          .result()
                          .errcode(),
                      0);
            // The win moved the run on, so the starting record is put back to make level 2 current
            // again.
            kit.SetRecord(Records::kGodWarDungeon.key, tower);
        }
        return seen;
    };
    const auto first = offers("seeded", 1'700'000'000, 0);
    for (const auto& pool : first) EXPECT_EQ(pool.size(), 3u);
    // A later clock and three players registered before change everything but the seed.
    EXPECT_EQ(offers("seeded", 1'800'000'000, 3), first);
    // Same clock and same place in the order of registration as the first call, so the difference
    // can only come from the seed.
    EXPECT_NE(offers("reseeded", 1'700'000'000, 0), first);
}

}  // namespace
}  // namespace PlayServer::Test
