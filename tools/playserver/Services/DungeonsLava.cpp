/*
 * Runs the lava dungeon: battles admitted and settled floor by floor, one-time floor rewards, a
 * growth fund and the prepared cheats and skills. Handlers load the player's LavaState, check the
 * request, change the local copy and store it whole, so a refused request leaves the record
 * unchanged. LavaChallenge has to precede LavaResult, as it stores the admitted floor in the
 * counters used to judge the win. The highest passed floor set by LavaResult then decides which
 * floor rewards and fund steps can be claimed. There is no daily reset, so progress only moves
 * with battles.
 */
#include <algorithm>
#include <string>
#include <utility>

#include "tools/playserver/Services/DungeonsServiceImpl.h"

namespace PlayServer::Services {

// Must pass before the other lava code runs, which dereferences these three tables and takes the
// first floor row unchecked.
bool DungeonsService::Impl::LavaReady(ServiceCall& c) const {
    const cfg::Tables* t = tables.get();
    return DesignDataReady(c,
                           t && t->LavaSecretDungeon() && !t->LavaSecretDungeon()->DataList().empty() &&
                               t->LavaSecretLevelReward() && t->LavaSecretGrowthFundReward(),
                           "lava dungeon");
}

LavaState DungeonsService::Impl::LoadLava(std::int64_t userId) {
    // The state message is itself the stored record here, with no wrapper around it, so it can be
    // returned and saved as it is.
    if (auto found = FindIntact(store, userId, Records::kLavaSecretDungeon, "lava dungeon")) return *found;
    LavaState s;
    // A new player stands on the table's first floor with no floor passed and nothing claimed. The
    // table must have a row, which LavaReady and FillLava check beforehand.
    s.set_currlevel(tables->LavaSecretDungeon()->DataList().front()->ID);
    return s;
}

void DungeonsService::Impl::FillLava(std::int64_t userId, ::Server::ServerMessage& reply) {
    const cfg::Tables* t = tables.get();
    // Without floor rows the login reply leaves the lava part out instead of refusing.
    if (!t || !t->LavaSecretDungeon() || t->LavaSecretDungeon()->DataList().empty()) return;
    *reply.mutable_getlavasecretdungeondataresponse() = LoadLava(userId);
}

// Checks the stored current floor and admits a battle of it; the lava record is not written, only
// the counters. The request names no floor that is used here, so a client cannot pick another one.
void DungeonsService::Impl::LavaChallenge(ServiceCall& c) {
    if (!LavaReady(c) || !FloorsOpen(c, kLavaFloors)) return;
    const LavaState s = LoadLava(c.userId);
    const cfg::LavaSecretDungeon& table = *tables->LavaSecretDungeon();
    // A stored floor may be absent from the present table, and is refused before the rules below
    // work with it.
    if (!table.GetByID(s.currlevel()))
        return Refuse(c.reply, ::Oru::ErrorCode_Fail, "the current floor is no lava floor");
    if (cfg::Rules::LavaFullyCleared(table, s.currlevel(), s.passhighestlevel()))
        return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "every floor is passed");
    if (!FloorReachable(c, table, s.currlevel(), s.passhighestlevel())) return;
    AdmitFloor(c.userId, kLavaFloors, s.currlevel());
    Succeed(c.reply);
}

void DungeonsService::Impl::LavaResult(ServiceCall& c) {
    if (!LavaReady(c) || !FloorsOpen(c, kLavaFloors)) return;
    const std::int32_t id = c.request.lavasecretdungeonchallengerequest().dungeonid();
    LavaState s = LoadLava(c.userId);
    Counters k = LoadCounters(c.userId);
    const cfg::LavaSecretDungeon& table = *tables->LavaSecretDungeon();
    const cfg::LavaSecretDungeonCfg* row = table.GetByID(id);
    // The first check must turn away an id without a row, since `row` is dereferenced below.
    // Returning here drops the edited copies, so neither the state nor the counters are stored.
    if (!WonFloor(c, kLavaFloors, row, id, s.currlevel(), k) ||
        !FloorReachable(c, table, id, s.passhighestlevel()))
        return;
    Rewards got;
    // Only a floor above the highest passed one pays its first-pass reward.
    if (PositionOf(table, id) > PositionOf(table, s.passhighestlevel())) {
        // Unlike the god-war tower there is no list of paid levels: raising the highest floor in
        // the same step is what stops a second payment. If the highest is at position 4, a win at
        // position 5 pays and moves it to 5, and a later win at position 5 pays nothing.
        for (const cfg::item::Simple& r : row->FirstPassReward) Merge(got, r.Id, r.Num);
        s.set_passhighestlevel(id);
    }
    // The current floor moves on even when the win paid nothing.
    s.set_currlevel(NextLevel(table, id));
    // The lava record and the counters are written in one callback, so the reward, the new floor
    // and the counters go through the same grant.
    GrantAndKeep(c, got, [&] {
        store.Save(c.userId, Records::kLavaSecretDungeon, s);
        SaveCounters(c.userId, k);
    });
    auto* r = c.reply.mutable_lavasecretdungeonchallengeresponse();
    r->set_currlevel(s.currlevel());
    r->set_passhighestlevel(s.passhighestlevel());
    Succeed(c.reply);
    c.Raise(Deed::LavaChallenged);
    // Carries the highest passed floor, which can be above the one just won.
    c.Raise(Deed::LavaPassed, s.passhighestlevel());
}

