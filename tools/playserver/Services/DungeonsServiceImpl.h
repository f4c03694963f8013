#pragma once
// The dungeons service's state and the helpers its handlers share: the
// artifact dungeon (DungeonsArtifact.cpp), the god-war tower
// (DungeonsGodWar.cpp) and the lava dungeon (DungeonsLava.cpp). Only the
// service's own files include it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/DungeonRules.h"
#include "App/Config/Rules/FundRules.h"
#include "tools/playserver/Records.h"
#include "tools/playserver/Services/Draws.h"
#include "tools/playserver/Services/DungeonsService.h"

namespace PlayServer::Services {

using ArtifactState = ::Server::GetArtifactDungeonDataResponse;
using GodWarState = ::App::GodWarDungeonDataInfo;
using LavaState = ::Server::GetLavaSecretDungeonDataResponse;
using Masks = google::protobuf::RepeatedPtrField<::App::DictionaryKeyIntValueIntData>;
using Ids = google::protobuf::RepeatedField<std::int32_t>;

// Why a claim or a step cannot be taken: the error code and its text.
struct Denial {
    ::Oru::ErrorCode code;
    std::string text;
};

// The position of a row in its table's order; -1 for an id it lacks.
template <class Table>
int PositionOf(const Table& table, std::int32_t id) {
    const auto rows = table.DataList();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->ID == id) return static_cast<int>(i);
    return -1;
}
// The row after `id` in table order; the last row stays; the first for an id it lacks.
template <class Table>
std::int32_t NextLevel(const Table& table, std::int32_t id) {
    const auto rows = table.DataList();
    if (rows.empty()) return 0;
    const int at = PositionOf(table, id);
    if (at < 0) return rows.front()->ID;
    return rows[static_cast<std::size_t>(at) + 1 < rows.size() ? static_cast<std::size_t>(at) + 1
                                                               : static_cast<std::size_t>(at)]
        ->ID;
}

// Whether a floor starts with its boss: the tower's enhancement floors and
// the lava dungeon's boss floors.
inline bool BossFloor(const cfg::GodWarDungeonCfg& row) {
    return row.IsCanSelectEnhance;
}
inline bool BossFloor(const cfg::LavaSecretDungeonCfg& row) {
    return row.IsBoss;
}
// The soonest a floor can be won, in seconds of battle: its kill goal needs
// that many enemies dead, beside the boss a boss floor starts with they come
// only in its waves, and the first wave may come at once, since the wave
// timer runs on from the battle before. Nothing when the waves never bring
// the goal.
std::optional<std::int64_t> EarliestWin(std::int32_t killGoal, std::int32_t perWave, std::int32_t cooldown,
                                        bool bossFloor);

struct DungeonsService::Impl {
    PlayerStore& store;
    std::shared_ptr<const cfg::Tables> tables;
    std::function<std::int64_t()> clock;

    // A battle token period; the design data names none.
    static constexpr std::int64_t kTokenPeriodSeconds = 28 * 24 * 3600;
    // The enhancements one pick offers.
    static constexpr int kPoolSize = 3;

    // The battles admitted (and when) and the draws taken, kept per player.
    struct Counters {
        std::int32_t artifactLevel = 0;
        std::int32_t godWarLevel = 0;
        std::int32_t lavaLevel = 0;
        std::uint64_t artifactDraws = 0;
        std::uint64_t enhanceDraws = 0;
        std::int64_t godWarAdmittedAt = 0;
        std::int64_t lavaAdmittedAt = 0;
    };
    Counters LoadCounters(std::int64_t userId);
    void SaveCounters(std::int64_t userId, const Counters& k);

    // What the tower and the lava dungeon share of their floors: the main
    // screen's function that opens them and the counters of the floor admitted.
    struct Floors {
        const char* lockedText;
        std::int32_t function;
        std::int32_t Counters::*admitted;
        std::int64_t Counters::*admittedAt;
    };
    static const Floors kGodWarFloors;
    static const Floors kLavaFloors;

