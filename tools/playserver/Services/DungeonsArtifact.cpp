/*
 * Serves the artifact dungeons: battles, the weekly exchange shop, the vitality reward tracks and
 * the saved battle preparations. Each handler checks the design data, loads the player's
 * ArtifactState, brings expired periods up to date where it depends on them, and changes the copy
 * in memory before saving it. A battle takes two calls: ArtifactChallenge notes the level in the
 * player's counters, and ArtifactResult accepts a win for that level only, then takes the cost and
 * grants the loot. Refusals return before anything is saved, so a period rolled in memory is
 * simply rolled again by the next call.
 */
#include <algorithm>
#include <string>

#include "tools/playserver/Services/DungeonsServiceImpl.h"

namespace PlayServer::Services {
namespace {

::App::ArtifactDungeonLevelState* LevelState(ArtifactState& s, std::int32_t dungeonId, bool create) {
    // The result points into s, so what a caller changes through it is stored when s is saved.
    for (::App::ArtifactDungeonLevelState& l : *s.mutable_artifactdungeonlevelstate())
        if (l.dungeonid() == dungeonId) return &l;
    if (!create) return nullptr;
    ::App::ArtifactDungeonLevelState* l = s.add_artifactdungeonlevelstate();
    l->set_dungeonid(dungeonId);
    return l;
}

std::int32_t PassedLevel(const ArtifactState& s, std::int32_t dungeonId) {
    for (const ::App::ArtifactDungeonLevelState& l : s.artifactdungeonlevelstate())
        if (l.dungeonid() == dungeonId) return l.passhighlevelid();
    // 0 stands for a dungeon in which no level has been passed yet.
    return 0;
}

// The position of a level among its dungeon's; -1 when it is none of them.
int IndexIn(const std::vector<const cfg::ArtifactDungeonLevelCfg*>& levels, std::int32_t id) {
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i]->ID == id) return static_cast<int>(i);
    return -1;
}

::App::ArtifactDungeonShopExchangeState* Exchange(ArtifactState& s, std::int32_t id, bool create) {
    for (::App::ArtifactDungeonShopExchangeState& e : *s.mutable_artifactdungeonshopexchangestate())
        if (e.id() == id) return &e;
    if (!create) return nullptr;
    ::App::ArtifactDungeonShopExchangeState* e = s.add_artifactdungeonshopexchangestate();
    e->set_id(id);
    // A new entry starts at none exchanged and lives only in the caller's copy until that is
    // saved.
    e->set_exchangedcount(0);
    return e;
}

::App::ArtifactDungeonTokenRewardState* TokenState(ArtifactState& s, std::int32_t id, bool create) {
    for (::App::ArtifactDungeonTokenRewardState& r : *s.mutable_artifactdungeontokenrewardstate())
        if (r.rewardid() == id) return &r;
    if (!create) return nullptr;
    ::App::ArtifactDungeonTokenRewardState* r = s.add_artifactdungeontokenrewardstate();
    r->set_rewardid(id);
    r->set_rewardstate(0);
    return r;
}

// The reward of a token row's track, when the player may claim it now.
std::optional<Rewards> TokenReward(const ArtifactState& s, const cfg::ArtifactDungeonTokenRewardCfg& row,
                                   std::int32_t index, Denial* why) {
    // The quick claim passes null for why, as it merely skips tracks that cannot be claimed.
    auto no = [why](::Oru::ErrorCode code, std::string text) -> std::optional<Rewards> {
        if (why) *why = {code, std::move(text)};
        return std::nullopt;
    };
    if (index < 0 || index > 2)
        return no(::Oru::ErrorCode_Fail, "index " + std::to_string(index) + " is no track");
    // Track 0 needs no purchase; tracks 1 and 2 each have an unlock flag of their own, which
    // RollToken clears with the period.
    if ((index == 1 && !s.token32isunlock()) || (index == 2 && !s.token68isunlock()))
        return no(::Oru::ErrorCode_ReachedLimit, "the track is not bought");
    if (s.costvitality() < row.Vitality)
        return no(::Oru::ErrorCode_LevelLow, "the row's vitality is not reached");
    // A row without an entry has had nothing claimed. Each track owns one bit: claiming tracks 0
    // and 2 stores 1 | 4 = 5, which leaves track 1 open.
    std::int32_t bits = 0;
    for (const auto& r : s.artifactdungeontokenrewardstate())
        if (r.rewardid() == row.ID) bits = r.rewardstate();
    if (cfg::Rules::MaskBit(bits, index)) return no(::Oru::ErrorCode_ReachedLimit, "the reward was claimed");
    const cfg::item::Simple& r = index == 0   ? row.UnChargeReward
                                 : index == 1 ? row.ChargeReward32
                                              : row.ChargeReward64;
    Rewards out;
    Merge(out, r.Id, r.Num);
    return out;
}

