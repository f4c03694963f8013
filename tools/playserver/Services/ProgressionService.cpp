#include "tools/playserver/Services/ProgressionService.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>

#include "App/Config/ConfigContainer.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/BaseRules.h"

namespace PlayServer::Services {

namespace {

using Reply = ::Server::ServerMessage;
using Rewards = std::vector<std::pair<std::int32_t, std::int64_t>>;

void Log(const std::string& line) {
    std::fprintf(stderr, "playserver: %s\n", line.c_str());
}

// The server stamps the time on every reply as it leaves.
void Result(Reply& reply, ::Oru::ErrorCode code, const std::string& message = {}) {
    reply.mutable_result()->set_errcode(code);
    if (!message.empty()) reply.mutable_result()->set_errmsg(message);
}

// Sums the counts of one item id, keeping the first-seen order.
void Merge(Rewards& into, std::int32_t id, std::int64_t count) {
    if (count <= 0) return;
    for (auto& [i, c] : into)
        if (i == id) {
            c += count;
            return;
        }
    into.emplace_back(id, count);
}

}  // namespace

bool SameLocalDay(std::int64_t a, std::int64_t b) {
    const time_t ta = static_cast<time_t>(a), tb = static_cast<time_t>(b);
    tm la{}, lb{};
    localtime_r(&ta, &la);
    localtime_r(&tb, &lb);
    return la.tm_year == lb.tm_year && la.tm_yday == lb.tm_yday;
}

struct ProgressionService::Impl {
    PlayerStore& store;
    std::shared_ptr<const cfg::Tables> tables;
    std::function<std::int64_t()> clock;
    bool developer = false;
    std::mt19937 random{std::random_device{}()};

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
    // Drops for `minutes` battle minutes: each line once a minute, with its probability.
    void DrawDrops(const cfg::List<cfg::Chapter::ChapterSimpleReward>* drops, std::int64_t minutes,
                   Rewards& out) {
        if (drops == nullptr) return;
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (std::int64_t m = 0; m < minutes; ++m)
            for (const auto& d : *drops)
                if (d.Probability >= 1.0f || unit(random) < d.Probability) Merge(out, d.Item.Id, d.Item.Num);
    }

    // --- stored records ----------------------------------------------------

