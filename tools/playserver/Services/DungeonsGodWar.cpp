/*
 * Runs the god-war tower: a climb that restarts each local day, a fast challenge that skips ahead,
 * enhancement picks and a growth fund. Handlers that change the run load the player's GodWarState,
 * check the request against it and the design tables, edit that local copy and save it, so a
 * refusal leaves the stored state as it was. GodWarChallenge has to come before GodWarResult,
 * because it records the admitted level in the counters the result is checked with. Levels that
 * allow a pick add enhancement points, and GodWarSelect and GodWarGiveUp each spend one and redraw
 * the offers.
 */
#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tools/playserver/Services/DungeonsServiceImpl.h"

namespace PlayServer::Services {
namespace {

::App::EnhanceDataInfo* HeldEnhance(GodWarState& s, std::int32_t id) {
    // The loop walks the mutable list, so the returned pointer leads into `s` itself and a
    // caller's set_id or set_level changes the state that is saved later.
    for (::App::EnhanceDataInfo& e : *s.mutable_haveenhances())
        if (e.id() == id) return &e;
    return nullptr;
}

bool Contains(const Ids& ids, std::int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A stored count grown by `n`, held below the int32 limit.
std::int32_t Grown(std::int32_t count, std::int32_t n) {
    // The sum is taken in 64 bits so it cannot overflow before the cap: 2147483647 plus 1 stays
    // 2147483647. A negative stored count is read as 0, so -3 plus 1 gives 1.
    const std::int64_t sum = std::int64_t{std::max(0, count)} + n;
    return static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

// Both levels must be the top. The current level alone can be the top while its battle is still to
// be won, and the highest passed level alone stays at the top after a new day has sent the run
// back to the first level.
bool Finished(const cfg::GodWarDungeon& table, const GodWarState& s) {
    const std::int32_t top = cfg::Rules::GodWarTopLevel(table);
    return s.currlevel() == top && s.passhighestlevel() == top;
}

}  // namespace

// Handlers call this first, because the code after it dereferences these tables and takes the
// first tower row without checking again.
bool DungeonsService::Impl::GodWarReady(ServiceCall& c) const {
    const cfg::Tables* t = tables.get();
    return DesignDataReady(c,
                           t && t->GodWarDungeon() && !t->GodWarDungeon()->DataList().empty() &&
                               t->GodWarEnhance() && t->GodWarEnhanceSlot() && t->GodWarFastBattleReward() &&
                               t->GodWarGrowthFundReward(),
                           "god-war tower");
}

GodWarState DungeonsService::Impl::LoadGodWar(std::int64_t userId) {
    if (auto found = FindIntact(store, userId, Records::kGodWarDungeon, "god-war tower"))
        return found->godwardungeondata();
    // A player with no record starts at the table's first row, with the other fields at their
    // protobuf defaults: no level passed, no points, and a last login time of 0, which makes
    // RollGodWarDay treat the next check as a new day. The tower table must not be empty here.
    GodWarState s;
    s.set_currlevel(tables->GodWarDungeon()->DataList().front()->ID);
    return s;
}

// The record is stored in the shape of the get-data response, with the state as its inner message;
// LoadGodWar unwraps the same field, so the two must change together.
void DungeonsService::Impl::SaveGodWar(std::int64_t userId, const GodWarState& s) {
    ::Server::GetGodWarDungeonDataResponse record;
    *record.mutable_godwardungeondata() = s;
    store.Save(userId, Records::kGodWarDungeon, record);
}

// Returns true when it has reset `s`, and the caller must then save it. A mark of 0, a mark on
// another local day and a mark later than `now` all count as a new day, so a clock that was set
// back also restarts the run. The highest passed level, the received first-pass rewards, the fund
// state and the prepared cheats and skills are kept.
bool DungeonsService::Impl::RollGodWarDay(GodWarState& s, std::int64_t now) const {
    if (s.lastlogintime() != 0 && s.lastlogintime() <= now && SameLocalDay(s.lastlogintime(), now))
        return false;
    // The day's run starts again from the first level, with no picks and no enhancements.
    s.set_lastlogintime(now);
    s.set_currlevel(tables->GodWarDungeon()->DataList().front()->ID);
    s.set_todayischallenge(false);
    s.set_enhancepoint(0);
    s.clear_haveenhances();
    s.clear_enhancepool();
    return true;
}

// Replaces the whole offer and saves nothing. With no point left the pool stays empty, so spending
// the last point also takes the offers away. The caller has to store draws.Taken() afterwards, so
// that the next draw goes on from there.
void DungeonsService::Impl::RedrawPool(GodWarState& s, Draws& draws) const {
    s.clear_enhancepool();
    if (s.enhancepoint() <= 0) return;
    // Rows with no positive weight are left out, which keeps the total below at least 1 and makes
    // the casts to unsigned sound.
    std::vector<const cfg::GodWarEnhanceCfg*> left;
    for (const cfg::GodWarEnhanceCfg* e : tables->GodWarEnhance()->DataList())
        if (e->Weight > 0) left.push_back(e);
    // Distinct offers, each drawn by its weight among those not drawn yet.
    for (int n = 0; n < kPoolSize && !left.empty(); ++n) {
        // The total is summed anew for each offer because the row drawn before has left the list.
        std::uint64_t total = 0;
        for (const auto* e : left) total += static_cast<std::uint64_t>(e->Weight);
        // The walk subtracts weights until `at` falls inside a row. With weights 5, 3 and 2 the
        // total is 10; a draw of 6 passes the first row, leaves 1, and 1 is below 3, so the second
        // row is taken. The check on `it + 1` stops the walk at the last row, so `it` can be
        // dereferenced and erased.
        std::uint64_t at = draws.Below(total);
        auto it = left.begin();
        for (; it + 1 != left.end() && at >= static_cast<std::uint64_t>((*it)->Weight); ++it)
            at -= static_cast<std::uint64_t>((*it)->Weight);
        s.add_enhancepool((*it)->Id);
        left.erase(it);
    }
}

void DungeonsService::Impl::FillGodWar(std::int64_t userId, ::Server::ServerMessage& reply) {
    const cfg::Tables* t = tables.get();
    // Login has no call to refuse, so without tower rows the reply simply goes out without this
    // part.
    if (!t || !t->GodWarDungeon() || t->GodWarDungeon()->DataList().empty()) return;
    GodWarState s = LoadGodWar(userId);
    // The day is rolled before the state is sent, so the client logs in to the run of the current
    // day; a new player's state is first saved here too.
    if (RollGodWarDay(s, clock())) SaveGodWar(userId, s);
    *reply.mutable_getgodwardungeondataresponse()->mutable_godwardungeondata() = std::move(s);
}

// Only admits the battle: the tower state is read but not changed, and AdmitFloor writes the level
// and time to the counters. It comes last so that a refused challenge leaves an earlier admission
// alone.
void DungeonsService::Impl::GodWarChallenge(ServiceCall& c) {
    if (!GodWarReady(c) || !FloorsOpen(c, kGodWarFloors)) return;
    const GodWarState s = LoadGodWar(c.userId);
    const cfg::GodWarDungeon& table = *tables->GodWarDungeon();
    // The current level comes from the stored record, so it may name a row the present table does
    // not have.
    if (!table.GetOrDefault(s.currlevel()))
        return Refuse(c.reply, ::Oru::ErrorCode_Fail, "the current level is no tower level");
    if (Finished(table, s)) return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "the tower is cleared");
    if (!FloorReachable(c, table, s.currlevel(), s.passhighestlevel())) return;
    AdmitFloor(c.userId, kGodWarFloors, s.currlevel());
    Succeed(c.reply);
}

// Settles a battle. The state and the counters are both edited in memory and written together in
// the save callback, so the early return leaves both records unchanged.
void DungeonsService::Impl::GodWarResult(ServiceCall& c) {
    if (!GodWarReady(c) || !FloorsOpen(c, kGodWarFloors)) return;
    const std::int32_t id = c.request.godwardungeonbattleresultrequest().dungeonid();
    GodWarState s = LoadGodWar(c.userId);
    Counters k = LoadCounters(c.userId);
    const cfg::GodWarDungeon& table = *tables->GodWarDungeon();
    const cfg::GodWarDungeonCfg* row = table.GetOrDefault(id);
    // The code below dereferences `row` without a check, so WonFloor must not return true for an
    // id that has no row.
    if (!WonFloor(c, kGodWarFloors, row, id, s.currlevel(), k) ||
        !FloorReachable(c, table, id, s.passhighestlevel()))
        return;
    Rewards got;
    for (const cfg::item::Simple& r : row->ChallengeReward) Merge(got, r.Id, r.Num);
    // The challenge reward is paid for every accepted win, the first-pass reward once per level.
    // The list of received levels decides this, not the highest level, because the daily restart
    // leads through levels already passed.
    if (!Contains(s.receivedrewardlevels(), id)) {
        for (const cfg::item::Simple& r : row->FirstPassReward) Merge(got, r.Id, r.Num);
        s.add_receivedrewardlevels(id);
    }
    // Levels are compared by their place in the table, not by id, so the order of the rows decides
    // which is higher. Winning a lower level again in a new day's run does not bring the highest
    // level down.
    if (PositionOf(table, id) > PositionOf(table, s.passhighestlevel())) s.set_passhighestlevel(id);
    s.set_currlevel(NextLevel(table, id));
    // The stored count of draws already taken goes in here, and draws.Taken() is put back below
    // even when nothing was drawn.
    Draws draws(store.Seed(c.userId), "godWarEnhance", k.enhanceDraws);
    if (row->IsCanSelectEnhance) {
        s.set_enhancepoint(Grown(s.enhancepoint(), 1));
        // An offer still standing is kept when another point comes in: going from 1 point to 2
        // leaves the pool alone, and the next offers are drawn when a pick is spent.
        if (s.enhancepool().empty()) RedrawPool(s, draws);
    }
    k.enhanceDraws = draws.Taken();
    GrantAndKeep(c, got, [&] {
        SaveGodWar(c.userId, s);
        SaveCounters(c.userId, k);
    });
    auto* r = c.reply.mutable_godwardungeonbattleresultresponse();
    r->set_passhighestlevel(s.passhighestlevel());
    r->set_currlevel(s.currlevel());
    r->set_todayischallenge(s.todayischallenge());
    *r->mutable_receivedrewardlevels() = s.receivedrewardlevels();
    r->set_enhancepoint(s.enhancepoint());
    *r->mutable_enhancepool() = s.enhancepool();
    Succeed(c.reply);
    c.Raise(Deed::GodWarChallenged);
    // Reports the highest passed level rather than the one just won, so a replay of a low level
    // still raises the deed with the player's best.
    c.Raise(Deed::GodWarPassed, s.passhighestlevel());
}

void DungeonsService::Impl::GodWarFast(ServiceCall& c) {
    if (!GodWarReady(c) || !FloorsOpen(c, kGodWarFloors)) return;
    GodWarState s = LoadGodWar(c.userId);
    const cfg::GodWarDungeon& table = *tables->GodWarDungeon();
    if (s.todayischallenge())
        return Refuse(c.reply, ::Oru::ErrorCode_TimesLimit, "today's fast challenge is taken");
    if (!cfg::Rules::FastChallengeOffered(table, s.passhighestlevel()))
        return Refuse(c.reply, ::Oru::ErrorCode_LevelLow, "the fast challenge opens from floor 4");
    // The run moves to the level after the highest passed; each boss level it
    // skips opens a pick, as fighting it would have.
    const auto rows = table.DataList();
    // A current level with a negative position counts as the first row.
    const int from = std::max(0, PositionOf(table, s.currlevel()));
    // A run already past that point stays where it is.
    const int to = std::max(PositionOf(table, NextLevel(table, s.passhighestlevel())), from);
    // For example, with the run at position 2 and the level after the highest passed at position
    // 10, the run moves to row 10 and the picks of rows 2 to 9 are counted. With the run already
    // at 12, both ends are 12, no row is counted and the level does not change.
    const std::int32_t target = rows[static_cast<std::size_t>(to)]->ID;
    std::int32_t picks = 0;
    for (int i = from; i < to; ++i)
        if (rows[static_cast<std::size_t>(i)]->IsCanSelectEnhance) ++picks;
    // The best reward row the cleared floors reach.
    const std::int32_t cleared = cfg::Rules::ClearedFloors(table, s.passhighestlevel());
    // The highest section reached wins whatever the order of the rows. If none is reached, nothing
    // is granted, but today's fast challenge is still used up.
    const cfg::GodWarFastBattleRewardCfg* best = nullptr;
    for (const cfg::GodWarFastBattleRewardCfg* f : tables->GodWarFastBattleReward()->DataList())
        if (cfg::Rules::FastRewardReached(*f, cleared) && (!best || f->Section > best->Section)) best = f;
    Rewards got;
    if (best)
        for (const cfg::item::Simple& r : best->Reward) Merge(got, r.Id, r.Num);
    Counters k = LoadCounters(c.userId);
    Draws draws(store.Seed(c.userId), "godWarEnhance", k.enhanceDraws);
    s.set_currlevel(target);
    s.set_todayischallenge(true);
    s.set_enhancepoint(Grown(s.enhancepoint(), picks));
    if (picks > 0 && s.enhancepool().empty()) RedrawPool(s, draws);
    k.enhanceDraws = draws.Taken();
    // Drops the level admitted by an earlier GodWarChallenge, since the run has just moved and a
    // battle begun before the skip should not be settled after it.
    k.godWarLevel = 0;
    GrantAndKeep(c, got, [&] {
        SaveGodWar(c.userId, s);
        SaveCounters(c.userId, k);
    });
    auto* r = c.reply.mutable_fastchallengegodwardungeonresponse();
    r->set_currlevel(s.currlevel());
    r->set_todayischallenge(true);
    r->set_enhancepoint(s.enhancepoint());
    *r->mutable_enhancepool() = s.enhancepool();
    Succeed(c.reply);
}

// Loads and saves the counters itself, so a caller must not hold its own copy and save it
// afterwards, which would put back the old draw count. `s` is changed in place, and callers read
// the new pool from it for their reply.
void DungeonsService::Impl::RedrawAndKeep(std::int64_t userId, GodWarState& s) {
    Counters k = LoadCounters(userId);
    Draws draws(store.Seed(userId), "godWarEnhance", k.enhanceDraws);
    RedrawPool(s, draws);
    k.enhanceDraws = draws.Taken();
    SaveGodWar(userId, s);
    SaveCounters(userId, k);
}

// Spends one point on an offered enhancement in one of three ways: a held one gains a level, a
// named one is replaced, or a new one takes the next free slot. The refusals return before
// anything is saved, so they cost no point.
void DungeonsService::Impl::GodWarSelect(ServiceCall& c) {
    if (!GodWarReady(c)) return;
    const auto& req = c.request.selectenhancerequest();
    GodWarState s = LoadGodWar(c.userId);
    if (s.enhancepoint() <= 0) return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "no pick is open");
    if (!Contains(s.enhancepool(), req.id()))
        return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                      "enhancement " + std::to_string(req.id()) + " is not offered");
    // Checked first, so for an enhancement already held the request's slot and replacement are
    // ignored and no second entry with the same id appears.
    if (::App::EnhanceDataInfo* own = HeldEnhance(s, req.id())) {
        own->set_level(Grown(own->level(), 1));
    } else if (req.replaceenhance() > 0) {  // the client names none with -1
        ::App::EnhanceDataInfo* old = HeldEnhance(s, req.replaceenhance());
        if (!old) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "the replaced enhancement is not held");
        // The entry is reused, so the new enhancement takes over the old one's slot but starts
        // again at level 1.
        old->set_id(req.id());
        old->set_level(1);
    } else {
        const std::int32_t open = cfg::Rules::OpenEnhanceSlots(
            *tables->GodWarEnhanceSlot(),
            cfg::Rules::EnhanceSlotProgress(*tables->GodWarDungeon(), s.currlevel(), s.passhighestlevel()));
        if (s.haveenhances_size() >= open)
            return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "every open slot is taken");
        // Slots count from 0 and fill without gaps: with two held, only slot 2 is accepted, and
        // only if more than two are open.
        if (req.slot() != s.haveenhances_size())
            return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                          "slot " + std::to_string(req.slot()) + " is not the next free one");
        ::App::EnhanceDataInfo* e = s.add_haveenhances();
        e->set_id(req.id());
        e->set_level(1);
        e->set_slot(req.slot());
    }
    // The point must be spent before the redraw, because RedrawPool looks at the points left to
    // decide whether to offer anything.
    s.set_enhancepoint(s.enhancepoint() - 1);
    RedrawAndKeep(c.userId, s);
    auto* r = c.reply.mutable_selectenhanceresponse();
    r->set_enhancepoint(s.enhancepoint());
    *r->mutable_haveenhances() = s.haveenhances();
    *r->mutable_enhancepool() = s.enhancepool();
    Succeed(c.reply);
}

