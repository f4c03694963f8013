#include "tools/playserver/Services/ProgressionService.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "App/Config/ConfigContainer.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/BaseRules.h"
#include "tools/playserver/Services/Armoury.h"

namespace PlayServer::Services {

namespace {
using Reply = ::Server::ServerMessage;
}  // namespace

struct ProgressionService::Impl {
    PlayerStore& store;
    std::shared_ptr<const cfg::Tables> tables;
    std::function<std::int64_t()> clock;
    bool developer = false;

    // --- design data -------------------------------------------------------

    std::int32_t ItemIdByFlag(const std::string& flag) const {
        if (!tables || !tables->Item()) return 0;
        for (const auto* row : tables->Item()->DataList())
            if (row->Flag == flag) return row->ID;
        return 0;
    }
    const cfg::VerticalDefine* Vertical() const {
        return tables && tables->Vertical() ? &tables->Vertical()->Row() : nullptr;
    }
    // A player without privilege: the first privilege row.
    const cfg::Shop::PrivilegeCfg* Privilege() const {
        if (!tables || !tables->Privilege() || tables->Privilege()->DataList().empty()) return nullptr;
        return tables->Privilege()->DataList().front();
    }
    std::int64_t EnergyLimit() const { return Privilege() ? Privilege()->EnergyLimit : 0; }
    std::int64_t RecoverSpan() const {
        const cfg::VerticalDefine* v = Vertical();
        return v && v->TiLiRecoverSpan > 0 ? v->TiLiRecoverSpan : kDefaultRecoverSpan;
    }
    const cfg::List<cfg::Chapter::ChapterSimpleReward>* Drops(int kind, std::int32_t chapter) const {
        if (!tables) return nullptr;
        if (kind == 1) {
            const auto* row =
                tables->ChapterReward() ? tables->ChapterReward()->GetOrDefault(chapter) : nullptr;
            return row ? &row->InLevelDropReward : nullptr;
        }
        const auto* row =
            tables->EliteChapterReward() ? tables->EliteChapterReward()->GetOrDefault(chapter) : nullptr;
        return row ? &row->InLevelDropReward : nullptr;
    }
    float ChallengeTime(int kind, std::int32_t chapter) const {
        if (!tables) return 0;
        if (kind == 1) {
            const auto* row = tables->Chapters() ? tables->Chapters()->GetOrDefault(chapter) : nullptr;
            return row ? row->ChallengeTime : 0;
        }
        const auto* row = tables->EliteChapter() ? tables->EliteChapter()->GetOrDefault(chapter) : nullptr;
        return row ? row->ChallengeTime : 0;
    }
    // Drops for `minutes` battle minutes: each line once a minute, with its
    // probability, drawn from the player's equipment stream.
    static void DrawDrops(Armoury& draws, const cfg::List<cfg::Chapter::ChapterSimpleReward>* drops,
                          std::int64_t minutes, Rewards& out) {
        if (drops == nullptr) return;
        for (std::int64_t m = 0; m < minutes; ++m)
            for (const auto& d : *drops)
                if (d.Probability >= 1.0f || draws.Unit() < d.Probability) Merge(out, d.Item.Id, d.Item.Num);
    }

    // Energy recovered since the last count, up to the limit; returns the balance.
    std::int64_t Regenerate(std::int64_t userId, ::Server::PlayerInfoDataResponse& player) {
        const std::int32_t energy = ItemIdByFlag("Energy");
        const std::int64_t now = clock();
        std::int64_t balance = 0;
        for (const auto& i : store.Items(userId))
            if (i.id() == energy) balance = i.num();
        const std::int64_t span = RecoverSpan();
        if (balance >= EnergyLimit()) {
            player.set_energylasttime(now);
            return balance;
        }
        const std::int64_t points = std::max<std::int64_t>(0, (now - player.energylasttime()) / span);
        const std::int64_t add = std::min(points, EnergyLimit() - balance);
        if (add > 0) store.Grant(userId, {{energy, add}});
        player.set_energylasttime(balance + add >= EnergyLimit() ? now
                                                                 : player.energylasttime() + points * span);
        return balance + add;
    }

    void AddEnergySync(Reply& reply, const ::Server::PlayerInfoDataResponse& player, std::int64_t balance) {
        auto* sync = reply.mutable_syncplayerenergyresponse();
        const std::int64_t now = clock();
        sync->set_synctime(balance >= EnergyLimit() ? now + RecoverSpan()
                                                    : player.energylasttime() + RecoverSpan());
        sync->set_isactive(true);
    }
    // A reward that may be paid once more (a sweep's, a battle result's): the
    // offer holds its chapter and whether it was doubled, the reward its items.
    struct DoubleOffer {
        RecordOf<::Server::GetChapterRewardResponse> offer;
        RecordOf<::Server::CommonReward> reward;
    };
    static constexpr DoubleOffer kSweepDouble{Records::kSweepOffer, Records::kSweepReward};
    static constexpr DoubleOffer kBattleDouble{Records::kBattleResultOffer, Records::kBattleResultReward};