    // False, with the refusal, while the player's chapters have not opened the floors.
    bool FloorsOpen(ServiceCall& c, const Floors& f) const;
    // False, with the refusal, for a floor past the one after the highest passed.
    template <class Table>
    static bool FloorReachable(ServiceCall& c, const Table& table, std::int32_t id, std::int32_t passed) {
        if (PositionOf(table, id) <= PositionOf(table, NextLevel(table, passed))) return true;
        Refuse(c.reply, ::Oru::ErrorCode_LevelLow,
               "floor " + std::to_string(id) + " is past the next one after floor " + std::to_string(passed));
        return false;
    }
    // A challenge of floor `id` admitted now.
    void AdmitFloor(std::int64_t userId, const Floors& f, std::int32_t id);
    // Whether floor `id` (its row, when there is one) reported won may be
    // kept: the floor admitted and current, and the time since its admission
    // long enough for its waves to bring its kill goal. False after refusing;
    // true with the admission cleared in `k`.
    template <class Row>
    bool WonFloor(ServiceCall& c, const Floors& f, const Row* row, std::int32_t id, std::int32_t current,
                  Counters& k) {
        if (!row || k.*f.admitted != id || current != id) {
            Refuse(c.reply, ::Oru::ErrorCode_Fail, "floor " + std::to_string(id) + " was not challenged");
            return false;
        }
        const std::optional<std::int64_t> soonest =
            EarliestWin(row->KillMonsterCount, row->WaveMonsterNum, row->WaveCooldown, BossFloor(*row));
        const std::int64_t fought = (clock() - k.*f.admittedAt) * BattleSpeedAllowance(store, c.userId);
        if (!soonest || fought < *soonest) {
            Refuse(c.reply, ::Oru::ErrorCode_Fail,
                   "floor " + std::to_string(id) + "'s waves cannot bring its " +
                       std::to_string(row->KillMonsterCount) + " kills in " + std::to_string(fought) + " s");
            return false;
        }
        k.*f.admitted = 0;
        return true;
    }
    // The grant kept with what `save` stores, in one unit, and reported.
    void GrantAndKeep(ServiceCall& c, const Rewards& got, const std::function<void()>& save);

    // Ids of rows of a table: the picks a battle takes along.
    bool AllCheats(const Ids& ids) const;
    bool AllSkills(const Ids& ids) const;