    template <class T>
    T Load(std::int64_t userId, const char* kind) {
        T msg;
        if (auto data = store.Record(userId, kind)) msg.ParseFromString(*data);
        return msg;
    }
    template <class T>
    void Save(std::int64_t userId, const char* kind, const T& msg) {
        store.SaveRecord(userId, kind, msg.SerializeAsString());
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

    std::string FlagOf(std::int32_t id) const {
        const auto* row = tables && tables->Item() ? tables->Item()->GetOrDefault(id) : nullptr;
        return row ? row->Flag : std::string();
    }
    void AddBalances(Reply& reply, std::int64_t userId, const Rewards& changed) {
        for (const auto& i : store.Items(userId))
            for (const auto& [id, count] : changed)
                if (id == i.id()) {
                    ::App::ItemInfoData* out = reply.mutable_updateitemdata()->add_items();
                    *out = i;
                    if (std::string flag = FlagOf(i.id()); !flag.empty()) out->set_flag(flag);
                    break;
                }
    }
    void AddReward(Reply& reply, const Rewards& rewards) {
        auto* common = reply.mutable_commonreward();
        for (const auto& [id, count] : rewards) {
            ::App::ItemInfoData* r = common->add_items();
            r->set_id(id);
            r->set_num(count);
        }
    }
    void AddEnergySync(Reply& reply, const ::Server::PlayerInfoDataResponse& player, std::int64_t balance) {
        auto* sync = reply.mutable_syncplayerenergyresponse();
        const std::int64_t now = clock();
        sync->set_synctime(balance >= EnergyLimit() ? now + RecoverSpan()
                                                    : player.energylasttime() + RecoverSpan());
        sync->set_isactive(true);
    }
    // Grants the rewards and lists them with the new balances.
    void Pay(Reply& reply, std::int64_t userId, const Rewards& rewards) {
        if (!rewards.empty()) store.Grant(userId, rewards);
        AddBalances(reply, userId, rewards);
        AddReward(reply, rewards);
    }

    // A reward that may be paid once more (a sweep's, a battle result's):
    // `<kind>` holds its chapter and whether it was doubled, `<kind>Reward` the items.
    void OfferDouble(std::int64_t userId, const std::string& kind, std::int32_t chapter,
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
        Save(userId, kind.c_str(), state);
        Save(userId, (kind + "Reward").c_str(), items);
    }
    // Pays the offered reward again and closes the offer; false when there is
    // none open (for `chapter`, when one is given).
    bool PayDouble(ServiceCall& c, const std::string& kind, std::optional<std::int32_t> chapter) {
        auto state = Load<::Server::GetChapterRewardResponse>(c.userId, kind.c_str());
        if (state.chapterrewardstatedata().empty() || state.chapterrewardstatedata(0).rewardstate() != 0 ||
            (chapter && state.chapterrewardstatedata(0).chapterid() != *chapter))
            return false;
        Rewards rewards;
        const auto offered = Load<::Server::CommonReward>(c.userId, (kind + "Reward").c_str());
        for (const auto& i : offered.items()) Merge(rewards, i.id(), i.num());
        store.Atomically([&] {
            state.mutable_chapterrewardstatedata(0)->set_rewardstate(1);
            Save(c.userId, kind.c_str(), state);
            if (!rewards.empty()) store.Grant(c.userId, rewards);
        });
        AddBalances(c.reply, c.userId, rewards);
        AddReward(c.reply, rewards);
        return true;
    }

    // --- the player record and the new day ----------------------------------

    ::Server::PlayerInfoDataResponse Player(std::int64_t userId) {
        return Load<::Server::PlayerInfoDataResponse>(userId, "player");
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
        std::optional<std::string> stored = store.Record(userId, "player");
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
            Save(userId, "player", player);
        });
        *reply.mutable_playerinfodataresponse() = player;
        *reply.mutable_chapterdataresponse() = Load<::Server::ChapterDataResponse>(userId, "chapter");
        *reply.mutable_elitechapterdataresponse() = Load<::Server::EliteChapterDataResponse>(userId, "elite");
        // Present even when empty: the client makes its empty auto-play slots from it.
        reply.mutable_elitechapterdataresponse()->mutable_autotouchdata();
        *reply.mutable_combatdataresponse() = Load<::Server::CombatDataResponse>(userId, "combat");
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
        if (!tables) return Result(c.reply, ::Oru::ErrorCode_Fail, "no design data");
        const std::int32_t passed =
            kind == 1 ? Load<::Server::ChapterDataResponse>(c.userId, "chapter").passhighestchapter()
                      : Load<::Server::EliteChapterDataResponse>(c.userId, "elite").passhighestchapter();
        bool unlocked = chapter >= 1 && chapter <= passed + 1 && ChallengeTime(kind, chapter) > 0;
        if (unlocked && kind == 2) {
            const auto* elite = tables->EliteChapter()->GetOrDefault(chapter);
            unlocked = Load<::Server::ChapterDataResponse>(c.userId, "chapter").passhighestchapter() >=
                       elite->UnlockChapterid;
        }
        if (!unlocked) return Result(c.reply, ::Oru::ErrorCode_Fail, "章节未解锁");
        const cfg::VerticalDefine* v = Vertical();
        const std::int64_t cost = v ? (kind == 1 ? v->ChanllengeTiLiCost : v->EliteChapterChallengeCost) : 0;
        const std::int32_t energy = ItemIdByFlag("Energy");
        bool paid = false;
        ::Server::PlayerInfoDataResponse player = Player(c.userId);
        std::int64_t balance = 0;
        store.Atomically([&] {
            Regenerate(c.userId, player);
            paid = store.Spend(c.userId, energy, cost).has_value();
            if (!paid) return;
            balance = Regenerate(c.userId, player);
            Save(c.userId, "player", player);
            // A quick battle starts its clock at the minutes its best time skips.
            std::int32_t offset = 0;
            if (kind == 1) {
                auto chapters = Load<::Server::ChapterDataResponse>(c.userId, "chapter");
                const std::int32_t best =
                    std::min<std::int32_t>(Info(chapters, chapter)->processstate(),
                                           static_cast<std::int32_t>(ChallengeTime(1, chapter)));
                offset = std::max(0, best / 60 - 2) * 60;
            }
            store.SaveOpenBattle(c.userId, OpenBattle{kind, chapter, now, 0, offset});
            Save(c.userId, "battleDrops", ::Server::CommonReward());
            store.SaveRecord(c.userId, "battleShop", "");
            Save(c.userId, "battleResult", ::Server::GetChapterRewardResponse());
        });
        if (!paid) return Result(c.reply, ::Oru::ErrorCode_Fail, "体力不足");
        AddBalances(c.reply, c.userId, {{energy, 1}});
        AddEnergySync(c.reply, player, balance);
        if (kind == 1)
            c.reply.mutable_chapterchallengeresponse()->set_chapterid(chapter);
        else
            c.reply.mutable_elitechapterchallengeresponse()->set_elitechapterid(chapter);
        Result(c.reply, ::Oru::ErrorCode_Success);
    }