    void OfferDouble(std::int64_t userId, const DoubleOffer& kind, std::int32_t chapter,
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
    // Pays the offered reward again and closes the offer; false when there is
    // none open (for `chapter`, when one is given).
    bool PayDouble(ServiceCall& c, const DoubleOffer& kind, std::optional<std::int32_t> chapter) {
        auto state = store.Load(c.userId, kind.offer);
        if (state.chapterrewardstatedata().empty() || state.chapterrewardstatedata(0).rewardstate() != 0 ||
            (chapter && state.chapterrewardstatedata(0).chapterid() != *chapter))
            return false;
        Rewards rewards;
        const auto offered = store.Load(c.userId, kind.reward);
        for (const auto& i : offered.items()) Merge(rewards, i.id(), i.num());
        store.Atomically([&] {
            state.mutable_chapterrewardstatedata(0)->set_rewardstate(1);
            store.Save(c.userId, kind.offer, state);
            if (!rewards.empty()) store.Grant(c.userId, rewards);
        });
        ReportGranted(store, c.reply, c.userId, rewards, rewards);
        return true;
    }

    // --- the player record and the new day ----------------------------------

    ::Server::PlayerInfoDataResponse Player(std::int64_t userId) {
        return store.Load(userId, Records::kPlayer);
    }
    // Rolls the day over when the first login of the stored day is not today.
    bool NewDay(::Server::PlayerInfoDataResponse& player) {
        const std::int64_t now = clock();
        if (SameLocalDay(player.dayfirstlogintime(), now)) return false;
        player.set_dayfirstlogintime(now);
        player.set_logincount(player.logincount() + 1);
        player.set_quickhanguprewardusedcount(0);
        return true;
    }

    void FillLogin(std::int64_t userId, std::int64_t createAt, Reply& reply) {
        const std::int64_t now = clock();
        const bool stored = store.Record(userId, Records::kPlayer.key).has_value();
        ::Server::PlayerInfoDataResponse player = Player(userId);
        store.Atomically([&] {
            if (!stored) {
                player.set_createplayertime(createAt);
                player.set_hangupstarttime(now);
                player.set_energylasttime(now);
                player.set_logincount(0);
                if (const std::int32_t energy = ItemIdByFlag("Energy"); energy && EnergyLimit() > 0)
                    store.Grant(userId, {{energy, EnergyLimit()}});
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
        auto* profile = reply.mutable_getindividuationdataresponse()->mutable_individuationdata();
        profile->set_name("玩家" + std::to_string(userId));
        profile->set_lastlogintime(now);
    }

    // --- chapter progress ----------------------------------------------------

    static ::App::ChapterInfoData* Info(::Server::ChapterDataResponse& chapters, std::int32_t id) {
        for (auto& c : *chapters.mutable_chapterdata())
            if (c.chapterid() == id) return &c;
        ::App::ChapterInfoData* c = chapters.add_chapterdata();
        c->set_chapterid(id);
        c->set_processstate(0);
        c->set_rewardreceivestate(0);
        return c;
    }
    std::int32_t MaxChapter(int kind) const {
        if (!tables) return 0;
        if (kind == 1)
            return tables->Chapters() && !tables->Chapters()->DataList().empty()
                       ? tables->Chapters()->DataList().back()->ID
                       : 0;
        return tables->EliteChapter() && !tables->EliteChapter()->DataList().empty()
                   ? tables->EliteChapter()->DataList().back()->ID
                   : 0;
    }
    // Reached: the progress meets the threshold; the last entry also needs the pass.
    bool Reached(const ::Server::ChapterDataResponse& chapters, const ::App::ChapterInfoData& info,
                 const cfg::Chapter::ChapterRewardCfg& row, std::size_t index) const {
        if (index >= row.FirstProcessReward.size() || index >= 32) return false;
        if (info.processstate() < row.FirstProcessReward[index].Process) return false;
        return index + 1 < row.FirstProcessReward.size() || chapters.passhighestchapter() >= row.ID;
    }

    // --- handlers ------------------------------------------------------------

    void Challenge(ServiceCall& c, int kind, std::int32_t chapter) {
        const std::int64_t now = clock();
        if (!tables) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no design data");
        const std::int32_t passed = kind == 1
                                        ? store.Load(c.userId, Records::kChapters).passhighestchapter()
                                        : store.Load(c.userId, Records::kEliteChapters).passhighestchapter();
        bool unlocked = chapter >= 1 && chapter <= passed + 1 && ChallengeTime(kind, chapter) > 0;
        if (unlocked && kind == 2) {
            const auto* elite = tables->EliteChapter()->GetOrDefault(chapter);
            unlocked =
                store.Load(c.userId, Records::kChapters).passhighestchapter() >= elite->UnlockChapterid;
        }
        if (!unlocked) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "章节未解锁");
        const cfg::VerticalDefine* v = Vertical();
        const std::int64_t cost = v ? (kind == 1 ? v->ChanllengeTiLiCost : v->EliteChapterChallengeCost) : 0;
        const std::int32_t energy = ItemIdByFlag("Energy");
        ::Server::PlayerInfoDataResponse player = Player(c.userId);
        std::int64_t balance = 0;
        // The energy grown back is kept only with its time, so a refusal keeps neither.
        const bool paid = store.KeepIf([&] {
            Regenerate(c.userId, player);
            if (!store.Spend(c.userId, energy, cost)) return false;
            balance = Regenerate(c.userId, player);
            store.Save(c.userId, Records::kPlayer, player);
            // A quick battle starts its clock at the minutes its best time skips.
            std::int32_t offset = 0;
            if (kind == 1) {
                auto chapters = store.Load(c.userId, Records::kChapters);
                const std::int32_t best =
                    std::min<std::int32_t>(Info(chapters, chapter)->processstate(),
                                           static_cast<std::int32_t>(ChallengeTime(1, chapter)));
                offset = std::max(0, best / 60 - 2) * 60;
            }
            store.SaveOpenBattle(c.userId, OpenBattle{kind, chapter, now, 0, offset});
            store.Save(c.userId, Records::kBattleDrops, ::Server::CommonReward());
            store.Save(c.userId, Records::kBattleShop, std::string());
            store.Save(c.userId, Records::kBattleResultOffer, ::Server::GetChapterRewardResponse());
            return true;
        });
        if (!paid) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "体力不足");
        ReportBalances(store, c.reply, c.userId, {{energy, 1}});
        AddEnergySync(c.reply, player, balance);
        if (kind == 1)
            c.reply.mutable_chapterchallengeresponse()->set_chapterid(chapter);
        else
            c.reply.mutable_elitechapterchallengeresponse()->set_elitechapterid(chapter);
        c.Raise(kind == 1 ? Deed::ChapterChallenged : Deed::EliteChapterChallenged);
        Succeed(c.reply);
    }

    // The claimed battle seconds, bounded by what the wall clock allows at
    // the speed the player may run battles at.
    std::int32_t Bounded(std::int64_t userId, const OpenBattle& b, std::int32_t claimed) {
        const std::int64_t speed =
            store.Load(userId, Records::kCards).ishavepermanentcard() ? kBattleSpeedAllowance : 1;
        const std::int64_t allowed = (clock() - b.startedAt) * speed + b.offsetSeconds;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(claimed, 0, allowed));
    }

    void Sync(ServiceCall& c) {
        const ::Client::BattleInfoSyncRequest& req = c.request.battleinfosyncrequest();
        std::optional<OpenBattle> b = store.FindOpenBattle(c.userId);
        if (!b || b->kind != req.chaptertype())
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "没有进行中的战斗");
        const std::int32_t seconds = Bounded(c.userId, *b, req.processstate());
        Rewards drops;
        Armoury armoury(store, tables, c.userId);
        DrawDrops(armoury, Drops(b->kind, b->chapterId), seconds / 60 - b->syncedSeconds / 60, drops);
        DrawBattle(armoury, *b, seconds / 60 - b->syncedSeconds / 60);
        store.Atomically([&] {
            if (!drops.empty()) store.Grant(c.userId, drops);
            armoury.Save();
            b->syncedSeconds = std::max(b->syncedSeconds, seconds);
            store.SaveOpenBattle(c.userId, *b);
            auto paid = store.Load(c.userId, Records::kBattleDrops);
            for (const auto& [id, count] : drops) {
                auto* i = paid.add_items();
                i->set_id(id);
                i->set_num(count);
            }
            store.Save(c.userId, Records::kBattleDrops, paid);
        });
        ReportBalances(store, c.reply, c.userId, drops);
        armoury.ReportMade(c.reply);
        auto* out = c.reply.mutable_battleinfosyncresponse();
        for (const auto& [id, count] : drops) {
            ::Oru::RewardsInfo* r = out->add_rewards();
            r->set_itemid(id);
            r->set_itemcount(count);
        }
        Succeed(c.reply);
    }