    // The growth funds of the tower and the lava dungeon: the reward of a row
    // and index when it may be claimed now, else why not. The mask's bits are
    // the indexes, so an index outside 0 and 1 has none.
    template <class Row>
    std::optional<Rewards> FundReward(const Row& row, std::int32_t index, std::int64_t progress, bool bought,
                                      const Masks& masks, Denial* why) const {
        auto no = [why](::Oru::ErrorCode code, std::string text) -> std::optional<Rewards> {
            if (why) *why = {code, std::move(text)};
            return std::nullopt;
        };
        if (index != 0 && index != 1)
            return no(::Oru::ErrorCode_Fail, "index " + std::to_string(index) + " is neither free nor paid");
        const cfg::Rules::FundState s{
            .Progress = progress, .Bought = bought, .ClaimedBits = [&](std::int32_t id) {
                for (const auto& d : masks)
                    if (d.key() == id) return d.value();
                return 0;
            }};
        if (index == 1 && !bought) return no(::Oru::ErrorCode_ReachedLimit, "the paid fund is not bought");
        if (!cfg::Rules::FundNodeReached(row, s))
            return no(::Oru::ErrorCode_LevelLow, "the row's level is not passed");
        if (cfg::Rules::MaskBit(s.ClaimedBits(row.Id), index))
            return no(::Oru::ErrorCode_ReachedLimit, "the reward was claimed");
        Rewards r;
        if (index == 0)
            Merge(r, row.FreeReward.Id, row.FreeReward.Num);
        else
            for (const auto& item : row.PaidReward) Merge(r, item.Id, item.Num);
        return r;
    }
    static void MarkClaimed(Masks& masks, std::int32_t id, std::int32_t index);
    // One track of a fund row claimed, granted with what `save` stores; false
    // after refusing. `state` is the row's mask after it.
    template <class Table>
    bool ClaimFund(ServiceCall& c, const Table& table, std::int32_t rowId, std::int32_t index,
                   std::int64_t progress, bool bought, Masks& masks, const std::function<void()>& save,
                   std::int32_t& state) {
        const auto* row = table.GetOrDefault(rowId);
        if (!row) {
            Refuse(c.reply, ::Oru::ErrorCode_Fail, "no fund row " + std::to_string(rowId));
            return false;
        }
        Denial why;
        const std::optional<Rewards> got = FundReward(*row, index, progress, bought, masks, &why);
        if (!got) {
            Refuse(c.reply, why.code, why.text);
            return false;
        }
        MarkClaimed(masks, row->Id, index);
        for (const auto& d : masks)
            if (d.key() == row->Id) state = d.value();
        GrantAndKeep(c, *got, save);
        return true;
    }
    // Every track of the fund that may be claimed now, at once; false after
    // refusing when none may.
    template <class Table>
    bool ClaimWholeFund(ServiceCall& c, const Table& table, std::int64_t progress, bool bought, Masks& masks,
                        const std::function<void()>& save) {
        Rewards all;
        bool any = false;
        for (const auto* row : table.DataList()) {
            if (progress < row->Level) break;
            for (std::int32_t index = 0; index < 2; ++index)
                if (const auto got = FundReward(*row, index, progress, bought, masks, nullptr)) {
                    for (const auto& [id, n] : *got) Merge(all, id, n);
                    MarkClaimed(masks, row->Id, index);
                    any = true;
                }
        }
        if (!any) {
            Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "没有奖励可以领取！");
            return false;
        }
        GrantAndKeep(c, all, save);
        return true;
    }

    // --- the artifact dungeon -------------------------------------------------

    bool ArtifactReady(ServiceCall& c) const;
    ArtifactState LoadArtifact(std::int64_t userId);
    // A new week empties the shop's counts; true when it did.
    static bool RollShop(ArtifactState& s, std::int64_t now);
    // An ended (or never started) token period starts a new one from nothing.
    static bool RollToken(ArtifactState& s, std::int64_t now);
    static bool RollDayMark(ArtifactState& s, std::int64_t now);
    // Whether the player may fight the level: its dungeon is open by the
    // chapters passed and no level of it before the next one is skipped.
    bool ArtifactLevelOpen(std::int64_t userId, const ArtifactState& s,
                           const cfg::ArtifactDungeonLevelCfg& level);
    void FillArtifact(std::int64_t userId, ::Server::ServerMessage& reply);

    void ArtifactChallenge(ServiceCall& c);
    void ArtifactResult(ServiceCall& c);
    void ArtifactShopRefresh(ServiceCall& c);
    void ArtifactExchange(ServiceCall& c);
    void ArtifactTokenClaim(ServiceCall& c);
    void ArtifactTokenQuick(ServiceCall& c);
    void ArtifactPrepare(ServiceCall& c, bool cheats);
    void ArtifactTokenPeriod(ServiceCall& c);
    void ArtifactDayMark(ServiceCall& c);

    // --- the god-war tower ----------------------------------------------------

    bool GodWarReady(ServiceCall& c) const;
    GodWarState LoadGodWar(std::int64_t userId);
    void SaveGodWar(std::int64_t userId, const GodWarState& s);
    // A new day restarts the run; true when it did.
    bool RollGodWarDay(GodWarState& s, std::int64_t now) const;
    // A new offer when picks are open, none when not.
    void RedrawPool(GodWarState& s, Draws& draws) const;
    // A new offer drawn after a pick or a give-up, kept with the tower.
    void RedrawAndKeep(std::int64_t userId, GodWarState& s);
    void FillGodWar(std::int64_t userId, ::Server::ServerMessage& reply);

    void GodWarChallenge(ServiceCall& c);
    void GodWarResult(ServiceCall& c);
    void GodWarFast(ServiceCall& c);
    void GodWarSelect(ServiceCall& c);
    void GodWarGiveUp(ServiceCall& c);
    void GodWarNewDay(ServiceCall& c);
    void GodWarPrepare(ServiceCall& c, bool cheats);
    void GodWarFundClaim(ServiceCall& c);
    void GodWarFundQuick(ServiceCall& c);

    // --- the lava dungeon -----------------------------------------------------

    bool LavaReady(ServiceCall& c) const;
    LavaState LoadLava(std::int64_t userId);
    void FillLava(std::int64_t userId, ::Server::ServerMessage& reply);

    void LavaChallenge(ServiceCall& c);
    void LavaResult(ServiceCall& c);
    void LavaPrepare(ServiceCall& c, bool cheats);
    void LavaFloorReward(ServiceCall& c);
    void LavaFundClaim(ServiceCall& c);
    void LavaFundQuick(ServiceCall& c);
};

}  // namespace PlayServer::Services