    // The claimed battle seconds, bounded by what the wall clock allows at
    // the speed the player may run battles at.
    std::int32_t Bounded(std::int64_t userId, const OpenBattle& b, std::int32_t claimed) {
        const std::int64_t speed = Load<::Server::GetCardDataResponse>(userId, "card").ishavepermanentcard()
                                       ? kBattleSpeedAllowance
                                       : 1;
        const std::int64_t allowed = (clock() - b.startedAt) * speed + b.offsetSeconds;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(claimed, 0, allowed));
    }

    void Sync(ServiceCall& c) {
        const ::Client::BattleInfoSyncRequest& req = c.request.battleinfosyncrequest();
        std::optional<OpenBattle> b = store.FindOpenBattle(c.userId);
        if (!b || b->kind != req.chaptertype())
            return Result(c.reply, ::Oru::ErrorCode_Fail, "没有进行中的战斗");
        const std::int32_t seconds = Bounded(c.userId, *b, req.processstate());
        Rewards drops;
        DrawDrops(Drops(b->kind, b->chapterId), seconds / 60 - b->syncedSeconds / 60, drops);
        store.Atomically([&] {
            if (!drops.empty()) store.Grant(c.userId, drops);
            b->syncedSeconds = std::max(b->syncedSeconds, seconds);
            store.SaveOpenBattle(c.userId, *b);
            auto paid = Load<::Server::CommonReward>(c.userId, "battleDrops");
            for (const auto& [id, count] : drops) {
                auto* i = paid.add_items();
                i->set_id(id);
                i->set_num(count);
            }
            Save(c.userId, "battleDrops", paid);
        });
        AddBalances(c.reply, c.userId, drops);
        auto* out = c.reply.mutable_battleinfosyncresponse();
        for (const auto& [id, count] : drops) {
            ::Oru::RewardsInfo* r = out->add_rewards();
            r->set_itemid(id);
            r->set_itemcount(count);
        }
        Result(c.reply, ::Oru::ErrorCode_Success);
    }

    // Closes the admitted battle of this kind and chapter: `rewards` gets its
    // last drops, to be granted, and `listed` every drop of the battle.
    bool CloseBattle(ServiceCall& c, int kind, std::int32_t chapter, std::int32_t claimed, bool claimsWin,
                     std::int32_t& seconds, bool& won, Rewards& rewards, Rewards& listed) {
        std::optional<OpenBattle> b = store.FindOpenBattle(c.userId);
        if (!b || b->kind != kind || b->chapterId != chapter) return false;
        seconds = Bounded(c.userId, *b, claimed);
        // A win needs the chapter's clock to have run out.
        won = claimsWin && static_cast<float>(seconds) >= ChallengeTime(kind, chapter);
        DrawDrops(Drops(kind, chapter), (seconds + 59) / 60 - b->syncedSeconds / 60, rewards);
        const auto paid = Load<::Server::CommonReward>(c.userId, "battleDrops");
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
        ::Server::ChapterDataResponse chapters = Load<::Server::ChapterDataResponse>(c.userId, "chapter");
        ::App::ChapterInfoData* info = nullptr;
        store.Atomically([&] {
            closed = CloseBattle(c, 1, req.chapterid(), req.processstate(), req.issuc(), seconds, won,
                                 rewards, listed);
            if (!closed) return;
            info = Info(chapters, req.chapterid());
            info->set_processstate(std::max(info->processstate(), seconds));
            if (won && req.chapterid() == chapters.passhighestchapter() + 1 &&
                req.chapterid() <= MaxChapter(1))
                chapters.set_passhighestchapter(req.chapterid());
            Save(c.userId, "chapter", chapters);
            if (!rewards.empty()) store.Grant(c.userId, rewards);
            OfferDouble(c.userId, "battleResult", req.chapterid(), listed);
        });
        if (!closed) return Result(c.reply, ::Oru::ErrorCode_Fail, "没有进行中的章节战斗");
        AddBalances(c.reply, c.userId, rewards);
        AddReward(c.reply, listed);
        auto* out = c.reply.mutable_chapterchallengeresultresponse();
        out->set_chapterid(req.chapterid());
        out->set_processstate(info->processstate());
        out->set_passhighestchapter(chapters.passhighestchapter());
        out->set_receivedstate(info->rewardreceivestate());
        Result(c.reply, ::Oru::ErrorCode_Success);
    }

    void EliteResult(ServiceCall& c) {
        const ::Client::EliteChapterChallengeResultRequest& req =
            c.request.elitechapterchallengeresultrequest();
        std::int32_t seconds = 0;
        bool won = false, closed = false;
        Rewards rewards, listed;
        auto elite = Load<::Server::EliteChapterDataResponse>(c.userId, "elite");
        store.Atomically([&] {
            closed = CloseBattle(c, 2, req.elitechapterid(), req.processstate(), req.issuc(), seconds, won,
                                 rewards, listed);
            if (!closed) return;
            if (won && req.elitechapterid() == elite.passhighestchapter() + 1)
                elite.set_passhighestchapter(req.elitechapterid());
            Save(c.userId, "elite", elite);
            if (!rewards.empty()) store.Grant(c.userId, rewards);
            OfferDouble(c.userId, "battleResult", req.elitechapterid(), listed);
        });
        if (!closed) return Result(c.reply, ::Oru::ErrorCode_Fail, "没有进行中的精英战斗");
        AddBalances(c.reply, c.userId, rewards);
        AddReward(c.reply, listed);
        auto* out = c.reply.mutable_elitechapterchallengeresultresponse();
        out->set_chapterid(req.elitechapterid());
        out->set_passhighestchapter(elite.passhighestchapter());
        Result(c.reply, ::Oru::ErrorCode_Success);
    }

    // Claims the given entries (all reachable ones when index < 0).
    void ClaimChapterRewards(ServiceCall& c, std::int32_t chapterId, std::int32_t index) {
        if (!tables || !tables->ChapterReward())
            return Result(c.reply, ::Oru::ErrorCode_Fail, "no design data");
        auto chapters = Load<::Server::ChapterDataResponse>(c.userId, "chapter");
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
            return Result(c.reply, ::Oru::ErrorCode_TimesLimit,
                          index >= 0 ? "奖励不可领取" : "没有章节奖励可以领取");
        store.Atomically([&] {
            Save(c.userId, "chapter", chapters);
            if (!rewards.empty()) store.Grant(c.userId, rewards);
        });
        AddBalances(c.reply, c.userId, rewards);
        AddReward(c.reply, rewards);
        auto* out = c.reply.mutable_getchapterrewardresponse();
        for (const auto* info : changed) {
            auto* s = out->add_chapterrewardstatedata();
            s->set_chapterid(info->chapterid());
            s->set_rewardstate(info->rewardreceivestate());
        }
        Result(c.reply, ::Oru::ErrorCode_Success);
    }

    // Idle rewards of the highest passed chapter for `minutes` minutes.
    Rewards IdleRewards(std::int64_t userId, std::int64_t minutes) const {
        Rewards out;
        const std::int32_t chapter = std::max(1, const_cast<Impl*>(this)
                                                     ->Load<::Server::ChapterDataResponse>(userId, "chapter")
                                                     .passhighestchapter());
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

    void HangUp(ServiceCall& c) {
        const std::int64_t now = clock();
        ::Server::PlayerInfoDataResponse player = Player(c.userId);
        const std::int64_t limit = Privilege() ? std::int64_t{Privilege()->HangUpTimeLimit} * 60 : 0;
        const std::int64_t minutes = std::min((now - player.hangupstarttime()) / 60, limit);
        if (now - player.hangupstarttime() < 60)
            return Result(c.reply, ::Oru::ErrorCode_Fail, "挂机时间过短！");
        const Rewards rewards = IdleRewards(c.userId, minutes);
        store.Atomically([&] {
            player.set_hangupstarttime(now);
            Save(c.userId, "player", player);
            if (!rewards.empty()) store.Grant(c.userId, rewards);
        });
        AddBalances(c.reply, c.userId, rewards);
        AddReward(c.reply, rewards);
        // The idle screen lists the claim and hands it to the reward popup when it closes.
        c.reply.mutable_commonreward()->set_ishide(true);
        c.reply.mutable_gethanguprewardresponse()->set_hangupstarttime(now);
        Result(c.reply, ::Oru::ErrorCode_Success);
    }

    void QuickHangUp(ServiceCall& c) {
        ::Server::PlayerInfoDataResponse player = Player(c.userId);
        NewDay(player);
        const std::int32_t max = Privilege() ? Privilege()->HangUpGainCount : 0;
        if (player.quickhanguprewardusedcount() >= max)
            return Result(c.reply, ::Oru::ErrorCode_TimesLimit, "本日快速挂机次数已用完！");
        const Rewards rewards = IdleRewards(c.userId, kQuickHangUpMinutes);
        store.Atomically([&] {
            player.set_quickhanguprewardusedcount(player.quickhanguprewardusedcount() + 1);
            Save(c.userId, "player", player);
            if (!rewards.empty()) store.Grant(c.userId, rewards);
        });
        AddBalances(c.reply, c.userId, rewards);
        AddReward(c.reply, rewards);
        c.reply.mutable_getquickhanguprewardresponse()->set_quickhanguprewardusedcount(
            player.quickhanguprewardusedcount());
        Result(c.reply, ::Oru::ErrorCode_Success);
    }

    void Sweep(ServiceCall& c) {
        const std::int32_t chapter = c.request.chaptersweeprequest().chapterid();
        if (chapter < 1 ||
            chapter > Load<::Server::ChapterDataResponse>(c.userId, "chapter").passhighestchapter())
            return Result(c.reply, ::Oru::ErrorCode_Fail, "章节未通关，不能扫荡");
        const cfg::VerticalDefine* v = Vertical();
        const std::int32_t energy = ItemIdByFlag("Energy");
        Rewards rewards;
        DrawDrops(Drops(1, chapter), static_cast<std::int64_t>(ChallengeTime(1, chapter)) / 60, rewards);
        bool paid = false;
        ::Server::PlayerInfoDataResponse player = Player(c.userId);
        std::int64_t balance = 0;
        store.Atomically([&] {
            Regenerate(c.userId, player);
            paid = store.Spend(c.userId, energy, v ? v->ChanllengeTiLiCost : 0).has_value();
            if (!paid) return;
            balance = Regenerate(c.userId, player);
            Save(c.userId, "player", player);
            if (!rewards.empty()) store.Grant(c.userId, rewards);
            // The one sweep whose reward may be doubled.
            OfferDouble(c.userId, "sweep", chapter, rewards);
        });
        if (!paid) return Result(c.reply, ::Oru::ErrorCode_Fail, "体力不足");
        Rewards changed = rewards;
        Merge(changed, energy, 1);
        AddBalances(c.reply, c.userId, changed);
        AddReward(c.reply, rewards);
        AddEnergySync(c.reply, player, balance);
        Result(c.reply, ::Oru::ErrorCode_Success);
    }

    void DoubleSweep(ServiceCall& c) {
        if (!PayDouble(c, "sweep", c.request.doublesweeprewardrequest().chapterid()))
            return Result(c.reply, ::Oru::ErrorCode_TimesLimit, "没有可翻倍的扫荡奖励");
        Result(c.reply, ::Oru::ErrorCode_Success);
    }

    // The result screen's doubled reward: the last result's drops, once.
    void DoubleBattle(ServiceCall& c) {
        if (!PayDouble(c, "battleResult", std::nullopt))
            return Result(c.reply, ::Oru::ErrorCode_TimesLimit, "没有可翻倍的战斗奖励");
        Result(c.reply, ::Oru::ErrorCode_Success);
    }

    // Paid rolls of the running battle's two shops as the pairs (cheats,
    // skills) they may be: a request names only its price, and both shops
    // may ask the same one.
    using ShopRolls = std::vector<std::pair<int, int>>;
    ShopRolls LoadShopRolls(std::int64_t userId) {
        ShopRolls rolls;
        if (auto text = store.Record(userId, "battleShop")) {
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
        store.SaveRecord(userId, "battleShop", text);
    }

    void ShopRefresh(ServiceCall& c) {
        const ::Client::BattleShopRefreshRequest& req = c.request.battleshoprefreshrequest();
        if (!store.FindOpenBattle(c.userId))
            return Result(c.reply, ::Oru::ErrorCode_Fail, "没有进行中的战斗");
        const cfg::VerticalDefine* v = Vertical();
        if (v == nullptr) return Result(c.reply, ::Oru::ErrorCode_Fail, "no design data");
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
        if (next.empty()) return Result(c.reply, ::Oru::ErrorCode_Fail, "刷新价格不符");
        bool paid = false;
        store.Atomically([&] {
            paid = store.Spend(c.userId, req.itemid(), req.num()).has_value();
            if (paid) SaveShopRolls(c.userId, next);
        });
        if (!paid) return Result(c.reply, ::Oru::ErrorCode_LackItems, "道具不足");
        AddBalances(c.reply, c.userId, {{req.itemid(), 1}});
        c.reply.mutable_battleshoprefreshresponse();
        Result(c.reply, ::Oru::ErrorCode_Success);
    }

    // Double speed is the permanent card's: turning it on needs the card,
    // turning it off never does.
    void DoubleSpeed(ServiceCall& c) {
        const bool on = c.request.setdoublespeedbattlerequest().isdoublespeedbattle();
        if (on && !Load<::Server::GetCardDataResponse>(c.userId, "card").ishavepermanentcard())
            return Result(c.reply, ::Oru::ErrorCode_Fail, "激活永久卡解锁2倍战斗加速！");
        auto combat = Load<::Server::CombatDataResponse>(c.userId, "combat");
        combat.set_isdoublespeedbattle(on);
        Save(c.userId, "combat", combat);
        Result(c.reply, ::Oru::ErrorCode_Success);
    }

    void SyncEnergy(ServiceCall& c) {
        ::Server::PlayerInfoDataResponse player = Player(c.userId);
        std::int64_t balance = 0;
        store.Atomically([&] {
            balance = Regenerate(c.userId, player);
            Save(c.userId, "player", player);
        });
        AddBalances(c.reply, c.userId, {{ItemIdByFlag("Energy"), 1}});
        AddEnergySync(c.reply, player, balance);
        Result(c.reply, ::Oru::ErrorCode_Success);
    }

    void UpdatePlayer(ServiceCall& c) {
        ::Server::PlayerInfoDataResponse player = Player(c.userId);
        NewDay(player);
        Save(c.userId, "player", player);
        auto* out = c.reply.mutable_updateplayerinfodataresponse();
        out->set_dayfirstlogintime(player.dayfirstlogintime());
        out->set_logincount(player.logincount());
        out->set_quickhanguprewardusedcount(player.quickhanguprewardusedcount());
        Result(c.reply, ::Oru::ErrorCode_Success);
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
            return Result(c.reply, ::Oru::ErrorCode_Fail, "设置无效");
        auto elite = Load<::Server::EliteChapterDataResponse>(c.userId, "elite");
        *elite.mutable_autotouchdata() = data;
        Save(c.userId, "elite", elite);
        *c.reply.mutable_recordelitechapterautotouchdataresponse()->mutable_autotouchdata() = data;
        Result(c.reply, ::Oru::ErrorCode_Success);
    }

    void WatchAdCount(ServiceCall& c) {
        ::Server::PlayerInfoDataResponse player = Player(c.userId);
        player.set_watchadcount(player.watchadcount() + 1);
        Save(c.userId, "player", player);
        c.reply.mutable_recordwatchadresponse()->set_watchadcount(player.watchadcount());
        Result(c.reply, ::Oru::ErrorCode_Success);
    }

    // Seen skills are skill groups of the battle skill table, each kept once,
    // so the record never outgrows the design data.
    void NewSkills(ServiceCall& c) {
        const auto* skills = tables ? tables->FFHeroSkills() : nullptr;
        for (const std::int32_t id : c.request.skillnewrecrdrequset().skillid()) {
            const bool known = skills && std::any_of(skills->DataList().begin(), skills->DataList().end(),
                                                     [id](const auto* row) { return row->GroupId == id; });
            if (!known) return Result(c.reply, ::Oru::ErrorCode_Fail, "没有这个技能");
        }
        ::Server::PlayerInfoDataResponse player = Player(c.userId);
        for (const std::int32_t id : c.request.skillnewrecrdrequset().skillid())
            if (std::find(player.skillnewrecord().begin(), player.skillnewrecord().end(), id) ==
                player.skillnewrecord().end())
                player.add_skillnewrecord(id);
        Save(c.userId, "player", player);
        Result(c.reply, ::Oru::ErrorCode_Success);
    }

    void AdCostItem(ServiceCall& c) {
        const std::int32_t book = ItemIdByFlag("CharteredBook");
        if (!book || !store.Spend(c.userId, book, 1))
            return Result(c.reply, ::Oru::ErrorCode_Fail, "道具不足");
        AddBalances(c.reply, c.userId, {{book, 1}});
        Result(c.reply, ::Oru::ErrorCode_Success);
    }

    void GMPassElite(ServiceCall& c) {
        if (!developer) return Result(c.reply, ::Oru::ErrorCode_Fail, "GM disabled");
        auto elite = Load<::Server::EliteChapterDataResponse>(c.userId, "elite");
        // Widened first: the largest chapter plus one does not fit the field.
        const auto n = static_cast<std::int32_t>(std::clamp<std::int64_t>(
            std::int64_t{c.request.gmpasselitechapterrequest().chapter()} + 1, 0, MaxChapter(2)));
        elite.set_passhighestchapter(n);
        Save(c.userId, "elite", elite);
        *c.reply.mutable_elitechapterdataresponse() = elite;
        Result(c.reply, ::Oru::ErrorCode_Success);
    }

    void GMPass(ServiceCall& c) {
        auto chapters = Load<::Server::ChapterDataResponse>(c.userId, "chapter");
        chapters.set_passhighestchapter(static_cast<std::int32_t>(std::clamp<std::int64_t>(
            std::int64_t{c.request.passchapterrequest().chapter()} + 1, 0, MaxChapter(1))));
        Save(c.userId, "chapter", chapters);
        *c.reply.mutable_chapterdataresponse() = chapters;
        Result(c.reply, ::Oru::ErrorCode_Success);
    }
};

ProgressionService::ProgressionService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                                       std::function<std::int64_t()> clock, bool developer)
    : impl_(std::make_shared<Impl>(Impl{store, std::move(tables), std::move(clock), developer})) {}

