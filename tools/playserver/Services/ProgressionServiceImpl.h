#pragma once
// The progression service's state and the helpers its handlers share: the
// chapter battles (ProgressionBattles.cpp), the idle rewards and sweeps
// (ProgressionIdle.cpp) and the player record with its energy and new day
// (ProgressionPlayer.cpp).
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/BaseRules.h"
#include "App/Config/Rules/EliteRules.h"
#include "tools/playserver/Services/Armoury.h"
#include "tools/playserver/Services/ProgressionService.h"

namespace PlayServer::Services {

struct ProgressionService::Impl {
    using Reply = ::Server::ServerMessage;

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
    const cfg::Vertical* Vertical() const {
        return tables ? tables->Vertical() : nullptr;
    }
    // The privilege row the player's experience reaches.
    const cfg::Shop::PrivilegeCfg* Privilege(std::int64_t userId) const {
        return PrivilegeRow(store, tables.get(), userId);
    }
    std::int64_t EnergyLimit(std::int64_t userId) const {
        const cfg::Shop::PrivilegeCfg* row = Privilege(userId);
        return row ? row->EnergyLimit : 0;
    }
    std::int64_t RecoverSpan() const {
        const cfg::Vertical* v = Vertical();
        return v && v->TiLiRecoverSpan() > 0 ? v->TiLiRecoverSpan() : kDefaultRecoverSpan;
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
    std::int64_t Regenerate(std::int64_t userId, ::Server::PlayerInfoDataResponse& player);

    void AddEnergySync(Reply& reply, std::int64_t userId, const ::Server::PlayerInfoDataResponse& player,
                       std::int64_t balance);
    // A reward that may be paid once more (a sweep's, a battle result's): the
    // offer holds its chapter and whether it was doubled, the reward its items.
    struct DoubleOffer {
        RecordOf<::Server::GetChapterRewardResponse> offer;
        RecordOf<::Server::CommonReward> reward;
    };
    static constexpr DoubleOffer kSweepDouble{Records::kSweepOffer, Records::kSweepReward};
    static constexpr DoubleOffer kBattleDouble{Records::kBattleResultOffer, Records::kBattleResultReward};

    void OfferDouble(std::int64_t userId, const DoubleOffer& kind, std::int32_t chapter,
                     const Rewards& rewards);
    // Pays the offered reward again and closes the offer; false when there is
    // none open (for `chapter`, when one is given).
    bool PayDouble(ServiceCall& c, const DoubleOffer& kind, std::optional<std::int32_t> chapter);

    // --- the player record and the new day ----------------------------------

    ::Server::PlayerInfoDataResponse Player(std::int64_t userId) {
        return store.Load(userId, Records::kPlayer);
    }
    // Rolls the day over when the first login of the stored day is not today.
    bool NewDay(::Server::PlayerInfoDataResponse& player);

    void FillLogin(std::int64_t userId, std::int64_t createAt, Reply& reply);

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
        return tables->EliteChapter() ? cfg::Rules::MaxEliteChapter(*tables->EliteChapter()) : 0;
    }
    // Reached: the progress meets the threshold; the last entry also needs the pass.
    bool Reached(const ::Server::ChapterDataResponse& chapters, const ::App::ChapterInfoData& info,
                 const cfg::Chapter::ChapterRewardCfg& row, std::size_t index) const {
        if (index >= row.FirstProcessReward.size() || index >= 32) return false;
        if (info.processstate() < row.FirstProcessReward[index].Process) return false;
        return index + 1 < row.FirstProcessReward.size() || chapters.passhighestchapter() >= row.ID;
    }

    // --- handlers ------------------------------------------------------------

    void Challenge(ServiceCall& c, int kind, std::int32_t chapter);

    // The claimed battle seconds, bounded by what the wall clock allows at
    // the speed the player may run battles at.
    std::int32_t Bounded(std::int64_t userId, const OpenBattle& b, std::int32_t claimed);

    void Sync(ServiceCall& c);

    // Closes the admitted battle of this kind and chapter: `rewards` gets its
    // last drops, to be granted, and `listed` every drop of the battle.
    bool CloseBattle(ServiceCall& c, int kind, std::int32_t chapter, std::int32_t claimed, bool claimsWin,
                     std::int32_t& seconds, bool& won, Rewards& rewards, Rewards& listed, Armoury& armoury);

    void ChapterResult(ServiceCall& c);

    void EliteResult(ServiceCall& c);

    // Claims the given entries (all reachable ones when index < 0).
    void ClaimChapterRewards(ServiceCall& c, std::int32_t chapterId, std::int32_t index);

    // Idle rewards of the highest passed chapter for `minutes` minutes.
    Rewards IdleRewards(std::int64_t userId, std::int64_t minutes) const;

    // The pieces and jewels a battle's pools drop over `minutes`.
    void DrawBattle(Armoury& armoury, const OpenBattle& b, std::int64_t minutes) const;

    // The pieces and jewels of the highest passed chapter's idle pools.
    Armoury IdleDrops(std::int64_t userId, std::int64_t minutes) const;

    void HangUp(ServiceCall& c);

    void QuickHangUp(ServiceCall& c);

    void Sweep(ServiceCall& c);

    void DoubleSweep(ServiceCall& c);

    // The result screen's doubled reward: the last result's drops, once.
    void DoubleBattle(ServiceCall& c);

    // Paid rolls of the running battle's two shops as the pairs (cheats,
    // skills) they may be: a request names only its price, and both shops
    // may ask the same one.
    using ShopRolls = std::vector<std::pair<int, int>>;
    ShopRolls LoadShopRolls(std::int64_t userId);
    void SaveShopRolls(std::int64_t userId, const ShopRolls& rolls);

    void ShopRefresh(ServiceCall& c);

    // Double speed is the permanent card's: turning it on needs the card,
    // turning it off never does.
    void DoubleSpeed(ServiceCall& c);

    void SyncEnergy(ServiceCall& c);

    void UpdatePlayer(ServiceCall& c);

    // Slots 0 to slots - 1, each at most once, holding an id the table has
    // or one of the empty marks (0, and -1 once cleared).
    static bool ValidSlots(
        const google::protobuf::RepeatedPtrField<::App::DictionaryKeyIntValueIntData>& list, int slots,
        const std::function<bool(std::int32_t)>& known);

    void RecordAutoTouch(ServiceCall& c);

    void WatchAdCount(ServiceCall& c);

    // Seen skills are skill groups of the battle skill table, each kept once,
    // so the record never outgrows the design data.
    void NewSkills(ServiceCall& c);

    void AdCostItem(ServiceCall& c);

    void GMPassElite(ServiceCall& c);

    void GMPass(ServiceCall& c);
};

}  // namespace PlayServer::Services
