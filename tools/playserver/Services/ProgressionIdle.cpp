/*
 * Pays rewards that need no running battle, for idle time, quick idle claims and sweeps, and
 * handles the one-time doubling of a battle's or sweep's reward. Amounts are worked out first,
 * from the chapter's table rows and a number of minutes, then granted in one store block together
 * with the record that limits the next claim. OfferDouble leaves an offer that PayDouble takes
 * later; both must be given the same DoubleOffer, which names the two records they share.
 */
#include "tools/playserver/Services/ProgressionServiceImpl.h"

namespace PlayServer::Services {

// Stores a single offer per kind, so a new battle or sweep replaces an offer not yet taken. State
// 0 means open and 1 means paid. It opens no block of its own: the callers run it inside theirs.
void ProgressionService::Impl::OfferDouble(std::int64_t userId, const DoubleOffer& kind, std::int32_t chapter,
                                           const Rewards& rewards) {
    ::Server::GetChapterRewardResponse state;
    auto* s = state.add_chapterrewardstatedata();
    s->set_chapterid(chapter);
    s->set_rewardstate(0);
    ::Server::CommonReward items;
    for (const auto& [id, count] : rewards) {
        auto* i = items.add_items();
        i->set_id(id);
        i->set_num(count);
    }
    store.Save(userId, kind.offer, state);
    store.Save(userId, kind.reward, items);
}

// Grants the offered reward once more and closes the offer. Returns false, with nothing changed,
// if there is no offer, it is already paid, or a given chapter differs from the offer's.
bool ProgressionService::Impl::PayDouble(ServiceCall& c, const DoubleOffer& kind,
                                         std::optional<std::int32_t> chapter) {
    auto state = store.Load(c.userId, kind.offer);
    if (state.chapterrewardstatedata().empty() || state.chapterrewardstatedata(0).rewardstate() != 0 ||
        (chapter && state.chapterrewardstatedata(0).chapterid() != *chapter))
        return false;
    Rewards rewards;
    const auto offered = store.Load(c.userId, kind.reward);
    for (const auto& i : offered.items()) Merge(rewards, i.id(), i.num());
    store.Atomically([&] {
        // Marked as paid in the same block as the grant, so a repeated request finds state 1 and
        // gets nothing.
        state.mutable_chapterrewardstatedata(0)->set_rewardstate(1);
        store.Save(c.userId, kind.offer, state);
        if (!rewards.empty()) store.Grant(c.userId, rewards);
    });
    ReportGranted(store, c.reply, c.userId, rewards, rewards);
    return true;
}

Rewards ProgressionService::Impl::IdleRewards(std::int64_t userId, std::int64_t minutes) const {
    Rewards out;
    // A player who has passed no chapter yet earns by chapter 1.
    const std::int32_t chapter = std::max(1, store.Load(userId, Records::kChapters).passhighestchapter());
    const auto* row =
        tables && tables->ChapterReward() ? tables->ChapterReward()->GetOrDefault(chapter) : nullptr;
    if (row == nullptr) return out;
    const std::int32_t gold = ItemIdByFlag("Gold");
    const cfg::Shop::PrivilegeCfg* privilege = Privilege(userId);
    const float bonus = privilege ? static_cast<float>(privilege->HangUpGoldGain) / 100.0f + 1.0f : 1.0f;
    for (const auto& r : row->HangUpSimpleReward) {
        // Expected amounts: a line of probability p pays p of its count each minute.
        float count =
            static_cast<float>(r.Item.Num) * static_cast<float>(minutes) * std::min(r.Probability, 1.0f);
        // The bonus applies to gold alone. Ten gold a minute at probability 0.25 over 90 minutes
        // is 225; a gain of 50 makes the factor 1.5 and the amount 337.5, and the cast below drops
        // the fraction to leave 337.
        if (r.Item.Id == gold) count *= bonus;
        Merge(out, r.Item.Id, static_cast<std::int64_t>(count));
    }
    return out;
}

// Draws equipment and jewels from the chapter's in-level pools for the given minutes. Sync and
// CloseBattle call it beside DrawDrops with the same minutes. A kind or chapter without a table
// row draws nothing.
void ProgressionService::Impl::DrawBattle(Armoury& armoury, const OpenBattle& b, std::int64_t minutes) const {
    if (!tables) return;
    if (b.kind == 1 && tables->ChapterReward())
        if (const auto* row = tables->ChapterReward()->GetOrDefault(b.chapterId))
            armoury.DrawPools(row->InLevelEquipReward_Ref, row->InLevelJewelReward_Ref, minutes);
    if (b.kind == 2 && tables->EliteChapterReward())
        if (const auto* row = tables->EliteChapterReward()->GetOrDefault(b.chapterId))
            armoury.DrawPools(row->InLevelEquipReward_Ref, row->InLevelJewelReward_Ref, minutes);
}

// Returns the armoury with its draws still to be saved: the caller must call Save in the block
// that records the claim, and ReportMade for the reply.
Armoury ProgressionService::Impl::IdleDrops(std::int64_t userId, std::int64_t minutes) const {
    Armoury armoury(store, tables, userId);
    const std::int32_t chapter = std::max(1, store.Load(userId, Records::kChapters).passhighestchapter());
    const auto* row =
        tables && tables->ChapterReward() ? tables->ChapterReward()->GetOrDefault(chapter) : nullptr;
    if (row != nullptr) armoury.DrawIdle(*row, minutes);
    return armoury;
}

void ProgressionService::Impl::HangUp(ServiceCall& c) {
    const std::int64_t now = clock();
    ::Server::PlayerInfoDataResponse player = Player(c.userId);
    const cfg::Shop::PrivilegeCfg* privilege = Privilege(c.userId);
    const std::int64_t limit = privilege ? std::int64_t{privilege->HangUpTimeLimit} * 60 : 0;
    // Whole minutes up to the limit, which is held in hours: a limit of 8 gives 480, so 10 hours
    // away pay 480 minutes. Without a privilege row the limit is 0.
    const std::int64_t minutes = std::min((now - player.hangupstarttime()) / 60, limit);
    if (now - player.hangupstarttime() < 60) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "挂机时间过短！");
    const Rewards rewards = IdleRewards(c.userId, minutes);
    Armoury armoury = IdleDrops(c.userId, minutes);
    store.Atomically([&] {
        // The idle clock restarts at now, so seconds beyond the last whole minute and time beyond
        // the limit are not carried over. Saving it with the grant keeps the same time from being
        // paid twice.
        player.set_hangupstarttime(now);
        store.Save(c.userId, Records::kPlayer, player);
        if (!rewards.empty()) store.Grant(c.userId, rewards);
        armoury.Save();
    });
    ReportGranted(store, c.reply, c.userId, rewards, rewards);
    armoury.ReportMade(c.reply);
    // The idle screen lists the claim and hands it to the reward popup when it closes.
    c.reply.mutable_commonreward()->set_ishide(true);
    c.reply.mutable_gethanguprewardresponse()->set_hangupstarttime(now);
    c.Raise(Deed::IdleRewardClaimed);
    Succeed(c.reply);
}