// Spends a point without taking an enhancement. With points left a new set is offered; going from
// 1 to 0 leaves the pool empty.
void DungeonsService::Impl::GodWarGiveUp(ServiceCall& c) {
    if (!GodWarReady(c)) return;
    GodWarState s = LoadGodWar(c.userId);
    if (s.enhancepoint() <= 0) return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "no pick is open");
    s.set_enhancepoint(s.enhancepoint() - 1);
    RedrawAndKeep(c.userId, s);
    auto* r = c.reply.mutable_giveupenhanceresponse();
    r->set_enhancepoint(s.enhancepoint());
    *r->mutable_enhancepool() = s.enhancepool();
    Succeed(c.reply);
}

void DungeonsService::Impl::GodWarNewDay(ServiceCall& c) {
    if (!GodWarReady(c)) return;
    GodWarState s = LoadGodWar(c.userId);
    // On a day already rolled nothing is written, and the reply below carries the state as it
    // stands, so the client may ask more than once.
    if (RollGodWarDay(s, clock())) {
        SaveGodWar(c.userId, s);
        Counters k = LoadCounters(c.userId);
        // A battle admitted in the old run must not count in the new one, so its admitted level is
        // cleared with the reset.
        k.godWarLevel = 0;
        SaveCounters(c.userId, k);
    }
    auto* r = c.reply.mutable_godwardungeontimechangeresponse();
    r->set_lastlogintime(s.lastlogintime());
    r->set_currlevel(s.currlevel());
    r->set_todayischallenge(s.todayischallenge());
    r->set_enhancepoint(s.enhancepoint());
    *r->mutable_haveenhances() = s.haveenhances();
    *r->mutable_enhancepool() = s.enhancepool();
    Succeed(c.reply);
}