// Joins what was paid with what was gained, so that the report after an exchange or a battle
// covers the items of both.
Rewards Both(const Rewards& a, const Rewards& b) {
    Rewards out = a;
    for (const auto& [id, n] : b) Merge(out, id, n);
    return out;
}

}  // namespace

bool DungeonsService::Impl::ArtifactReady(ServiceCall& c) const {
    // The null tests run left to right, each before the pointer is used. Handlers return when this
    // is false, and their later unchecked use of these tables rests on it.
    const cfg::Tables* t = tables.get();
    return DesignDataReady(c,
                           t && t->ArtifactDungeon() && t->ArtifactDungeonLevel() &&
                               !t->ArtifactDungeonLevel()->DataList().empty() && t->ArtifactDungeonShop() &&
                               t->ArtifactDungeonTokenReward(),
                           "artifact dungeon");
}

ArtifactState DungeonsService::Impl::LoadArtifact(std::int64_t userId) {
    return LoadIntact(store, userId, Records::kArtifactDungeon, "artifact dungeon");
}

bool DungeonsService::Impl::RollShop(ArtifactState& s, std::int64_t now) {
    // A stamp of 0 means the shop was never opened, and a stamp ahead of the clock is treated as
    // stale, so a clock set back starts a new week. The result tells the caller whether s changed
    // and needs saving.
    if (s.recorshopdatetime() != 0 && s.recorshopdatetime() <= now &&
        SameLocalWeek(s.recorshopdatetime(), now))
        return false;
    s.set_recorshopdatetime(now);
    // Dropping the entries gives back the full allowance of every item.
    s.clear_artifactdungeonshopexchangestate();
    return true;
}

bool DungeonsService::Impl::RollToken(ArtifactState& s, std::int64_t now) {
    // Both ends belong to the period: at exactly tokenendtime it still runs, and one second later
    // it is replaced. The new one starts at the moment of the call, not at a calendar boundary.
    if (s.tokenendtime() != 0 && s.tokenstatrtime() <= now && now <= s.tokenendtime()) return false;
    s.set_tokenstatrtime(now);
    s.set_tokenendtime(now + kTokenPeriodSeconds);
    // Purchases, vitality and claim marks end together; marks left behind would block the same
    // rows in the new period.
    s.set_token32isunlock(false);
    s.set_token68isunlock(false);
    s.set_costvitality(0);
    s.clear_artifactdungeontokenrewardstate();
    return true;
}

bool DungeonsService::Impl::RollDayMark(ArtifactState& s, std::int64_t now) {
    // The same rule as the shop's week, by local day; only the stamp itself changes here.
    if (s.lastlogintime() != 0 && s.lastlogintime() <= now && SameLocalDay(s.lastlogintime(), now))
        return false;
    s.set_lastlogintime(now);
    return true;
}

void DungeonsService::Impl::FillArtifact(std::int64_t userId, ::Server::ServerMessage& reply) {
    const cfg::Tables* t = tables.get();
    // Login is not refused for lack of level data; the reply just goes without this part.
    if (!t || !t->ArtifactDungeonLevel() || t->ArtifactDungeonLevel()->DataList().empty()) return;
    ArtifactState s = LoadArtifact(userId);
    // Read once, so that all three rolls judge the same instant.
    const std::int64_t now = clock();
    // Bitwise or: every roll runs.
    if (RollShop(s, now) | RollToken(s, now) | RollDayMark(s, now))
        store.Save(userId, Records::kArtifactDungeon, s);
    *reply.mutable_getartifactdungeondataresponse() = std::move(s);
}