    // Closes the admitted battle of this kind and chapter: `rewards` gets its
    // last drops, to be granted, and `listed` every drop of the battle.
    bool CloseBattle(ServiceCall& c, int kind, std::int32_t chapter, std::int32_t claimed, bool claimsWin,
                     std::int32_t& seconds, bool& won, Rewards& rewards, Rewards& listed, Armoury& armoury) {
        std::optional<OpenBattle> b = store.FindOpenBattle(c.userId);
        if (!b || b->kind != kind || b->chapterId != chapter) return false;
        seconds = Bounded(c.userId, *b, claimed);
        // A win needs the chapter's clock to have run out.
        won = claimsWin && static_cast<float>(seconds) >= ChallengeTime(kind, chapter);
        DrawDrops(armoury, Drops(kind, chapter), (seconds + 59) / 60 - b->syncedSeconds / 60, rewards);
        DrawBattle(armoury, *b, (seconds + 59) / 60 - b->syncedSeconds / 60);
        const auto paid = store.Load(c.userId, Records::kBattleDrops);
        for (const auto& i : paid.items()) Merge(listed, i.id(), i.num());
        for (const auto& [id, count] : rewards) Merge(listed, id, count);
        store.CloseBattle(c.userId);
        return true;
    }

    void ChapterResult(ServiceCall& c) {
        const ::Client::ChapterChallengeResultRequest& req = c.request.chapterchallengeresultrequest();
        std::int32_t seconds = 0;
        bool won = false, closed = false;
        Rewards rewards, listed;
        ::Server::ChapterDataResponse chapters = store.Load(c.userId, Records::kChapters);
        ::App::ChapterInfoData* info = nullptr;
        Armoury armoury(store, tables, c.userId);
        store.Atomically([&] {
            closed = CloseBattle(c, 1, req.chapterid(), req.processstate(), req.issuc(), seconds, won,
                                 rewards, listed, armoury);
            if (!closed) return;
            armoury.Save();
            info = Info(chapters, req.chapterid());
            info->set_processstate(std::max(info->processstate(), seconds));
            if (won && req.chapterid() == chapters.passhighestchapter() + 1 &&
                req.chapterid() <= MaxChapter(1))
                chapters.set_passhighestchapter(req.chapterid());
            store.Save(c.userId, Records::kChapters, chapters);
            if (!rewards.empty()) store.Grant(c.userId, rewards);
            OfferDouble(c.userId, kBattleDouble, req.chapterid(), listed);
        });
        if (!closed) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "没有进行中的章节战斗");
        ReportGranted(store, c.reply, c.userId, rewards, listed);
        armoury.ReportMade(c.reply);
        auto* out = c.reply.mutable_chapterchallengeresultresponse();
        out->set_chapterid(req.chapterid());
        out->set_processstate(info->processstate());
        out->set_passhighestchapter(chapters.passhighestchapter());
        out->set_receivedstate(info->rewardreceivestate());
        c.Raise(Deed::ChapterPassed, chapters.passhighestchapter());
        Succeed(c.reply);
    }

