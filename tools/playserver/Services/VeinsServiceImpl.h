#pragma once
// The veins service's state and the helpers its handlers share: punching
// holes and the veins held (VeinsPunch.cpp), the dantian upgrade and the realm
// (VeinsDantian.cpp), the day's gifts and the growth fund (VeinsGifts.cpp).
// Only the service's own files include it.
#include <algorithm>
#include <cstdint>
#include <string>

#include "App/Config/Gen/TableClasses.h"
#include "tools/playserver/Services/Draws.h"
#include "tools/playserver/Services/VeinsService.h"

namespace PlayServer::Services {
namespace {

using State = ::Server::GetPlayerVeinDataInfoResponse;
using Veins = google::protobuf::RepeatedPtrField<::App::VeinDataInfo>;

// The first level of a level table; 0 without rows.
std::int32_t FirstLevel(const auto* table) {
    return table && !table->DataList().empty() ? table->DataList().front()->Level : 0;
}

}  // namespace

struct VeinsService::Impl {
    PlayerStore& store;
    std::shared_ptr<const cfg::Tables> tables;
    std::function<std::int64_t()> clock;

    bool Ready(ServiceCall& c) {
        const cfg::Tables* t = tables.get();
        return DesignDataReady(c,
                               t && t->Vein() && !t->Vein()->DataList().empty() && t->VeinQualityType() &&
                                   t->VeinLevel() && !t->VeinLevel()->DataList().empty() &&
                                   t->PubicRegionLevel() && !t->PubicRegionLevel()->DataList().empty() &&
                                   t->VeinPunchHoleRate() && t->VeinRealm() &&
                                   !t->VeinRealm()->DataList().empty() && t->Vertical(),
                               "vein");
    }
    const cfg::Vertical& Vertical() const { return *tables->Vertical(); }

    State Load(std::int64_t userId) {
        if (auto found = FindIntact(store, userId, Records::kVeins, "veins")) return *found;
        State s;
        ::App::PlayerVeinDataInfo* p = s.mutable_playerveindata();
        p->set_pubicregionlevel(FirstLevel(tables->PubicRegionLevel()));
        p->set_veinlevel(FirstLevel(tables->VeinLevel()));
        p->set_realmlevel(FirstLevel(tables->VeinRealm()));
        p->set_punchholerate(1);
        return s;
    }

    // The uid the next kept vein gets and the punch draws taken, kept per player.
    struct Counters {
        std::int64_t nextOnlyId = 1;
        std::uint64_t drawsTaken = 0;
    };
    Counters LoadCounters(std::int64_t userId);
    void SaveCounters(std::int64_t userId, const Counters& k);

    // A new day clears the day's gifts; true when it did.
    bool RollDay(State& s, std::int64_t now);

    const cfg::VeinQualityTypeCfg* QualityRow(std::int32_t veinId) const {
        const cfg::VeinCfg* row = tables->Vein()->GetOrDefault(veinId);
        return row ? tables->VeinQualityType()->GetOrDefault(row->VeinQuality) : nullptr;
    }

    // What decomposing a vein gives: its quality's return.
    Rewards DecomposeGain(const ::App::VeinDataInfo& vein) const;

    // A vein rolled at the player's dantian level.
    ::App::VeinDataInfo Roll(const State& s, Draws& draws) const;

    // The automatic punch's keep rules: the switched-on conditions, the two
    // attribute ones joined by "or" or "and"; with none on every vein is kept.
    bool Keep(const ::App::PlayerVeinDataInfo& p, const ::App::VeinDataInfo& v) const;

    // Experience in, levels out, up to the realm's cap.
    void GainExp(::App::PlayerVeinDataInfo& p, std::int64_t gain) const;

    bool AutoOpen(ServiceCall& c, const State& s);

    // --- requests ------------------------------------------------------------

    void Punch(ServiceCall& c);

    void Dress(ServiceCall& c);

    void Decompose(ServiceCall& c);

    void Decomposed(ServiceCall& c, const Rewards& gain);

    void ReplaceToDecompose(ServiceCall& c);

    void Option(ServiceCall& c);

    void Switch(ServiceCall& c);

    void Combination(ServiceCall& c);

    void StartUpgrade(ServiceCall& c);

    void SpeedUp(ServiceCall& c);

    void CompleteUpgrade(ServiceCall& c);

    void Realm(ServiceCall& c);

    void Gift(ServiceCall& c);

    void NewDay(ServiceCall& c);

    // The fund reward of a row and index, when the player may claim it now.
    std::optional<Rewards> Claimable(const State& s, const cfg::VeinGrowthFundRewardCfg& row,
                                     std::int32_t index, std::string* why) const {
        auto no = [why](std::string text) -> std::optional<Rewards> {
            if (why) *why = std::move(text);
            return std::nullopt;
        };
        if (index != 0 && index != 1)
            return no("index " + std::to_string(index) + " is neither free nor paid");
        if (index == 1 && !s.growthfundisunlock()) return no("the paid fund is not bought");
        if (s.playerveindata().pubicregionlevel() < row.Level)
            return no("the row's dantian level is not reached");
        for (const auto& d : s.growthfundrewardstate())
            if (d.key() == row.Id && ((d.value() >> index) & 1)) return no("the reward was claimed");
        Rewards r;
        if (index == 0)
            Merge(r, row.FreeReward.Id, row.FreeReward.Num);
        else
            for (const auto& item : row.PaidReward) Merge(r, item.Id, item.Num);
        return r;
    }

    void FundClaim(ServiceCall& c);

    void FundQuick(ServiceCall& c);
};

}  // namespace PlayServer::Services