bool DungeonsService::Impl::ArtifactLevelOpen(std::int64_t userId, const ArtifactState& s,
                                              const cfg::ArtifactDungeonLevelCfg& level) {
    // Two gates: the main chapters must have reached the dungeon's unlock condition, and the level
    // must not lie beyond the next one to play.
    const cfg::ArtifactDungeonCfg* dungeon = tables->ArtifactDungeon()->GetOrDefault(level.DungeonID);
    if (!dungeon || store.Load(userId, Records::kChapters).passhighestchapter() < dungeon->UnlockCondition)
        return false;
    const auto levels = cfg::Rules::DungeonLevels(*tables->ArtifactDungeonLevel(), level.DungeonID);
    const cfg::ArtifactDungeonLevelCfg* next =
        cfg::Rules::LevelAfterPass(levels, PassedLevel(s, level.DungeonID));
    // Positions are compared, not ids, so ids need not rise with difficulty. If the next level is
    // at position 3, positions 0 to 3 are open, replays included, and 4 is closed.
    return next && IndexIn(levels, level.ID) <= IndexIn(levels, next->ID);
}

void DungeonsService::Impl::ArtifactChallenge(ServiceCall& c) {
    if (!ArtifactReady(c)) return;
    const std::int32_t id = c.request.artifactdungeonchallengerequest().artifactdungeonlevelid();
    const cfg::ArtifactDungeonLevelCfg* level = tables->ArtifactDungeonLevel()->GetOrDefault(id);
    if (!level)
        return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no artifact dungeon level " + std::to_string(id));
    const ArtifactState s = LoadArtifact(c.userId);
    if (!ArtifactLevelOpen(c.userId, s, *level))
        return Refuse(c.reply, ::Oru::ErrorCode_LevelLow, "the level is not unlocked");
    Rewards cost;
    Merge(cost, level->BattleCost.Id, level->BattleCost.Num);
    // The cost is taken with the won battle's result, as the client checks it then.
    if (!Affords(store, c.userId, cost)) return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "道具不足");
    Counters k = LoadCounters(c.userId);
    // Only one challenge is pending at a time: a later one overwrites this id, and ArtifactResult
    // then refuses the earlier level.
    k.artifactLevel = id;
    SaveCounters(c.userId, k);
    c.reply.mutable_artifactdungeonchallengeresponse()->set_artifactdungeonlevelid(id);
    Succeed(c.reply);
}