// One body serves both lists, and `cheats` chooses the request field, the check, the stored list
// and the reply. The new list replaces the old one whole; an empty list passes the check and
// clears it.
void DungeonsService::Impl::GodWarPrepare(ServiceCall& c, bool cheats) {
    if (!GodWarReady(c)) return;
    const Ids& ids = cheats ? c.request.changegodwardungeoncheatsrequest().cheats()
                            : c.request.changegodwardungeonskillsrequest().skills();
    if (!(cheats ? AllCheats(ids) : AllSkills(ids)))
        return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                      cheats ? "an id is no cheat" : "an id is no hero skill");
    GodWarState s = LoadGodWar(c.userId);
    *(cheats ? s.mutable_cheats() : s.mutable_skills()) = ids;
    SaveGodWar(c.userId, s);
    if (cheats)
        *c.reply.mutable_changegodwardungeoncheatsresponse()->mutable_cheats() = ids;
    else
        *c.reply.mutable_changegodwardungeonskillsresponse()->mutable_skills() = ids;
    Succeed(c.reply);
}

void DungeonsService::Impl::GodWarFundClaim(ServiceCall& c) {
    if (!GodWarReady(c) || !FloorsOpen(c, kGodWarFloors)) return;
    const auto& req = c.request.receivegodwardungeongrowthfundrewardrequest();
    GodWarState s = LoadGodWar(c.userId);
    std::int32_t state = 0;
    // The claim state is handed over as a part of `s`, and the callback saves that same `s`, so a
    // mark made before the callback runs is stored with it. `state` brings back the value for the
    // reply.
    if (!ClaimFund(
            c, *tables->GodWarGrowthFundReward(), req.tokenid(), req.index(), s.passhighestlevel(),
            s.growthfundisunlock(), *s.mutable_growthfundrewardstate(), [&] { SaveGodWar(c.userId, s); },
            state))
        return;
    auto* r = c.reply.mutable_receivegodwardungeongrowthfundrewardresponse();
    r->set_growthrewardid(req.tokenid());
    r->set_growthrewardstate(state);
    Succeed(c.reply);
}

// Claims across the whole fund in one call, so the reply carries the full list of claim states
// instead of a single entry.
void DungeonsService::Impl::GodWarFundQuick(ServiceCall& c) {
    if (!GodWarReady(c) || !FloorsOpen(c, kGodWarFloors)) return;
    GodWarState s = LoadGodWar(c.userId);
    if (!ClaimWholeFund(c, *tables->GodWarGrowthFundReward(), s.passhighestlevel(), s.growthfundisunlock(),
                        *s.mutable_growthfundrewardstate(), [&] { SaveGodWar(c.userId, s); }))
        return;
    *c.reply.mutable_quickreceivegodwardungeongrowthfundrewardresponse()->mutable_tokenrewardstates() =
        s.growthfundrewardstate();
    Succeed(c.reply);
}

}  // namespace PlayServer::Services