void ProgressionService::Impl::QuickHangUp(ServiceCall& c) {
    ::Server::PlayerInfoDataResponse player = Player(c.userId);
    // Must run before the used count is read, so that the limit is tested against the current day.
    NewDay(player);
    const cfg::Shop::PrivilegeCfg* privilege = Privilege(c.userId);
    const std::int32_t max = privilege ? privilege->HangUpGainCount : 0;
    // With a maximum of 2, used counts 0 and 1 pass. Without a privilege row the maximum is 0 and
    // the claim is refused.
    if (player.quickhanguprewardusedcount() >= max)
        return Refuse(c.reply, ::Oru::ErrorCode_TimesLimit, "本日快速挂机次数已用完！");
    // Pays a fixed number of minutes and leaves the idle start time alone, so the normal idle
    // claim keeps growing.
    const Rewards rewards = IdleRewards(c.userId, kQuickHangUpMinutes);
    Armoury armoury = IdleDrops(c.userId, kQuickHangUpMinutes);
    store.Atomically([&] {
        player.set_quickhanguprewardusedcount(player.quickhanguprewardusedcount() + 1);
        store.Save(c.userId, Records::kPlayer, player);
        if (!rewards.empty()) store.Grant(c.userId, rewards);
        armoury.Save();
    });
    ReportGranted(store, c.reply, c.userId, rewards, rewards);
    armoury.ReportMade(c.reply);
    c.reply.mutable_getquickhanguprewardresponse()->set_quickhanguprewardusedcount(
        player.quickhanguprewardusedcount());
    c.Raise(Deed::IdleRewardClaimed);
    Succeed(c.reply);
}

// Pays a passed chapter's drops for its full challenge time without a battle: 900 seconds count as
// 15 minutes. The drops are drawn before the energy is taken, but are stored only if the payment
// succeeds.
void ProgressionService::Impl::Sweep(ServiceCall& c) {
    const std::int32_t chapter = c.request.chaptersweeprequest().chapterid();
    if (chapter < 1 || chapter > store.Load(c.userId, Records::kChapters).passhighestchapter())
        return Refuse(c.reply, ::Oru::ErrorCode_Fail, "章节未通关，不能扫荡");
    const cfg::Vertical* v = Vertical();
    const std::int32_t energy = ItemIdByFlag("Energy");
    Rewards rewards;
    Armoury armoury(store, tables, c.userId);
    DrawDrops(armoury, Drops(1, chapter), static_cast<std::int64_t>(ChallengeTime(1, chapter)) / 60, rewards);
    ::Server::PlayerInfoDataResponse player = Player(c.userId);
    std::int64_t balance = 0;
    // The energy grown back is kept only with its time, so a refusal keeps neither.
    const bool paid = store.KeepIf([&] {
        Regenerate(c.userId, player);
        if (!store.Spend(c.userId, energy, v ? v->ChanllengeTiLiCost() : 0)) return false;
        balance = Regenerate(c.userId, player);
        store.Save(c.userId, Records::kPlayer, player);
        if (!rewards.empty()) store.Grant(c.userId, rewards);
        armoury.Save();
        // The one sweep whose reward may be doubled.
        OfferDouble(c.userId, kSweepDouble, chapter, rewards);
        return true;
    });
    if (!paid) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "体力不足");
    Rewards changed = rewards;
    // Adds energy so that its new balance is reported as well; the 1 is not the amount spent.
    // `rewards`, without energy, remains the list shown.
    Merge(changed, energy, 1);
    ReportGranted(store, c.reply, c.userId, changed, rewards);
    AddEnergySync(c.reply, c.userId, player, balance);
    c.Raise(Deed::ChapterSwept);
    Succeed(c.reply);
}

void ProgressionService::Impl::DoubleSweep(ServiceCall& c) {
    // The chapter must be the one the stored sweep offer was made for, unlike DoubleBattle, which
    // names none.
    if (!PayDouble(c, kSweepDouble, c.request.doublesweeprewardrequest().chapterid()))
        return Refuse(c.reply, ::Oru::ErrorCode_TimesLimit, "没有可翻倍的扫荡奖励");
    Succeed(c.reply);
}

}  // namespace PlayServer::Services