void DungeonsService::Impl::ArtifactResult(ServiceCall& c) {
    if (!ArtifactReady(c)) return;
    const auto& req = c.request.artifactdungeonchallengeresultrequest();
    const std::int32_t id = req.artifactdungeonlevelid();
    const cfg::ArtifactDungeonLevelCfg* level = tables->ArtifactDungeonLevel()->GetOrDefault(id);
    if (!level)
        return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no artifact dungeon level " + std::to_string(id));
    if (!req.issuccess()) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "only a won battle is reported");
    Counters k = LoadCounters(c.userId);
    // The win must match the pending challenge; the unlock check was made when that was recorded
    // and is not repeated here.
    if (k.artifactLevel != id)
        return Refuse(c.reply, ::Oru::ErrorCode_Fail, "level " + std::to_string(id) + " was not challenged");
    Rewards cost;
    Merge(cost, level->BattleCost.Id, level->BattleCost.Num);
    // Checked again because the items may have been spent since the challenge.
    if (!Affords(store, c.userId, cost)) return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "道具不足");

    ArtifactState s = LoadArtifact(c.userId);
    // Rolled before the vitality is added below; otherwise it would count toward an ended period
    // and be wiped by the next roll.
    RollToken(s, clock());
    const auto levels = cfg::Rules::DungeonLevels(*tables->ArtifactDungeonLevel(), level->DungeonID);
    const int at = IndexIn(levels, id);
    ::App::ArtifactDungeonLevelState* state = LevelState(s, level->DungeonID, true);
    Rewards got;
    // A level past the mask's 32 bits could not be marked, so it has no first-pass reward.
    if (at <= 31 && !cfg::Rules::FirstPassReceived(levels, id, state->firstrewardstate())) {
        for (const cfg::item::Simple& r : level->FirstPassRewards) Merge(got, r.Id, r.Num);
        // The bit is the level's position in its dungeon: position 3 sets 8, turning a mask of 7
        // into 15. The shift is done unsigned so that position 31 can use the top bit.
        state->set_firstrewardstate(
            static_cast<std::int32_t>(static_cast<std::uint32_t>(state->firstrewardstate()) | (1u << at)));
    }
    // Continues the player's stream after the draws already counted. The fixed amounts come first
    // and the chances after them, so changing that order would change the loot a given seed
    // yields.
    Draws draws(store.Seed(c.userId), "artifactDungeon", k.artifactDraws);
    // Negative bounds count as 0. A range of 2 to 2 always gives 2, yet still takes a draw from
    // the stream.
    for (const cfg::ItemDropRange& d : level->DropRangeItem)
        Merge(got, d.ItemID, draws.Between(std::max(0, d.DropMinCount), std::max(0, d.DropMaxCount)));
    // Each item is rolled on its own, so several may drop or none. Unit stays below 1, so a
    // probability of 1 always drops and 0 never does.
    for (const cfg::Chapter::ChapterSimpleReward& d : level->DropRandomItem)
        if (draws.Unit() < d.Probability) Merge(got, d.Item.Id, d.Item.Num);
    k.artifactDraws = draws.Taken();
    // Uses up the challenge, so sending the same win again is refused until the level is
    // challenged anew.
    k.artifactLevel = 0;
    // Replaying an easier level must not lower the record. With nothing passed the stored id is 0,
    // which is normally no level and gives position -1, so the first win counts.
    if (at > IndexIn(levels, state->passhighlevelid())) state->set_passhighlevelid(id);
    // Vitality grows by the number of the cost, whatever item it is paid in: 40 and a cost of 6
    // make 46, which may open further token rows.
    s.set_costvitality(s.costvitality() + std::max<std::int64_t>(0, level->BattleCost.Num));

    // Payment, loot, progress and counters are written together. Were the counters saved apart, a
    // failure between could leave the loot granted with the challenge still pending and its draws
    // uncounted.
    store.Atomically([&] {
        Pay(store, c.userId, cost);
        if (!got.empty()) store.Grant(c.userId, got);
        store.Save(c.userId, Records::kArtifactDungeon, s);
        SaveCounters(c.userId, k);
    });
    auto* r = c.reply.mutable_artifactdungeonchallengeresultresponse();
    r->set_artifactdungeonlevelid(id);
    r->set_costvitality(s.costvitality());
    r->set_firstrewardstate(state->firstrewardstate());
    ReportGranted(store, c.reply, c.userId, Both(cost, got), got);
    Succeed(c.reply);
    // Lost battles were refused above, so the challenge is counted for wins only, and here instead
    // of in ArtifactChallenge.
    c.Raise(Deed::ArtifactDungeonChallenged);
    c.Raise(Deed::ArtifactDungeonPassed, level->LevelDifficult, level->DungeonID);
}

void DungeonsService::Impl::ArtifactShopRefresh(ServiceCall& c) {
    if (!ArtifactReady(c)) return;
    ArtifactState s = LoadArtifact(c.userId);
    // The reply carries the stamp and the entries either way; the store is written only when a new
    // week began.
    if (RollShop(s, clock())) store.Save(c.userId, Records::kArtifactDungeon, s);
    auto* r = c.reply.mutable_refreshartifactdungeonshopresponse();
    r->set_recorshopdatetime(s.recorshopdatetime());
    *r->mutable_artifactdungeonshopexchangestate() = s.artifactdungeonshopexchangestate();
    Succeed(c.reply);
}