// Stores the prepared cheats or skills, as `cheats` selects. Each id must be in its table, and one
// unknown id refuses the whole list. An accepted list replaces the stored one, so an empty list
// clears it.
void DungeonsService::Impl::LavaPrepare(ServiceCall& c, bool cheats) {
    if (!LavaReady(c)) return;
    const Ids& ids = cheats ? c.request.changelavasecretdungeoncheatsrequest().cheats()
                            : c.request.changelavasecretdungeonskillsrequest().skills();
    if (!(cheats ? AllCheats(ids) : AllSkills(ids)))
        return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                      cheats ? "an id is no cheat" : "an id is no hero skill");
    LavaState s = LoadLava(c.userId);
    *(cheats ? s.mutable_cheats() : s.mutable_skills()) = ids;
    store.Save(c.userId, Records::kLavaSecretDungeon, s);
    if (cheats)
        *c.reply.mutable_changelavasecretdungeoncheatsresponse()->mutable_cheats() = ids;
    else
        *c.reply.mutable_changelavasecretdungeonskillsresponse()->mutable_skills() = ids;
    Succeed(c.reply);
}

// Pays a floor reward once. The id is that of a reward row, not of a floor; the row and the
// highest passed floor together decide whether it has been reached.
void DungeonsService::Impl::LavaFloorReward(ServiceCall& c) {
    if (!LavaReady(c) || !FloorsOpen(c, kLavaFloors)) return;
    const std::int32_t id = c.request.receivelavasecretrewardrequest().id();
    const cfg::LavaSecretLevelRewardCfg* row = tables->LavaSecretLevelReward()->GetOrDefault(id);
    if (!row) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no floor reward " + std::to_string(id));
    LavaState s = LoadLava(c.userId);
    if (std::find(s.receivedrewards().begin(), s.receivedrewards().end(), id) != s.receivedrewards().end())
        return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "the reward was claimed");
    if (!cfg::Rules::LavaRewardReached(*row, *tables->LavaSecretDungeon(), s.passhighestlevel()))
        return Refuse(c.reply, ::Oru::ErrorCode_LevelLow, "the reward's floor is not passed");
    Rewards got;
    for (const cfg::item::Simple& r : row->Reward) Merge(got, r.Id, r.Num);
    // The id must be in the list before the grant, because the callback saves `s` as it is at that
    // moment; added later, the claim would be missing from the record and could be paid again.
    s.add_receivedrewards(id);
    GrantAndKeep(c, got, [&] { store.Save(c.userId, Records::kLavaSecretDungeon, s); });
    *c.reply.mutable_receivelavasecretrewardresponse()->mutable_receivedrewards() = s.receivedrewards();
    Succeed(c.reply);
}

void DungeonsService::Impl::LavaFundClaim(ServiceCall& c) {
    if (!LavaReady(c) || !FloorsOpen(c, kLavaFloors)) return;
    const auto& req = c.request.receivelavasecretdungeongrowthfundrewardrequest();
    LavaState s = LoadLava(c.userId);
    std::int32_t state = 0;
    // The mutable claim state belongs to `s`, which the callback stores, so the claim and the
    // record stay in step. On false the handler leaves without marking the call as succeeded.
    if (!ClaimFund(
            c, *tables->LavaSecretGrowthFundReward(), req.tokenid(), req.index(), s.passhighestlevel(),
            s.growthfundisunlock(), *s.mutable_growthfundrewardstate(),
            [&] { store.Save(c.userId, Records::kLavaSecretDungeon, s); }, state))
        return;
    auto* r = c.reply.mutable_receivelavasecretdungeongrowthfundrewardresponse();
    r->set_growthrewardid(req.tokenid());
    r->set_growthrewardstate(state);
    Succeed(c.reply);
}

// Claims what the highest passed floor and the unlocked state of the fund allow, then returns the
// full claim list so the client can replace its own.
void DungeonsService::Impl::LavaFundQuick(ServiceCall& c) {
    if (!LavaReady(c) || !FloorsOpen(c, kLavaFloors)) return;
    LavaState s = LoadLava(c.userId);
    if (!ClaimWholeFund(c, *tables->LavaSecretGrowthFundReward(), s.passhighestlevel(),
                        s.growthfundisunlock(), *s.mutable_growthfundrewardstate(),
                        [&] { store.Save(c.userId, Records::kLavaSecretDungeon, s); }))
        return;
    *c.reply.mutable_quickreceivelavasecretdungeongrowthfundrewardresponse()->mutable_tokenrewardstates() =
        s.growthfundrewardstate();
    Succeed(c.reply);
}

}  // namespace PlayServer::Services
