/*
 * Keeps a player's energy, day counters and small per-player records. A handler that changes the
 * player record loads a copy, changes it in memory and saves it; Regenerate and NewDay write to
 * that copy but never save it. Regenerate also grants energy straight to the store, so its callers
 * run it and the save inside one Atomically block, which keeps the balance and the time it was
 * counted from in step.
 */
#include "tools/playserver/Services/ProgressionServiceImpl.h"

namespace PlayServer::Services {

std::int64_t ProgressionService::Impl::Regenerate(std::int64_t userId,
                                                  ::Server::PlayerInfoDataResponse& player) {
    const std::int32_t energy = ItemIdByFlag("Energy");
    const std::int64_t now = clock();
    std::int64_t balance = 0;
    for (const auto& i : store.Items(userId))
        if (i.id() == energy) balance = i.num();
    // RecoverSpan gives a positive number even without design data, so the division below is
    // defined.
    const std::int64_t span = RecoverSpan();
    const std::int64_t limit = EnergyLimit(userId);
    // A balance over the limit is left alone, not cut down. Moving the time to now means that no
    // points build up while the player is full.
    if (balance >= limit) {
        player.set_energylasttime(now);
        return balance;
    }
    // Only whole spans count, and a clock behind the stored time gives 0 points instead of a
    // negative number.
    const std::int64_t points = std::max<std::int64_t>(0, (now - player.energylasttime()) / span);
    const std::int64_t add = std::min(points, limit - balance);
    if (add > 0) store.Grant(userId, {{energy, add}});
    // Below the limit the time moves on by the spans counted, not to now, so a partly waited span
    // is kept. With a span of 300, a stored time of 1000 and now at 1700, 2 points count and the
    // time becomes 1600.
    player.set_energylasttime(balance + add >= limit ? now : player.energylasttime() + points * span);
    return balance + add;
}

void ProgressionService::Impl::AddEnergySync(Reply& reply, std::int64_t userId,
                                             const ::Server::PlayerInfoDataResponse& player,
                                             std::int64_t balance) {
    auto* sync = reply.mutable_syncplayerenergyresponse();
    const std::int64_t now = clock();
    // Expects the record as Regenerate left it: the next point is due one span after the last
    // counted time, or a full span from now when nothing is recovering.
    sync->set_synctime(balance >= EnergyLimit(userId) ? now + RecoverSpan()
                                                      : player.energylasttime() + RecoverSpan());
    sync->set_isactive(true);
}

// Returns true only when the day changed. Further calls on the same day leave the counters alone,
// so login and UpdatePlayer can both call it.
bool ProgressionService::Impl::NewDay(::Server::PlayerInfoDataResponse& player) {
    const std::int64_t now = clock();
    if (SameLocalDay(player.dayfirstlogintime(), now)) return false;
    player.set_dayfirstlogintime(now);
    player.set_logincount(player.logincount() + 1);
    player.set_quickhanguprewardusedcount(0);
    return true;
}

void ProgressionService::Impl::FillLogin(std::int64_t userId, std::int64_t createAt, Reply& reply) {
    const std::int64_t now = clock();
    // Must be asked before the save below, which creates the record and would hide a first login.
    const bool stored = store.Record(userId, Records::kPlayer.key).has_value();
    ::Server::PlayerInfoDataResponse player = Player(userId);
    store.Atomically([&] {
        if (!stored) {
            player.set_createplayertime(createAt);
            player.set_hangupstarttime(now);
            player.set_energylasttime(now);
            // Starts at 0 because NewDay does the counting.
            player.set_logincount(0);
            if (const std::int32_t energy = ItemIdByFlag("Energy"); energy && EnergyLimit(userId) > 0)
                store.Grant(userId, {{energy, EnergyLimit(userId)}});
        }
        NewDay(player);
        Regenerate(userId, player);
        store.Save(userId, Records::kPlayer, player);
    });
    *reply.mutable_playerinfodataresponse() = player;
    *reply.mutable_chapterdataresponse() = store.Load(userId, Records::kChapters);
    *reply.mutable_elitechapterdataresponse() = store.Load(userId, Records::kEliteChapters);
    // Present even when empty: the client makes its empty auto-play slots from it.
    reply.mutable_elitechapterdataresponse()->mutable_autotouchdata();
    *reply.mutable_combatdataresponse() = store.Load(userId, Records::kCombat);
}

void ProgressionService::Impl::SyncEnergy(ServiceCall& c) {
    ::Server::PlayerInfoDataResponse player = Player(c.userId);
    std::int64_t balance = 0;
    store.Atomically([&] {
        balance = Regenerate(c.userId, player);
        store.Save(c.userId, Records::kPlayer, player);
    });
    // Reported after the block, so that the reply shows the energy just granted.
    ReportBalances(store, c.reply, c.userId, {{ItemIdByFlag("Energy"), 1}});
    AddEnergySync(c.reply, c.userId, player, balance);
    Succeed(c.reply);
}

void ProgressionService::Impl::UpdatePlayer(ServiceCall& c) {
    ::Server::PlayerInfoDataResponse player = Player(c.userId);
    NewDay(player);
    store.Save(c.userId, Records::kPlayer, player);
    auto* out = c.reply.mutable_updateplayerinfodataresponse();
    out->set_dayfirstlogintime(player.dayfirstlogintime());
    out->set_logincount(player.logincount());
    out->set_quickhanguprewardusedcount(player.quickhanguprewardusedcount());
    Succeed(c.reply);
}

void ProgressionService::Impl::WatchAdCount(ServiceCall& c) {
    ::Server::PlayerInfoDataResponse player = Player(c.userId);
    player.set_watchadcount(player.watchadcount() + 1);
    store.Save(c.userId, Records::kPlayer, player);
    c.reply.mutable_recordwatchadresponse()->set_watchadcount(player.watchadcount());
    Succeed(c.reply);
}

void ProgressionService::Impl::NewSkills(ServiceCall& c) {
    const auto* skills = tables ? tables->FFHeroSkills() : nullptr;
    // All ids are checked before the record is touched, so one unknown id refuses the whole
    // request. Without the table every id is unknown.
    for (const std::int32_t id : c.request.skillnewrecrdrequset().skillid()) {
        const bool known = skills && std::any_of(skills->DataList().begin(), skills->DataList().end(),
                                                 [id](const auto* row) { return row->GroupId == id; });
        if (!known) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "没有这个技能");
    }
    ::Server::PlayerInfoDataResponse player = Player(c.userId);
    // The search covers ids added by earlier turns of this loop, so an id repeated within one
    // request is also kept once.
    for (const std::int32_t id : c.request.skillnewrecrdrequset().skillid())
        if (std::find(player.skillnewrecord().begin(), player.skillnewrecord().end(), id) ==
            player.skillnewrecord().end())
            player.add_skillnewrecord(id);
    store.Save(c.userId, Records::kPlayer, player);
    Succeed(c.reply);
}

void ProgressionService::Impl::AdCostItem(ServiceCall& c) {
    const std::int32_t book = ItemIdByFlag("CharteredBook");
    // An id of 0 means that the design data has no such item; the request is then refused without
    // calling Spend.
    if (!book || !store.Spend(c.userId, book, 1)) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "道具不足");
    ReportBalances(store, c.reply, c.userId, {{book, 1}});
    Succeed(c.reply);
}

}  // namespace PlayServer::Services