void DungeonsService::Impl::ArtifactExchange(ServiceCall& c) {
    if (!ArtifactReady(c)) return;
    const auto& req = c.request.exchnageartifactdungeonshopitemrequest();
    const cfg::ArtifactDungeonShopCfg* shop =
        tables->ArtifactDungeonShop()->GetOrDefault(req.artifactdungeonid());
    // Find yields a pointer to the stored pointer, so both are tested before the item is used.
    const cfg::ArtifactDungeonShopExchangeItem* const* found =
        shop ? shop->ExchangeItem_Index.Find(req.shopitemid()) : nullptr;
    if (!found || !*found)
        return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                      "the shop has no item " + std::to_string(req.shopitemid()));
    const cfg::ArtifactDungeonShopExchangeItem& goods = **found;
    ArtifactState s = LoadArtifact(c.userId);
    // Has to come before the count is read, or last week's exchanges would still use up this
    // week's allowance.
    RollShop(s, clock());
    ::App::ArtifactDungeonShopExchangeState* e = Exchange(s, goods.Id, true);
    // A count below zero reads as none exchanged.
    if (cfg::Rules::ExchangesLeft(goods, std::max(0, e->exchangedcount())) <= 0)
        return Refuse(c.reply, ::Oru::ErrorCode_TimesLimit, "兑换次数不足！");
    Rewards cost, got;
    Merge(cost, goods.ExchangeCostItem.Id, goods.ExchangeCostItem.Num);
    Merge(got, goods.Itemid.Id, goods.Itemid.Num);
    if (!Affords(store, c.userId, cost)) return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "材料不足！");
    // e points into s, so the raised count is stored by the Save below, together with the payment
    // and the goods.
    e->set_exchangedcount(std::max(0, e->exchangedcount()) + 1);
    store.Atomically([&] {
        Pay(store, c.userId, cost);
        if (!got.empty()) store.Grant(c.userId, got);
        store.Save(c.userId, Records::kArtifactDungeon, s);
    });
    *c.reply.mutable_exchnageartifactdungeonshopitemresponse()->mutable_artifactdungeonshopexchangestate() =
        *e;
    ReportGranted(store, c.reply, c.userId, Both(cost, got), got);
    Succeed(c.reply);
}

void DungeonsService::Impl::ArtifactTokenClaim(ServiceCall& c) {
    if (!ArtifactReady(c)) return;
    const auto& req = c.request.receiveartifactdungeontokenrewardrequest();
    const cfg::ArtifactDungeonTokenRewardCfg* row =
        tables->ArtifactDungeonTokenReward()->GetOrDefault(req.artifactdungeontokenrewardid());
    if (!row)
        return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                      "no token row " + std::to_string(req.artifactdungeontokenrewardid()));
    ArtifactState s = LoadArtifact(c.userId);
    // A period that ended since the last call closes here, so its vitality and purchases no longer
    // earn a claim.
    RollToken(s, clock());
    Denial why;
    const std::optional<Rewards> got = TokenReward(s, *row, req.artifactdungeontokenrewardindex(), &why);
    if (!got) return Refuse(c.reply, why.code, why.text);
    ::App::ArtifactDungeonTokenRewardState* st = TokenState(s, row->ID, true);
    // Adds the track's bit to those already set: with track 0 claimed, index 2 turns 1 into 5. The
    // index was checked to be 0 to 2 by TokenReward.
    st->set_rewardstate(st->rewardstate() | (1 << req.artifactdungeontokenrewardindex()));
    store.Atomically([&] {
        if (!got->empty()) store.Grant(c.userId, *got);
        store.Save(c.userId, Records::kArtifactDungeon, s);
    });
    auto* r = c.reply.mutable_receiveartifactdungeontokenrewardresponse();
    r->set_artifactdungeontokenrewardid(row->ID);
    r->set_artifactdungeontokenrewardstate(st->rewardstate());
    ReportGranted(store, c.reply, c.userId, *got, *got);
    Succeed(c.reply);
}

