/*
 * Runs a battle from the paid entry to its rewards, with handlers that check a request against
 * stored records, change the store and fill the reply. Challenge stores the user's open battle,
 * Sync may pay whole minutes of it while it runs, and ChapterResult or EliteResult ends it through
 * CloseBattle, which pays the rest. The battle's syncedSeconds and the kBattleDrops record carry
 * what has been paid from one request to the next. Writes that belong together share one
 * Atomically or KeepIf block, and the success reply is filled after it. Chapter reward claims,
 * in-battle shop refreshes, battle settings and GM chapter jumps work on the same stored records.
 */
#include "tools/playserver/Services/ProgressionServiceImpl.h"

#include <cstdio>

namespace PlayServer::Services {

// Opens a battle of kind 1 (chapter) or 2 (elite chapter) against an energy cost. The per-battle
// records are reset in the same block that takes the energy, so a refused entry leaves an earlier
// battle and its records as they were.
void ProgressionService::Impl::Challenge(ServiceCall& c, int kind, std::int32_t chapter) {
    const std::int64_t now = clock();
    if (!tables) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no design data");
    const std::int32_t passed = kind == 1
                                    ? store.Load(c.userId, Records::kChapters).passhighestchapter()
                                    : store.Load(c.userId, Records::kEliteChapters).passhighestchapter();
    // Only the next unpassed chapter or an earlier one can be entered: with 4 passed, 5 is open
    // and 6 is not. A chapter without a positive challenge time is refused too.
    bool unlocked = chapter >= 1 && chapter <= passed + 1 && ChallengeTime(kind, chapter) > 0;
    // An elite chapter also depends on progress in the normal chapters, so both highest chapters
    // go into the lock rule.
    if (unlocked && kind == 2)
        unlocked =
            cfg::Rules::EliteChallengeLock(*tables->EliteChapter(), chapter,
                                           store.Load(c.userId, Records::kChapters).passhighestchapter(),
                                           passed) == cfg::Rules::EliteLock::Open;
    if (!unlocked) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "章节未解锁");
    const cfg::Vertical* v = Vertical();
    const std::int64_t cost = v ? (kind == 1 ? v->ChanllengeTiLiCost() : v->EliteChapterChallengeCost()) : 0;
    const std::int32_t energy = ItemIdByFlag("Energy");
    ::Server::PlayerInfoDataResponse player = Player(c.userId);
    std::int64_t balance = 0;
    // The energy grown back is kept only with its time, so a refusal keeps neither.
    const bool paid = store.KeepIf([&] {
        // Energy grown since the last request is credited before Spend, so that it can count
        // towards the cost. The second call, after Spend, gives the balance that AddEnergySync
        // sends.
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
            // Whole minutes of the best time less two, never below zero: a best of 610 seconds
            // gives 10 - 2 = 8 minutes, so 480; a best of 170 gives 0. Bounded later adds this to
            // the time the battle may claim.
            offset = std::max(0, best / 60 - 2) * 60;
        }
        // The zero is syncedSeconds: nothing of this battle has been paid yet. The three saves
        // below clear the drops list, the shop rolls and the double offer of the battle before,
        // which would otherwise carry over into this one.
        store.SaveOpenBattle(c.userId, OpenBattle{kind, chapter, now, 0, offset});
        store.Save(c.userId, Records::kBattleDrops, ::Server::CommonReward());
        store.Save(c.userId, Records::kBattleShop, std::string());
        store.Save(c.userId, Records::kBattleResultOffer, ::Server::GetChapterRewardResponse());
        return true;
    });
    if (!paid) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "体力不足");
    ReportBalances(store, c.reply, c.userId, {{energy, 1}});
    AddEnergySync(c.reply, c.userId, player, balance);
    if (kind == 1)
        c.reply.mutable_chapterchallengeresponse()->set_chapterid(chapter);
    else
        c.reply.mutable_elitechapterchallengeresponse()->set_elitechapterid(chapter);
    c.Raise(kind == 1 ? Deed::ChapterChallenged : Deed::EliteChapterChallenged);
    Succeed(c.reply);
}

