#pragma once
// The equipment service's state and the helpers its handlers share: making,
// wearing and breaking down pieces (EquipmentPieces.cpp), raising them
// (EquipmentUpgrades.cpp) and the jewels (EquipmentJewels.cpp). Only the
// service's own files include it.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/EquipRules.h"
#include "tools/playserver/Services/Armoury.h"
#include "tools/playserver/Services/EquipmentService.h"

namespace PlayServer::Services {

namespace {

using Reply = ::Server::ServerMessage;
using cfg::TypeQuality;

constexpr std::int32_t kStarUpFunction = 27;
constexpr std::int32_t kHpAttr = 2;

// A cost the player cannot pay, thrown inside a transaction to undo it.
struct Short {};

}  // namespace

struct EquipmentService::Impl {
    PlayerStore& store;
    std::shared_ptr<const cfg::Tables> tables;
    bool developer = false;

    const cfg::Vertical* Vertical() const {
        return tables ? tables->Vertical() : nullptr;
    }
    std::int32_t PassedChapter(std::int64_t userId) const {
        return store.Load(userId, Records::kChapters).passhighestchapter();
    }

    // --- costs ------------------------------------------------------------

    // Inside the caller's transaction: takes every cost or throws Short.
    void Pay(std::int64_t userId, const Rewards& costs) {
        for (const auto& [id, count] : costs)
            if (count > 0 && !store.Spend(userId, id, count)) throw Short{};
    }
    // Runs `steps` with the costs taken, all in one transaction; false, with
    // nothing changed, when a cost cannot be paid.
    template <class F>
    bool PayAndRun(std::int64_t userId, const Rewards& costs, F&& steps) {
        if (!Affords(store, userId, costs)) return false;
        try {
            store.Atomically([&] {
                Pay(userId, costs);
                steps();
            });
        } catch (const Short&) {
            return false;
        }
        return true;
    }

    // --- design data --------------------------------------------------------

    std::int32_t StrengthLimit(const cfg::Equip::EquipItemCfg& row) const {
        const auto* t = tables ? tables->EquipStrengthLimit() : nullptr;
        return cfg::Rules::StrengthLimitOf(t ? t->GetOrDefault(row.Step) : nullptr, row.Quality);
    }
    // The cost of the level after `level`: its row, or the cap's past it.
    const cfg::Equip::EquipStrengthCostCfg* StrengthCost(std::int32_t level) const {
        const auto* t = tables ? tables->EquipStrengthCost() : nullptr;
        return t ? cfg::Rules::NextStrengthCost(*t, level) : nullptr;
    }
    std::int32_t EnhanceSteps() const {
        const auto* v = Vertical();
        return v && v->EquipEnhanceQualityCount() > 0 ? v->EquipEnhanceQualityCount() : 0;
    }
    const cfg::item::Simple* EnhanceCost(const cfg::Equip::EquipItemCfg& row) const {
        const auto* t = tables ? tables->EquipEnhanceCost() : nullptr;
        return cfg::Rules::EnhanceCostOf(t ? t->GetOrDefault(row.Step) : nullptr, row.Quality);
    }
    // The row a piece becomes at the next quality: same step, part and main
    // attribute, first in table order.
    const cfg::Equip::EquipItemCfg* Promoted(const cfg::Equip::EquipItemCfg& row) const {
        const std::optional<TypeQuality> next = cfg::Rules::NextEquipQuality(row.Quality);
        if (!next || !tables || !tables->Equips()) return nullptr;
        for (const auto* e : tables->Equips()->DataList())
            if (e->Quality == *next && e->Step == row.Step && e->PartType == row.PartType &&
                e->MainAttrType == row.MainAttrType)
                return e;
        return nullptr;
    }
    // A piece's main value at its enhancement progress: its quality's base,
    // moved toward the next quality's.
    std::int64_t Base(const cfg::Equip::EquipItemCfg& row, TypeQuality q) const {
        const auto* t = tables ? tables->EquipBaseValue() : nullptr;
        return cfg::Rules::EquipBaseValueOf(t ? t->GetOrDefault(row.Step) : nullptr, row.MainAttrType, q);
    }
    std::int64_t MainValue(const cfg::Equip::EquipItemCfg& row, const ::App::EquipInfoData& p) const {
        const std::int64_t b = Base(row, row.Quality);
        const std::int32_t q = EnhanceSteps();
        if (row.Quality >= TypeQuality::UR || q == 0) return b;
        const std::int64_t n = Base(row, static_cast<TypeQuality>(static_cast<int>(row.Quality) + 1));
        const float progress = static_cast<float>(p.level() % q) / static_cast<float>(q);
        return b + static_cast<std::int64_t>(progress * static_cast<float>(n - b));
    }
    // The worth of the piece's lines of one kind, at its enhancement progress.
    float Lines(const cfg::Equip::EquipItemCfg& row, const ::App::EquipInfoData& p,
                cfg::Role::AttrType kind) const {
        int count = 0;
        for (const auto& line : p.secondattrs())
            count += line.attrtype() == static_cast<std::int32_t>(kind) ? 1 : 0;
        const auto* value = count && tables->EquipSecondaryValue()
                                ? tables->EquipSecondaryValue()->GetOrDefault(kind)
                                : nullptr;
        const auto* ratios =
            tables->EquipSecondaryRatio() ? tables->EquipSecondaryRatio()->GetOrDefault(row.Step) : nullptr;
        if (value == nullptr || ratios == nullptr) return 0;
        auto ratio = [&](TypeQuality q) { return cfg::Rules::SecondaryRatioOf(ratios, q); };
        const std::int32_t q = EnhanceSteps();
        const float x =
            row.Quality < TypeQuality::UR && q > 0
                ? cfg::Rules::SecondaryLineWorth(
                      ratio(row.Quality), ratio(static_cast<TypeQuality>(static_cast<int>(row.Quality) + 1)),
                      static_cast<float>(p.level() % q) / static_cast<float>(q), value->AttrValue, kind)
                : cfg::Rules::SecondaryLineWorth(ratio(row.Quality), value->AttrValue, kind);
        return x * static_cast<float>(count);
    }
    // The score the client compares pieces of one part by, so that the quick
    // wear puts on what the client's check found better: main value, its
    // strength bonus, the main attribute's lines and the main-value share.
    float Score(const cfg::Equip::EquipItemCfg& row, const ::App::EquipInfoData& p,
                std::int32_t strength) const {
        const std::int64_t m = MainValue(row, p);
        const float ratio = Vertical() ? Vertical()->EquipStrengthBaseValueRatio() : 0.0f;
        const auto s =
            static_cast<std::int64_t>(ratio * static_cast<float>(m) * static_cast<float>(strength));
        const float own = Lines(row, p, row.MainAttrType);
        const float share = Lines(row, p, cfg::Role::AttrType::EquipMainAttrP);
        return (own + static_cast<float>(m + s)) + share * static_cast<float>(m);
    }