void DungeonsService::Impl::ArtifactTokenQuick(ServiceCall& c) {
    if (!ArtifactReady(c)) return;
    ArtifactState s = LoadArtifact(c.userId);
    RollToken(s, clock());
    Rewards got;
    std::vector<std::int32_t> changed;
    for (const cfg::ArtifactDungeonTokenRewardCfg* row : tables->ArtifactDungeonTokenReward()->DataList()) {
        // Stops at the first row out of reach, which relies on the table listing its rows by
        // rising vitality.
        if (s.costvitality() < row->Vitality) break;
        for (std::int32_t index = 0; index < 3; ++index)
            if (const auto reward = TokenReward(s, *row, index, nullptr)) {
                for (const auto& [id, n] : *reward) Merge(got, id, n);
                ::App::ArtifactDungeonTokenRewardState* st = TokenState(s, row->ID, true);
                // Marked in the same pass that collects the reward, so a track is counted once
                // even though nothing is saved until the end.
                st->set_rewardstate(st->rewardstate() | (1 << index));
                // A row with several tracks claimed is reported once, with its final mask.
                if (std::find(changed.begin(), changed.end(), row->ID) == changed.end())
                    changed.push_back(row->ID);
            }
    }
    if (changed.empty()) return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "没有奖励可以领取！");
    store.Atomically([&] {
        if (!got.empty()) store.Grant(c.userId, got);
        store.Save(c.userId, Records::kArtifactDungeon, s);
    });
    auto* r = c.reply.mutable_quickreceiveartifactdungeontokenrewardresponse();
    // Every id in changed got its entry in the loop above, so the lookup without create finds one.
    for (const std::int32_t id : changed)
        *r->add_artifactdungeontokenrewardstate() = *TokenState(s, id, false);
    ReportGranted(store, c.reply, c.userId, got, got);
    Succeed(c.reply);
}

// Serves two requests that differ only in the list they fill and the ids they allow: cheats or
// hero skills.
void DungeonsService::Impl::ArtifactPrepare(ServiceCall& c, bool cheats) {
    if (!ArtifactReady(c)) return;
    const ::App::ArtifactDungeonPrepareData& data =
        cheats ? c.request.recordartifactdungeonpreparecheatsrequest().cheatsprepare()
               : c.request.recordartifactdungeonprepareskillrequest().skillprepare();
    const std::int32_t key = data.dungeonlevelid();
    const cfg::ArtifactDungeonLevelCfg* level = tables->ArtifactDungeonLevel()->GetOrDefault(key);
    // A preparation belongs to a dungeon, not to a level, and is filed under the id of the
    // dungeon's first level. Accepting other levels would let one dungeon hold several entries.
    if (!level ||
        cfg::Rules::DungeonLevels(*tables->ArtifactDungeonLevel(), level->DungeonID).front()->ID != key)
        return Refuse(c.reply, ::Oru::ErrorCode_Fail, "level " + std::to_string(key) + " names no dungeon");
    if (!(cheats ? AllCheats(data.spreparedatas()) : AllSkills(data.spreparedatas())))
        return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                      cheats ? "an id is no cheat" : "an id is no hero skill");
    ArtifactState s = LoadArtifact(c.userId);
    auto* list = cheats ? s.mutable_cheatspreparedatas() : s.mutable_skillpreparedatas();
    // Runs from the back so that a deletion does not shift entries still to be visited. Removing
    // the old entry first makes the new pick replace it.
    for (int i = list->size() - 1; i >= 0; --i)
        if (list->Get(i).dungeonlevelid() == key) list->DeleteSubrange(i, 1);
    // An empty pick removes the dungeon's entry.
    if (!data.spreparedatas().empty()) *list->Add() = data;
    store.Save(c.userId, Records::kArtifactDungeon, s);
    Succeed(c.reply);
}

void DungeonsService::Impl::ArtifactTokenPeriod(ServiceCall& c) {
    if (!ArtifactReady(c)) return;
    ArtifactState s = LoadArtifact(c.userId);
    // Asking for the period can itself start a new one, which also resets vitality, purchases and
    // claims, though the reply carries only the two times.
    if (RollToken(s, clock())) store.Save(c.userId, Records::kArtifactDungeon, s);
    auto* r = c.reply.mutable_updateartifactdungeontokendataresponse();
    r->set_tokenstatrtime(s.tokenstatrtime());
    r->set_tokenendtime(s.tokenendtime());
    Succeed(c.reply);
}

void DungeonsService::Impl::ArtifactDayMark(ServiceCall& c) {
    if (!ArtifactReady(c)) return;
    ArtifactState s = LoadArtifact(c.userId);
    // Repeated calls within one local day return the first stamp and write nothing.
    if (RollDayMark(s, clock())) store.Save(c.userId, Records::kArtifactDungeon, s);
    c.reply.mutable_refreshartifactdungeontimeresponse()->set_lastlogintime(s.lastlogintime());
    Succeed(c.reply);
}

}  // namespace PlayServer::Services
