/*
 * Handles the timed dantian upgrade and the realm promotion. Each handler loads the player's state
 * into a local copy, refuses on the first failed check, and stores the copy only at the end, so a
 * refusal leaves the record as it was. An upgrade passes through three requests: one pays and sets
 * the running flag and end time, one may pull the end time closer, and one raises the level when
 * the clock has reached it. Realm promotion has no timer and costs no items.
 */
#include "tools/playserver/Services/VeinsServiceImpl.h"

#include <stdexcept>

#include "App/Config/Rules/VeinRules.h"

namespace PlayServer::Services {

// Takes the cost and starts the wait. The level stays as it is until CompleteUpgrade, so the
// running flag is what stops a second payment for the same level.
void VeinsService::Impl::StartUpgrade(ServiceCall& c) {
    if (!Ready(c)) return;
    State s = Load(c.userId);
    ::App::PlayerVeinDataInfo& p = *s.mutable_playerveindata();
    if (p.pubicregionlevel() >= cfg::Rules::MaxPubicRegionLevel(*tables->PubicRegionLevel()))
        return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "the dantian is at its last level");
    if (p.isupdatingpubicregionlevel())
        return Refuse(c.reply, ::Oru::ErrorCode_Fail, "an upgrade is running");
    const cfg::PubicRegionLevelCfg* row = tables->PubicRegionLevel()->GetOrDefault(p.pubicregionlevel());
    if (!row) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no dantian row");
    // Punch raises this count and CompleteUpgrade sets it back to zero, so each level asks for its
    // own punches.
    if (p.curpunchholecount() < row->NeedPunchHoleNum)
        return Refuse(c.reply, ::Oru::ErrorCode_TimesLimit,
                      std::to_string(p.curpunchholecount()) + " of " + std::to_string(row->NeedPunchHoleNum) +
                          " punches");
    // A negative configured cost counts as free, and a free upgrade skips Spend below.
    const std::int64_t cost = std::max<std::int64_t>(row->UpLevelCost.Num, 0);
    if (HeldCount(store, c.userId, row->UpLevelCost.Id) < cost)
        return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "the upgrade's cost is not held");
    const std::int64_t now = clock();
    // A negative wait becomes zero, which lets CompleteUpgrade succeed at once. The upper bound of
    // 100 years of seconds keeps now + span far from overflow.
    const std::int64_t span = std::clamp<std::int64_t>(row->UpLevelNeedTime, 0, 100LL * 365 * 86400);
    p.set_isupdatingpubicregionlevel(true);
    p.set_pubicregionuplevelendtime(now + span);
    store.Atomically([&] {
        // The throw leaves the block before Save, so an upgrade is not recorded as running when
        // its payment failed.
        if (cost > 0 && !store.Spend(c.userId, row->UpLevelCost.Id, cost))
            throw std::runtime_error("upgrade cost not held");
        store.Save(c.userId, Records::kVeins, s);
    });
    c.reply.mutable_pubicregionstartuplevelresponse()->set_isupdatingpubicregionlevel(true);
    c.reply.mutable_pubicregionstartuplevelresponse()->set_pubicregionuplevelendtime(
        p.pubicregionuplevelendtime());
    ReportBalances(store, c.reply, c.userId, {{row->UpLevelCost.Id, 1}});
    Succeed(c.reply);
}