    void EliteResult(ServiceCall& c) {
        const ::Client::EliteChapterChallengeResultRequest& req =
            c.request.elitechapterchallengeresultrequest();
        std::int32_t seconds = 0;
        bool won = false, closed = false;
        Rewards rewards, listed;
        auto elite = store.Load(c.userId, Records::kEliteChapters);
        Armoury armoury(store, tables, c.userId);
        store.Atomically([&] {
            closed = CloseBattle(c, 2, req.elitechapterid(), req.processstate(), req.issuc(), seconds, won,
                                 rewards, listed, armoury);
            if (!closed) return;
            armoury.Save();
            if (won && req.elitechapterid() == elite.passhighestchapter() + 1)
                elite.set_passhighestchapter(req.elitechapterid());
            store.Save(c.userId, Records::kEliteChapters, elite);
            if (!rewards.empty()) store.Grant(c.userId, rewards);
            OfferDouble(c.userId, kBattleDouble, req.elitechapterid(), listed);
        });
        if (!closed) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "没有进行中的精英战斗");
        ReportGranted(store, c.reply, c.userId, rewards, listed);
        armoury.ReportMade(c.reply);
        auto* out = c.reply.mutable_elitechapterchallengeresultresponse();
        out->set_chapterid(req.elitechapterid());
        out->set_passhighestchapter(elite.passhighestchapter());
        c.Raise(Deed::EliteChapterPassed, elite.passhighestchapter());
        Succeed(c.reply);
    }

    // Claims the given entries (all reachable ones when index < 0).
    void ClaimChapterRewards(ServiceCall& c, std::int32_t chapterId, std::int32_t index) {
        if (!tables || !tables->ChapterReward())
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no design data");
        auto chapters = store.Load(c.userId, Records::kChapters);
        Rewards rewards;
        std::vector<::App::ChapterInfoData*> changed;
        for (const auto* row : tables->ChapterReward()->DataList()) {
            if (index >= 0 && row->ID != chapterId) continue;
            ::App::ChapterInfoData* info = nullptr;
            for (auto& ci : *chapters.mutable_chapterdata())
                if (ci.chapterid() == row->ID) info = &ci;
            if (info == nullptr) continue;
            bool any = false;
            for (std::size_t i = 0; i < row->FirstProcessReward.size() && i < 32; ++i) {
                if (index >= 0 && static_cast<std::size_t>(index) != i) continue;
                const std::uint32_t bit = 1u << i;
                if ((static_cast<std::uint32_t>(info->rewardreceivestate()) & bit) != 0) continue;
                if (!Reached(chapters, *info, *row, i)) continue;
                info->set_rewardreceivestate(
                    static_cast<std::int32_t>(static_cast<std::uint32_t>(info->rewardreceivestate()) | bit));
                for (const auto& item : row->FirstProcessReward[i].Items) Merge(rewards, item.Id, item.Num);
                any = true;
            }
            if (any) changed.push_back(info);
        }
        if (changed.empty())
            return Refuse(c.reply, ::Oru::ErrorCode_TimesLimit,
                          index >= 0 ? "奖励不可领取" : "没有章节奖励可以领取");
        // Equipment among the rewards arrives as pieces, not as item counts.
        const Rewards listed = rewards;
        Armoury armoury(store, tables, c.userId);
        armoury.TakePieces(rewards);
        store.Atomically([&] {
            store.Save(c.userId, Records::kChapters, chapters);
            if (!rewards.empty()) store.Grant(c.userId, rewards);
            armoury.Save();
        });
        ReportGranted(store, c.reply, c.userId, rewards, listed);
        armoury.ReportMade(c.reply);
        auto* out = c.reply.mutable_getchapterrewardresponse();
        for (const auto* info : changed) {
            auto* s = out->add_chapterrewardstatedata();
            s->set_chapterid(info->chapterid());
            s->set_rewardstate(info->rewardreceivestate());
        }
        Succeed(c.reply);
    }

    // Idle rewards of the highest passed chapter for `minutes` minutes.
    Rewards IdleRewards(std::int64_t userId, std::int64_t minutes) const {
        Rewards out;
        const std::int32_t chapter = std::max(1, store.Load(userId, Records::kChapters).passhighestchapter());
        const auto* row =
            tables && tables->ChapterReward() ? tables->ChapterReward()->GetOrDefault(chapter) : nullptr;
        if (row == nullptr) return out;
        const std::int32_t gold = ItemIdByFlag("Gold");
        const float bonus =
            Privilege() ? static_cast<float>(Privilege()->HangUpGoldGain) / 100.0f + 1.0f : 1.0f;
        for (const auto& r : row->HangUpSimpleReward) {
            // Expected amounts: a line of probability p pays p of its count each minute.
            float count =
                static_cast<float>(r.Item.Num) * static_cast<float>(minutes) * std::min(r.Probability, 1.0f);
            if (r.Item.Id == gold) count *= bonus;
            Merge(out, r.Item.Id, static_cast<std::int64_t>(count));
        }
        return out;
    }

    // The pieces and jewels a battle's pools drop over `minutes`.
    void DrawBattle(Armoury& armoury, const OpenBattle& b, std::int64_t minutes) const {
        if (!tables) return;
        if (b.kind == 1 && tables->ChapterReward())
            if (const auto* row = tables->ChapterReward()->GetOrDefault(b.chapterId))
                armoury.DrawPools(row->InLevelEquipReward_Ref, row->InLevelJewelReward_Ref, minutes);
        if (b.kind == 2 && tables->EliteChapterReward())
            if (const auto* row = tables->EliteChapterReward()->GetOrDefault(b.chapterId))
                armoury.DrawPools(row->InLevelEquipReward_Ref, row->InLevelJewelReward_Ref, minutes);
    }

    // The pieces and jewels of the highest passed chapter's idle pools.
    Armoury IdleDrops(std::int64_t userId, std::int64_t minutes) const {
        Armoury armoury(store, tables, userId);
        const std::int32_t chapter = std::max(1, store.Load(userId, Records::kChapters).passhighestchapter());
        const auto* row =
            tables && tables->ChapterReward() ? tables->ChapterReward()->GetOrDefault(chapter) : nullptr;
        if (row != nullptr) armoury.DrawIdle(*row, minutes);
        return armoury;
    }

    void HangUp(ServiceCall& c) {
        const std::int64_t now = clock();
        ::Server::PlayerInfoDataResponse player = Player(c.userId);
        const std::int64_t limit = Privilege() ? std::int64_t{Privilege()->HangUpTimeLimit} * 60 : 0;
        const std::int64_t minutes = std::min((now - player.hangupstarttime()) / 60, limit);
        if (now - player.hangupstarttime() < 60)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "挂机时间过短！");
        const Rewards rewards = IdleRewards(c.userId, minutes);
        Armoury armoury = IdleDrops(c.userId, minutes);
        store.Atomically([&] {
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

    void QuickHangUp(ServiceCall& c) {
        ::Server::PlayerInfoDataResponse player = Player(c.userId);
        NewDay(player);
        const std::int32_t max = Privilege() ? Privilege()->HangUpGainCount : 0;
        if (player.quickhanguprewardusedcount() >= max)
            return Refuse(c.reply, ::Oru::ErrorCode_TimesLimit, "本日快速挂机次数已用完！");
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

    void Sweep(ServiceCall& c) {
        const std::int32_t chapter = c.request.chaptersweeprequest().chapterid();
        if (chapter < 1 || chapter > store.Load(c.userId, Records::kChapters).passhighestchapter())
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "章节未通关，不能扫荡");
        const cfg::VerticalDefine* v = Vertical();
        const std::int32_t energy = ItemIdByFlag("Energy");
        Rewards rewards;
        Armoury armoury(store, tables, c.userId);
        DrawDrops(armoury, Drops(1, chapter), static_cast<std::int64_t>(ChallengeTime(1, chapter)) / 60,
                  rewards);
        ::Server::PlayerInfoDataResponse player = Player(c.userId);
        std::int64_t balance = 0;
        // The energy grown back is kept only with its time, so a refusal keeps neither.
        const bool paid = store.KeepIf([&] {
            Regenerate(c.userId, player);
            if (!store.Spend(c.userId, energy, v ? v->ChanllengeTiLiCost : 0)) return false;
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
        Merge(changed, energy, 1);
        ReportGranted(store, c.reply, c.userId, changed, rewards);
        AddEnergySync(c.reply, player, balance);
        c.Raise(Deed::ChapterSwept);
        Succeed(c.reply);
    }

    void DoubleSweep(ServiceCall& c) {
        if (!PayDouble(c, kSweepDouble, c.request.doublesweeprewardrequest().chapterid()))
            return Refuse(c.reply, ::Oru::ErrorCode_TimesLimit, "没有可翻倍的扫荡奖励");
        Succeed(c.reply);
    }

    // The result screen's doubled reward: the last result's drops, once.
    void DoubleBattle(ServiceCall& c) {
        if (!PayDouble(c, kBattleDouble, std::nullopt))
            return Refuse(c.reply, ::Oru::ErrorCode_TimesLimit, "没有可翻倍的战斗奖励");
        Succeed(c.reply);
    }

    // Paid rolls of the running battle's two shops as the pairs (cheats,
    // skills) they may be: a request names only its price, and both shops
    // may ask the same one.
    using ShopRolls = std::vector<std::pair<int, int>>;
    ShopRolls LoadShopRolls(std::int64_t userId) {
        ShopRolls rolls;
        if (auto text = store.Find(userId, Records::kBattleShop)) {
            int cheats = 0, skills = 0, used = 0;
            for (const char* p = text->c_str(); std::sscanf(p, "%d,%d;%n", &cheats, &skills, &used) == 2;
                 p += used)
                rolls.emplace_back(cheats, skills);
        }
        if (rolls.empty()) rolls.emplace_back(0, 0);
        return rolls;
    }
    void SaveShopRolls(std::int64_t userId, const ShopRolls& rolls) {
        std::string text;
        for (const auto& [cheats, skills] : rolls)
            text += std::to_string(cheats) + "," + std::to_string(skills) + ";";
        store.Save(userId, Records::kBattleShop, text);
    }

    void ShopRefresh(ServiceCall& c) {
        const ::Client::BattleShopRefreshRequest& req = c.request.battleshoprefreshrequest();
        if (!store.FindOpenBattle(c.userId))
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "没有进行中的战斗");
        const cfg::VerticalDefine* v = Vertical();
        if (v == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no design data");
        const auto priced = [&](const cfg::List<cfg::GradientCostItem>& list, int paid) {
            const cfg::item::Simple* cost = cfg::Rules::PriceOfPurchase(list, paid + 1);
            return cost != nullptr && cost->Id == req.itemid() && cost->Num == req.num() && cost->Num > 0;
        };
        ShopRolls next;
        for (const auto& [cheats, skills] : LoadShopRolls(c.userId)) {
            if (priced(v->CheatsShopRefreshCollegeBadge, cheats)) next.emplace_back(cheats + 1, skills);
            if (priced(v->SkillShopRefreshCollegeBadge, skills)) next.emplace_back(cheats, skills + 1);
        }
        std::sort(next.begin(), next.end());
        next.erase(std::unique(next.begin(), next.end()), next.end());
        if (next.empty()) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "刷新价格不符");
        bool paid = false;
        store.Atomically([&] {
            paid = store.Spend(c.userId, req.itemid(), req.num()).has_value();
            if (paid) SaveShopRolls(c.userId, next);
        });
        if (!paid) return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "道具不足");
        ReportBalances(store, c.reply, c.userId, {{req.itemid(), 1}});
        c.reply.mutable_battleshoprefreshresponse();
        Succeed(c.reply);
    }

    // Double speed is the permanent card's: turning it on needs the card,
    // turning it off never does.
    void DoubleSpeed(ServiceCall& c) {
        const bool on = c.request.setdoublespeedbattlerequest().isdoublespeedbattle();
        if (on && !store.Load(c.userId, Records::kCards).ishavepermanentcard())
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "激活永久卡解锁2倍战斗加速！");
        auto combat = store.Load(c.userId, Records::kCombat);
        combat.set_isdoublespeedbattle(on);
        store.Save(c.userId, Records::kCombat, combat);
        Succeed(c.reply);
    }

    void SyncEnergy(ServiceCall& c) {
        ::Server::PlayerInfoDataResponse player = Player(c.userId);
        std::int64_t balance = 0;
        store.Atomically([&] {
            balance = Regenerate(c.userId, player);
            store.Save(c.userId, Records::kPlayer, player);
        });
        ReportBalances(store, c.reply, c.userId, {{ItemIdByFlag("Energy"), 1}});
        AddEnergySync(c.reply, player, balance);
        Succeed(c.reply);
    }

    void UpdatePlayer(ServiceCall& c) {
        ::Server::PlayerInfoDataResponse player = Player(c.userId);
        NewDay(player);
        store.Save(c.userId, Records::kPlayer, player);
        auto* out = c.reply.mutable_updateplayerinfodataresponse();
        out->set_dayfirstlogintime(player.dayfirstlogintime());
        out->set_logincount(player.logincount());
        out->set_quickhanguprewardusedcount(player.quickhanguprewardusedcount());
        Succeed(c.reply);
    }

    // Slots 0 to slots - 1, each at most once, holding an id the table has
    // or one of the empty marks (0, and -1 once cleared).
    static bool ValidSlots(
        const google::protobuf::RepeatedPtrField<::App::DictionaryKeyIntValueIntData>& list, int slots,
        const std::function<bool(std::int32_t)>& known) {
        if (list.size() > slots) return false;
        std::vector<bool> taken(static_cast<std::size_t>(slots), false);
        for (const auto& slot : list) {
            if (slot.key() < 0 || slot.key() >= slots || taken[static_cast<std::size_t>(slot.key())])
                return false;
            taken[static_cast<std::size_t>(slot.key())] = true;
            if (slot.value() != 0 && slot.value() != -1 && !known(slot.value())) return false;
        }
        return true;
    }

    void RecordAutoTouch(ServiceCall& c) {
        const auto& data = c.request.recordelitechapterautotouchdatarequest().autotouchdata();
        const auto fetter = [&](std::int32_t id) {
            return tables && tables->CheatsFetter() && tables->CheatsFetter()->GetOrDefault(id) != nullptr;
        };
        const auto skill = [&](std::int32_t id) {
            return tables && tables->FFHeroSkills() && tables->FFHeroSkills()->GetOrDefault(id) != nullptr;
        };
        // The settings screen has four fetter slots and three skill slots.
        if (!ValidSlots(data.autotouchcheatsfetterdata(), 4, fetter) ||
            !ValidSlots(data.autotouchskillsdata(), 3, skill) || data.autotouchusecollegebadgecount() < 0 ||
            data.autotouchusecollegebadgerefreshcount() < 0)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "设置无效");
        auto elite = store.Load(c.userId, Records::kEliteChapters);
        *elite.mutable_autotouchdata() = data;
        store.Save(c.userId, Records::kEliteChapters, elite);
        *c.reply.mutable_recordelitechapterautotouchdataresponse()->mutable_autotouchdata() = data;
        Succeed(c.reply);
    }

    void WatchAdCount(ServiceCall& c) {
        ::Server::PlayerInfoDataResponse player = Player(c.userId);
        player.set_watchadcount(player.watchadcount() + 1);
        store.Save(c.userId, Records::kPlayer, player);
        c.reply.mutable_recordwatchadresponse()->set_watchadcount(player.watchadcount());
        Succeed(c.reply);
    }

    // Seen skills are skill groups of the battle skill table, each kept once,
    // so the record never outgrows the design data.
    void NewSkills(ServiceCall& c) {
        const auto* skills = tables ? tables->FFHeroSkills() : nullptr;
        for (const std::int32_t id : c.request.skillnewrecrdrequset().skillid()) {
            const bool known = skills && std::any_of(skills->DataList().begin(), skills->DataList().end(),
                                                     [id](const auto* row) { return row->GroupId == id; });
            if (!known) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "没有这个技能");
        }
        ::Server::PlayerInfoDataResponse player = Player(c.userId);
        for (const std::int32_t id : c.request.skillnewrecrdrequset().skillid())
            if (std::find(player.skillnewrecord().begin(), player.skillnewrecord().end(), id) ==
                player.skillnewrecord().end())
                player.add_skillnewrecord(id);
        store.Save(c.userId, Records::kPlayer, player);
        Succeed(c.reply);
    }

    void AdCostItem(ServiceCall& c) {
        const std::int32_t book = ItemIdByFlag("CharteredBook");
        if (!book || !store.Spend(c.userId, book, 1))
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "道具不足");
        ReportBalances(store, c.reply, c.userId, {{book, 1}});
        Succeed(c.reply);
    }

    void GMPassElite(ServiceCall& c) {
        if (!developer) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "GM disabled");
        auto elite = store.Load(c.userId, Records::kEliteChapters);
        // Widened first: the largest chapter plus one does not fit the field.
        const auto n = static_cast<std::int32_t>(std::clamp<std::int64_t>(
            std::int64_t{c.request.gmpasselitechapterrequest().chapter()} + 1, 0, MaxChapter(2)));
        elite.set_passhighestchapter(n);
        store.Save(c.userId, Records::kEliteChapters, elite);
        *c.reply.mutable_elitechapterdataresponse() = elite;
        Succeed(c.reply);
    }

    void GMPass(ServiceCall& c) {
        auto chapters = store.Load(c.userId, Records::kChapters);
        chapters.set_passhighestchapter(static_cast<std::int32_t>(std::clamp<std::int64_t>(
            std::int64_t{c.request.passchapterrequest().chapter()} + 1, 0, MaxChapter(1))));
        store.Save(c.userId, Records::kChapters, chapters);
        *c.reply.mutable_chapterdataresponse() = chapters;
        Succeed(c.reply);
    }
};