// Limits the battle time a client claims to what the server's clock permits. With 100 seconds
// since the start, a speed allowance of 2 and an offset of 60, at most 260 is accepted: a claim of
// 400 becomes 260 and a claim of 200 stays. The clamp runs in 64 bits, and its result is no larger
// than the claim when that is positive, so the cast back loses nothing.
std::int32_t ProgressionService::Impl::Bounded(std::int64_t userId, const OpenBattle& b,
                                               std::int32_t claimed) {
    const std::int64_t allowed =
        (clock() - b.startedAt) * BattleSpeedAllowance(store, userId) + b.offsetSeconds;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(claimed, 0, allowed));
}

// Pays the whole minutes played since the last sync while the battle goes on. The kind must match
// the open battle; the chapter is taken from the stored battle, not from the request.
void ProgressionService::Impl::Sync(ServiceCall& c) {
    const ::Client::BattleInfoSyncRequest& req = c.request.battleinfosyncrequest();
    std::optional<OpenBattle> b = store.FindOpenBattle(c.userId);
    if (!b || b->kind != req.chaptertype()) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "没有进行中的战斗");
    const std::int32_t seconds = Bounded(c.userId, *b, req.processstate());
    Rewards drops;
    Armoury armoury(store, tables, c.userId);
    // Each time is cut to whole minutes before subtracting, so parts of a minute are neither lost
    // nor paid twice. From 50 to 130 seconds pays 2 - 0 = 2 minutes; a next sync at 170 pays 2 - 2
    // = 0.
    DrawDrops(armoury, Drops(b->kind, b->chapterId), seconds / 60 - b->syncedSeconds / 60, drops);
    DrawBattle(armoury, *b, seconds / 60 - b->syncedSeconds / 60);
    store.Atomically([&] {
        if (!drops.empty()) store.Grant(c.userId, drops);
        armoury.Save();
        // The paid mark must be stored with the grant: without it the next sync would pay the same
        // minutes again. It never moves back, even when a later request claims less time.
        b->syncedSeconds = std::max(b->syncedSeconds, seconds);
        store.SaveOpenBattle(c.userId, *b);
        // Adds these drops to the battle's running list, which CloseBattle reads to show the whole
        // battle's reward. An id may stand there several times; it is merged on reading.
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

// Ends the open battle if kind and chapter match, and returns false with the outputs untouched if
// not. `rewards` receives what is still to be granted and `listed` the whole battle's drops, those
// paid by Sync included. It grants nothing and does not save the armoury: the caller does both,
// inside the same Atomically block.
bool ProgressionService::Impl::CloseBattle(ServiceCall& c, int kind, std::int32_t chapter,
                                           std::int32_t claimed, bool claimsWin, std::int32_t& seconds,
                                           bool& won, Rewards& rewards, Rewards& listed, Armoury& armoury) {
    std::optional<OpenBattle> b = store.FindOpenBattle(c.userId);
    if (!b || b->kind != kind || b->chapterId != chapter) return false;
    seconds = Bounded(c.userId, *b, claimed);
    // A win needs the chapter's clock to have run out.
    won = claimsWin && static_cast<float>(seconds) >= ChallengeTime(kind, chapter);
    // Here the end is rounded up, so the minute just begun is paid as well. With 70 seconds synced
    // and an end at 130, (130 + 59) / 60 = 3 less 70 / 60 = 1 pays 2 minutes.
    DrawDrops(armoury, Drops(kind, chapter), (seconds + 59) / 60 - b->syncedSeconds / 60, rewards);
    DrawBattle(armoury, *b, (seconds + 59) / 60 - b->syncedSeconds / 60);
    const auto paid = store.Load(c.userId, Records::kBattleDrops);
    for (const auto& i : paid.items()) Merge(listed, i.id(), i.num());
    for (const auto& [id, count] : rewards) Merge(listed, id, count);
    // Once closed, a repeated result request finds no battle and is refused, so the last minutes
    // are paid once.
    store.CloseBattle(c.userId);
    return true;
}

// Settles a chapter battle, won or lost. A loss still pays its drops and can raise the best time;
// only a win can move the highest passed chapter.
void ProgressionService::Impl::ChapterResult(ServiceCall& c) {
    const ::Client::ChapterChallengeResultRequest& req = c.request.chapterchallengeresultrequest();
    std::int32_t seconds = 0;
    bool won = false, closed = false;
    Rewards rewards, listed;
    ::Server::ChapterDataResponse chapters = store.Load(c.userId, Records::kChapters);
    ::App::ChapterInfoData* info = nullptr;
    Armoury armoury(store, tables, c.userId);
    store.Atomically([&] {
        closed = CloseBattle(c, 1, req.chapterid(), req.processstate(), req.issuc(), seconds, won, rewards,
                             listed, armoury);
        if (!closed) return;
        armoury.Save();
        // `info` points into `chapters`, so changes through it are saved with that message. It
        // stays null when no battle was closed, which is why the refusal below must come before
        // its use in the reply.
        info = Info(chapters, req.chapterid());
        info->set_processstate(std::max(info->processstate(), seconds));
        // Progress moves one chapter at a time: with 4 passed, a win in 5 sets 5, while a repeated
        // win in 3 changes nothing.
        if (won && req.chapterid() == chapters.passhighestchapter() + 1 && req.chapterid() <= MaxChapter(1))
            chapters.set_passhighestchapter(req.chapterid());
        store.Save(c.userId, Records::kChapters, chapters);
        if (!rewards.empty()) store.Grant(c.userId, rewards);
        // The offer takes `listed`, not `rewards`, so that doubling covers the minutes already
        // paid by Sync too.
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
    // Raised after a loss as well: the value is the highest chapter passed so far, not the chapter
    // just fought.
    c.Raise(Deed::ChapterPassed, chapters.passhighestchapter());
    Succeed(c.reply);
}

// The elite counterpart of ChapterResult. It stores no best time, so a loss changes only the
// rewards, the double offer and the open battle.
void ProgressionService::Impl::EliteResult(ServiceCall& c) {
    const ::Client::EliteChapterChallengeResultRequest& req = c.request.elitechapterchallengeresultrequest();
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

// Claims first-time chapter rewards. An index of zero or more claims that one reward of
// `chapterId`; a negative index ignores `chapterId` and claims whatever is reached and unclaimed
// in all chapters.
void ProgressionService::Impl::ClaimChapterRewards(ServiceCall& c, std::int32_t chapterId,
                                                   std::int32_t index) {
    if (!tables || !tables->ChapterReward()) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no design data");
    auto chapters = store.Load(c.userId, Records::kChapters);
    Rewards rewards;
    std::vector<::App::ChapterInfoData*> changed;
    for (const auto* row : tables->ChapterReward()->DataList()) {
        if (index >= 0 && row->ID != chapterId) continue;
        ::App::ChapterInfoData* info = nullptr;
        for (auto& ci : *chapters.mutable_chapterdata())
            if (ci.chapterid() == row->ID) info = &ci;
        // A chapter without a stored entry is skipped, not created. As nothing is added to
        // `chapters` in this loop, the pointers kept in `changed` stay valid for the reply.
        if (info == nullptr) continue;
        bool any = false;
        for (std::size_t i = 0; i < row->FirstProcessReward.size() && i < 32; ++i) {
            if (index >= 0 && static_cast<std::size_t>(index) != i) continue;
            // Bit i of the received state marks reward i as claimed: claiming index 2 with state 3
            // gives 3 | 4 = 7. The work is done unsigned because index 31 uses the sign bit, and
            // the loop stops at 32, the width of the field.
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
    // Must come after `listed` is copied: the popup shows the full reward, while only what is left
    // in `rewards` is granted as item counts.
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

// Passes no chapter, so the offer of the last settled battle is paid whichever chapter it was for.
void ProgressionService::Impl::DoubleBattle(ServiceCall& c) {
    if (!PayDouble(c, kBattleDouble, std::nullopt))
        return Refuse(c.reply, ::Oru::ErrorCode_TimesLimit, "没有可翻倍的战斗奖励");
    Succeed(c.reply);
}

// Reads the possible refresh counts of the two battle shops, stored as "cheats,skills;" pairs:
// "1,0;0,1;" gives (1,0) and (0,1). %n tells how far to move on and is not counted in sscanf's
// result, hence the test for 2. Text without a pair means no refresh yet, so the result always
// holds at least (0,0).
ProgressionService::Impl::ShopRolls ProgressionService::Impl::LoadShopRolls(std::int64_t userId) {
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

void ProgressionService::Impl::SaveShopRolls(std::int64_t userId, const ShopRolls& rolls) {
    std::string text;
    for (const auto& [cheats, skills] : rolls)
        text += std::to_string(cheats) + "," + std::to_string(skills) + ";";
    store.Save(userId, Records::kBattleShop, text);
}

// A request names the item and amount paid but not the shop refreshed, so each pair of counts that
// fits the payments so far is kept. If both first prices are equal, paying one turns (0,0) into
// (1,0) and (0,1); a later price that fits only one of them drops the other.
void ProgressionService::Impl::ShopRefresh(ServiceCall& c) {
    const ::Client::BattleShopRefreshRequest& req = c.request.battleshoprefreshrequest();
    if (!store.FindOpenBattle(c.userId)) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "没有进行中的战斗");
    const cfg::Vertical* v = Vertical();
    if (v == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no design data");
    // `paid` counts refreshes already bought, so the price looked up is that of the next one. A
    // missing or zero price matches nothing.
    const auto priced = [&](const cfg::List<cfg::GradientCostItem>& list, int paid) {
        const cfg::item::Simple* cost = cfg::Rules::PriceOfPurchase(list, paid + 1);
        return cost != nullptr && cost->Id == req.itemid() && cost->Num == req.num() && cost->Num > 0;
    };
    ShopRolls next;
    for (const auto& [cheats, skills] : LoadShopRolls(c.userId)) {
        if (priced(v->CheatsShopRefreshCollegeBadge(), cheats)) next.emplace_back(cheats + 1, skills);
        if (priced(v->SkillShopRefreshCollegeBadge(), skills)) next.emplace_back(cheats, skills + 1);
    }
    // Different paths can meet, as (1,0) and (0,1) both lead to (1,1). Sorting first puts equal
    // pairs side by side, which std::unique needs.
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

void ProgressionService::Impl::DoubleSpeed(ServiceCall& c) {
    const bool on = c.request.setdoublespeedbattlerequest().isdoublespeedbattle();
    // The permanent card is needed only to switch the speed on; switching it off always works.
    if (on && !store.Load(c.userId, Records::kCards).ishavepermanentcard())
        return Refuse(c.reply, ::Oru::ErrorCode_Fail, "激活永久卡解锁2倍战斗加速！");
    auto combat = store.Load(c.userId, Records::kCombat);
    combat.set_isdoublespeedbattle(on);
    store.Save(c.userId, Records::kCombat, combat);
    Succeed(c.reply);
}

// Accepts at most `slots` entries with distinct keys from 0 to slots - 1; gaps are allowed. With
// three slots, keys 0 and 2 pass, while 0 and 0 fail. Values 0 and -1 pass without a lookup; other
// values must be known.
bool ProgressionService::Impl::ValidSlots(
    const google::protobuf::RepeatedPtrField<::App::DictionaryKeyIntValueIntData>& list, int slots,
    const std::function<bool(std::int32_t)>& known) {
    if (list.size() > slots) return false;
    std::vector<bool> taken(static_cast<std::size_t>(slots), false);
    for (const auto& slot : list) {
        // The range tests must come first, since the key then indexes `taken`.
        if (slot.key() < 0 || slot.key() >= slots || taken[static_cast<std::size_t>(slot.key())])
            return false;
        taken[static_cast<std::size_t>(slot.key())] = true;
        if (slot.value() != 0 && slot.value() != -1 && !known(slot.value())) return false;
    }
    return true;
}

void ProgressionService::Impl::RecordAutoTouch(ServiceCall& c) {
    const auto& data = c.request.recordelitechapterautotouchdatarequest().autotouchdata();
    // Without design data no id is known, so only slots holding 0 or -1 are accepted.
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

// Sets the highest elite chapter to the requested one plus one, held between 0 and the last
// chapter: 4 gives 5, and -3 gives 0. This can also lower the progress.
void ProgressionService::Impl::GMPassElite(ServiceCall& c) {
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

void ProgressionService::Impl::GMPass(ServiceCall& c) {
    auto chapters = store.Load(c.userId, Records::kChapters);
    chapters.set_passhighestchapter(static_cast<std::int32_t>(std::clamp<std::int64_t>(
        std::int64_t{c.request.passchapterrequest().chapter()} + 1, 0, MaxChapter(1))));
    store.Save(c.userId, Records::kChapters, chapters);
    *c.reply.mutable_chapterdataresponse() = chapters;
    Succeed(c.reply);
}

}  // namespace PlayServer::Services