// Trades n items for n times the configured reduction. With 700 left and 300 per item, up to 700 /
// 300 + 1 = 3 items are accepted.
void VeinsService::Impl::SpeedUp(ServiceCall& c) {
    if (!Ready(c)) return;
    const std::int64_t n = c.request.reducepubicregionupleveltimerequest().costnum();
    State s = Load(c.userId);
    ::App::PlayerVeinDataInfo& p = *s.mutable_playerveindata();
    if (!p.isupdatingpubicregionlevel())
        return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no upgrade is running");
    const std::int64_t per = Vertical().PhoenixFireReduceTime();
    const std::int64_t now = clock();
    const std::int64_t remaining = p.pubicregionuplevelendtime() - now;
    // A reduction of zero must stop here, as the limit below divides by it.
    if (per <= 0 || remaining <= 0) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "nothing left to shorten");
    // A negative count would push the end time further away instead of closer.
    if (n < 1) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "a count below 1");
    // The client offers one item more than the wait needs, never further.
    if (n > remaining / per + 1)
        return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "more items than the wait takes");
    // The item is found by its flag, not by a fixed id. Zero stands for no such row, and if
    // several rows carry the flag the last one counts.
    std::int32_t item = 0;
    for (const auto* row : tables->Item()->DataList())
        if (row->Flag == "PhoenixFire") item = row->ID;
    if (item == 0 || HeldCount(store, c.userId, item) < n)
        return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "the speed-up items are not held");
    // The end never moves before now: 700 left less 3 * 300 would be 200 in the past and is held
    // at now. The limit on n also keeps the product small. The upgrade still counts as running
    // until CompleteUpgrade.
    p.set_pubicregionuplevelendtime(std::max(now, p.pubicregionuplevelendtime() - n * per));
    store.Atomically([&] {
        if (!store.Spend(c.userId, item, n)) throw std::runtime_error("speed-up items not held");
        store.Save(c.userId, Records::kVeins, s);
    });
    c.reply.mutable_reducepubicregionupleveltimeresponse()->set_pubicregionuplevelendtime(
        p.pubicregionuplevelendtime());
    ReportBalances(store, c.reply, c.userId, {{item, n}});
    Succeed(c.reply);
}

void VeinsService::Impl::CompleteUpgrade(ServiceCall& c) {
    if (!Ready(c)) return;
    State s = Load(c.userId);
    ::App::PlayerVeinDataInfo& p = *s.mutable_playerveindata();
    if (!p.isupdatingpubicregionlevel())
        return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no upgrade is running");
    // The end time itself already counts as ended.
    if (clock() < p.pubicregionuplevelendtime())
        return Refuse(c.reply, ::Oru::ErrorCode_Fail, "the upgrade has not ended");
    // The flag, level and punch count change in one save, so the next StartUpgrade sees the new
    // level with no punches made towards it.
    p.set_isupdatingpubicregionlevel(false);
    p.set_pubicregionlevel(p.pubicregionlevel() + 1);
    p.set_curpunchholecount(0);
    store.Save(c.userId, Records::kVeins, s);
    auto* r = c.reply.mutable_pubicregionuplevelresponse();
    r->set_isupdatingpubicregionlevel(false);
    r->set_pubicregionlevel(p.pubicregionlevel());
    r->set_curpunchholecount(0);
    Succeed(c.reply);
}

void VeinsService::Impl::Realm(ServiceCall& c) {
    if (!Ready(c)) return;
    State s = Load(c.userId);
    ::App::PlayerVeinDataInfo& p = *s.mutable_playerveindata();
    const cfg::VeinRealmCfg* current = tables->VeinRealm()->GetOrDefault(p.realmlevel());
    const cfg::VeinRealmCfg* next = nullptr;
    // Takes the first row above the current level in table order, so the rows must be in ascending
    // order for this to be the next realm. Gaps are fine: from level 2 with rows 1, 2, 4 it picks
    // 4.
    for (const cfg::VeinRealmCfg* row : tables->VeinRealm()->DataList())
        if (row->Level > p.realmlevel()) {
            next = row;
            break;
        }
    if (!current || !next) return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "the realm is at its last");
    const std::int32_t elite = store.Load(c.userId, Records::kEliteChapters).passhighestchapter();
    // The conditions are read from the realm being left, not from the one being entered.
    if (!cfg::Rules::RealmPromotable(*current, p.veinlevel(), elite))
        return Refuse(c.reply, ::Oru::ErrorCode_LevelLow, "the realm's conditions are not met");
    // The new realm's row also sets the vein level cap that GainExp applies from the next punch
    // on.
    p.set_realmlevel(next->Level);
    store.Save(c.userId, Records::kVeins, s);
    c.reply.mutable_veinrealmpromoteresponse()->set_realmlevel(next->Level);
    Succeed(c.reply);
}

}  // namespace PlayServer::Services