ProgressionService::ProgressionService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                                       std::function<std::int64_t()> clock, bool developer)
    : impl_(std::make_shared<Impl>(Impl{store, std::move(tables), std::move(clock), developer})) {}

void ProgressionService::FillLogin(const Player& player, ::Server::ServerMessage& reply) {
    impl_->FillLogin(player.userId, player.createAt, reply);
}

std::vector<Route> ProgressionService::Routes() {
    namespace E = Oru::Endpoints;
    std::shared_ptr<Impl> i = impl_;
    return {
        {E::kChapterChallenge,
         [i](ServiceCall& c) { i->Challenge(c, 1, c.request.chapterchallengerequest().chapterid()); }},
        {E::kEliteChapterChallenge,
         [i](ServiceCall& c) {
             i->Challenge(c, 2, c.request.elitechapterchallengerequest().elitechapterid());
         }},
        {E::kBattleInfoSync, [i](ServiceCall& c) { i->Sync(c); }},
        {E::kChapterChallengeResult, [i](ServiceCall& c) { i->ChapterResult(c); }},
        {E::kEliteChapterChallengeResult, [i](ServiceCall& c) { i->EliteResult(c); }},
        {E::kChapterSweep, [i](ServiceCall& c) { i->Sweep(c); }},
        {E::kDoubleSweepReward, [i](ServiceCall& c) { i->DoubleSweep(c); }},
        {E::kBattleDoubleReward, [i](ServiceCall& c) { i->DoubleBattle(c); }},
        {E::kBattleShopRefresh, [i](ServiceCall& c) { i->ShopRefresh(c); }},
        {E::kSetDoubleSpeedBattle, [i](ServiceCall& c) { i->DoubleSpeed(c); }},
        {E::kGetChapterReward,
         [i](ServiceCall& c) {
             const auto& req = c.request.getchapterrewardrequest();
             if (req.rewardindex() < 0) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "奖励不可领取");
             i->ClaimChapterRewards(c, req.chapterid(), req.rewardindex());
         }},
        {E::kGetAllChapterReward, [i](ServiceCall& c) { i->ClaimChapterRewards(c, 0, -1); }},
        {E::kGetHangUpReward, [i](ServiceCall& c) { i->HangUp(c); }},
        {E::kGetQuickHangUpReward, [i](ServiceCall& c) { i->QuickHangUp(c); }},
        {E::kSyncPlayerEnergy, [i](ServiceCall& c) { i->SyncEnergy(c); }},
        {E::kUpdatePlayerData, [i](ServiceCall& c) { i->UpdatePlayer(c); }},
        {E::kRecordPlayerWatchADCount, [i](ServiceCall& c) { i->WatchAdCount(c); }},
        {E::kSkillNewRecrd, [i](ServiceCall& c) { i->NewSkills(c); }},
        {E::kWatchADCostItem, [i](ServiceCall& c) { i->AdCostItem(c); }},
        {E::kRecordEliteChapterAutoTouchData, [i](ServiceCall& c) { i->RecordAutoTouch(c); }},
        // A GM operation outside the GM paths: gated here the same way.
        {E::kGMPassEliteChapter, [i](ServiceCall& c) { i->GMPassElite(c); }},
        {E::kGMPassChapter, [i](ServiceCall& c) { i->GMPass(c); }},
    };
}

}  // namespace PlayServer::Services