    // --- replies ----------------------------------------------------------

    static void Report(PlayerStore& s, Reply& reply, std::int64_t userId, const Rewards& changed) {
        ReportBalances(s, reply, userId, changed);
    }

    // --- handlers ---------------------------------------------------------

    // Design data to serve by and a stored record that can be read.
    bool Ready(ServiceCall& c) {
        if (!DesignDataReady(c, tables != nullptr, "")) return false;
        if (Armoury(store, tables, c.userId).Unreadable()) {
            Refuse(c.reply, ::Oru::ErrorCode_Fail, "装备数据损坏");
            return false;
        }
        return true;
    }

    void Generate(ServiceCall& c);

    // Shared checks of wear and take-off: an owned piece with a row, a suit
    // 0 to 2 and the piece's own part.
    const cfg::Equip::EquipItemCfg* Slotted(ServiceCall& c, Armoury& a, std::int64_t uid, std::int32_t part,
                                            std::int32_t suit) {
        ::App::EquipInfoData* p = a.Piece(uid);
        const auto* row = p ? a.Row(*p) : nullptr;
        if (row == nullptr) {
            Refuse(c.reply, ::Oru::ErrorCode_Fail, "没有这件装备");
            return nullptr;
        }
        if (suit < 0 || suit >= Armoury::kSuits) {
            Refuse(c.reply, ::Oru::ErrorCode_Fail, "no such suit");
            return nullptr;
        }
        if (part != static_cast<std::int32_t>(row->PartType)) {
            Refuse(c.reply, ::Oru::ErrorCode_Fail, "装备部位不符");
            return nullptr;
        }
        return row;
    }

    void Wear(ServiceCall& c);

    void Unload(ServiceCall& c);

    void QuickWear(ServiceCall& c);

    void SetSuit(ServiceCall& c);

    // Strengthens the part of an owned piece, one level or, quick, as many as
    // the player can pay up to the limit.
    void LevelUp(ServiceCall& c, bool quick);

    // The star limit: one above the lowest star among the six parts, capped
    // by the table's top.
    std::int32_t StarLimit(Armoury& a) const;

    void LevelStar(ServiceCall& c);

    void Wash(ServiceCall& c);

    void Lock(ServiceCall& c);

    void LineLock(ServiceCall& c);

    void Enhance(ServiceCall& c);

    void Decompose(ServiceCall& c);

    void Resonance(ServiceCall& c);

    const cfg::Equip::EquipJewelCfg* JewelRow(const ::App::EquipJewelInfoData& j) const {
        return tables && tables->EquipJewel() ? tables->EquipJewel()->GetOrDefault(j.cid()) : nullptr;
    }

    void WearJewel(ServiceCall& c);

    void UnWearJewel(ServiceCall& c);

    // Combines the first kind of free jewel of the asked attribute that has
    // enough of one row into one jewel of the next level.
    void Synthesis(ServiceCall& c);
};

}  // namespace PlayServer::Services