void ProgressionService::SetItemFlags(google::protobuf::RepeatedPtrField<::App::ItemInfoData>& items) const {
    for (::App::ItemInfoData& item : items)
        if (std::string flag = impl_->FlagOf(item.id()); !flag.empty()) item.set_flag(flag);
}

void ProgressionService::FillLogin(std::int64_t userId, std::int64_t createAt,
                                   ::Server::ServerMessage& reply) {
    impl_->FillLogin(userId, createAt, reply);
}

std::map<std::string, ServiceHandler> ProgressionService::Routes() {
    std::shared_ptr<Impl> i = impl_;
    return {
        {"api/v1/ComBat/ChapterChallenge",
         [i](ServiceCall& c) { i->Challenge(c, 1, c.request.chapterchallengerequest().chapterid()); }},
        {"api/v1/ComBat/EliteChapterChallenge",
         [i](ServiceCall& c) {
             i->Challenge(c, 2, c.request.elitechapterchallengerequest().elitechapterid());
         }},
        {"api/v1/ComBat/BattleInfoSync", [i](ServiceCall& c) { i->Sync(c); }},
        {"api/v1/ComBat/ChapterChallengeResult", [i](ServiceCall& c) { i->ChapterResult(c); }},
        {"api/v1/ComBat/EliteChapterChallengeResult", [i](ServiceCall& c) { i->EliteResult(c); }},
        {"api/v1/ComBat/ChapterSweep", [i](ServiceCall& c) { i->Sweep(c); }},
        {"api/v1/ComBat/DoubleSweepReward", [i](ServiceCall& c) { i->DoubleSweep(c); }},
        {"api/v1/ComBat/BattleDoubleReward", [i](ServiceCall& c) { i->DoubleBattle(c); }},
        {"api/v1/ComBat/BattleShopRefresh", [i](ServiceCall& c) { i->ShopRefresh(c); }},
        {"api/v1/ComBat/SetDoubleSpeedBattle", [i](ServiceCall& c) { i->DoubleSpeed(c); }},
        {"api/v1/chapter/GetChapterReward",
         [i](ServiceCall& c) {
             const auto& req = c.request.getchapterrewardrequest();
             if (req.rewardindex() < 0) return Result(c.reply, ::Oru::ErrorCode_Fail, "奖励不可领取");
             i->ClaimChapterRewards(c, req.chapterid(), req.rewardindex());
         }},
        {"api/v1/chapter/GetAllChapterReward", [i](ServiceCall& c) { i->ClaimChapterRewards(c, 0, -1); }},
        {"api/v1/chapter/GetHangUpReward", [i](ServiceCall& c) { i->HangUp(c); }},
        {"api/v1/chapter/GetQuickHangUpReward", [i](ServiceCall& c) { i->QuickHangUp(c); }},
        {"api/v1/player/SyncPlayerEnergy", [i](ServiceCall& c) { i->SyncEnergy(c); }},
        {"api/v1/player/UpdatePlayerData", [i](ServiceCall& c) { i->UpdatePlayer(c); }},
        {"api/v1/player/RecordPlayerWatchADCount", [i](ServiceCall& c) { i->WatchAdCount(c); }},
        {"api/v1/player/SkillNewRecrd", [i](ServiceCall& c) { i->NewSkills(c); }},
        {"api/v1/player/WatchADCostItem", [i](ServiceCall& c) { i->AdCostItem(c); }},
        {"api/v1/EliteChapter/RecordEliteChapterAutoTouchData",
         [i](ServiceCall& c) { i->RecordAutoTouch(c); }},
        // A GM operation outside the GM paths: gated here the same way.
        {"api/v1/EliteChapter/PassChapter", [i](ServiceCall& c) { i->GMPassElite(c); }},
        {"api/v1/GM/PassChapter", [i](ServiceCall& c) { i->GMPass(c); }},
    };
}

std::shared_ptr<const cfg::Tables> LoadDesignData(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log("no design data at " + file + ": the game services refuse");
        return nullptr;
    }
    auto bytes =
        std::make_shared<cfg::Bytes>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    try {
        const cfg::BlockMap blocks = cfg::ParseContainer(bytes);
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load([&](const std::string& name) {
            const auto it = blocks.find(name);
            if (it == blocks.end()) throw std::runtime_error("no block " + name);
            return it->second.Buffer();
        });
        return tables;
    } catch (const std::exception& e) {
        Log("design data at " + file + " cannot be read: " + e.what());
        return nullptr;
    }
}

}  // namespace PlayServer::Services
