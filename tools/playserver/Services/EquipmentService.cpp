#include "tools/playserver/Services/EquipmentService.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "tools/playserver/Services/Armoury.h"

namespace PlayServer::Services {

namespace {

using Reply = ::Server::ServerMessage;
using cfg::TypeQuality;

constexpr std::int32_t kStarUpFunction = 27;
constexpr std::int32_t kHpAttr = 2;
constexpr std::int32_t kMaxJewelLevelToCombine = 9;

// A cost the player cannot pay, thrown inside a transaction to undo it.
struct Short {};

// The quality colour column of a step table; none above UR.
template <class T>
const T* Column(TypeQuality q, const T& green, const T& blue, const T& purple, const T& orange,
                const T& red) {
    switch (q) {
        case TypeQuality::N:
            return &green;
        case TypeQuality::R:
            return &blue;
        case TypeQuality::SR:
            return &purple;
        case TypeQuality::SSR:
            return &orange;
        case TypeQuality::UR:
            return &red;
        default:
            return nullptr;
    }
}

}  // namespace

struct EquipmentService::Impl {
    PlayerStore& store;
    std::shared_ptr<const cfg::Tables> tables;
    bool developer = false;

    const cfg::VerticalDefine* Vertical() const {
        return tables && tables->Vertical() ? &tables->Vertical()->Row() : nullptr;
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
        const auto* r = t ? t->GetOrDefault(row.Step) : nullptr;
        if (r == nullptr) return 0;
        const auto* v =
            Column(row.Quality, r->GreenStrengthLimitLevel, r->BlueStrengthLimitLevel,
                   r->PurpleStrengthLimitLevel, r->OrangeStrengthLimitLevel, r->RedStrengthLimitLevel);
        return v ? *v : 0;
    }
    // The cost of the level after `level`: its row, or the cap's past it.
    const cfg::Equip::EquipStrengthCostCfg* StrengthCost(std::int32_t level) const {
        const auto* t = tables ? tables->EquipStrengthCost() : nullptr;
        if (t == nullptr || t->DataList().empty()) return nullptr;
        const std::int32_t cap = t->DataList().back()->Level;
        return t->GetOrDefault(std::min(level + 1, cap));
    }
    std::int32_t TopStar() const {
        const auto* t = tables ? tables->EquipLevelStar() : nullptr;
        return t && !t->DataList().empty() ? t->DataList().back()->AwakeLevel : 0;
    }
    std::int32_t EnhanceSteps() const {
        const auto* v = Vertical();
        return v && v->EquipEnhanceQualityCount > 0 ? v->EquipEnhanceQualityCount : 0;
    }
    const cfg::item::Simple* EnhanceCost(const cfg::Equip::EquipItemCfg& row) const {
        const auto* t = tables ? tables->EquipEnhanceCost() : nullptr;
        const auto* r = t ? t->GetOrDefault(row.Step) : nullptr;
        if (r == nullptr) return nullptr;
        return Column(row.Quality, r->GreenEnhanceCost, r->BlueEnhanceCost, r->PurpleEnhanceCost,
                      r->OrangeEnhanceCost, r->RedEnhanceCost);
    }
    // The row a piece becomes at the next quality: same step, part and main
    // attribute, first in table order.
    const cfg::Equip::EquipItemCfg* Promoted(const cfg::Equip::EquipItemCfg& row) const {
        if (row.Quality >= TypeQuality::UR || !tables || !tables->Equips()) return nullptr;
        const auto next = static_cast<TypeQuality>(static_cast<int>(row.Quality) + 1);
        for (const auto* e : tables->Equips()->DataList())
            if (e->Quality == next && e->Step == row.Step && e->PartType == row.PartType &&
                e->MainAttrType == row.MainAttrType)
                return e;
        return nullptr;
    }
    // A piece's main value at its enhancement progress: its quality's base,
    // moved toward the next quality's.
    std::int64_t Base(const cfg::Equip::EquipItemCfg& row, TypeQuality q) const {
        const auto* t = tables ? tables->EquipBaseValue() : nullptr;
        const auto* r = t ? t->GetOrDefault(row.Step) : nullptr;
        if (r == nullptr) return 0;
        const std::int64_t* v =
            row.MainAttrType == cfg::Role::AttrType::Attack
                ? Column(q, r->GreenBaseAttackValue, r->BlueBaseAttackValue, r->PurpleBaseAttackValue,
                         r->OrangeBaseAttackValue, r->RedBaseAttackValue)
                : Column(q, r->GreenBaseHPValue, r->BlueBaseHPValue, r->PurpleBaseHPValue,
                         r->OrangeBaseHPValue, r->RedBaseHPValue);
        return v ? *v : 0;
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
        auto ratio = [&](TypeQuality q) {
            const float* r =
                Column(q, ratios->GreenSecondaryRatio, ratios->BlueSecondaryRatio,
                       ratios->PurpleSecondaryRatio, ratios->OrangeSecondaryRatio, ratios->RedSecondaryRatio);
            return r ? *r : 0.0f;
        };
        const float v = static_cast<float>(value->AttrValue);
        float x = ratio(row.Quality) * v / 100.0f;
        const std::int32_t q = EnhanceSteps();
        if (row.Quality < TypeQuality::UR && q > 0) {
            const float next =
                ratio(static_cast<TypeQuality>(static_cast<int>(row.Quality) + 1)) * v / 100.0f;
            x += (next - x) * (static_cast<float>(p.level() % q) / static_cast<float>(q));
        }
        if (kind != cfg::Role::AttrType::Attack && kind != cfg::Role::AttrType::HP) x /= 100.0f;
        return x * static_cast<float>(count);
    }
    // The score the client compares pieces of one part by, so that the quick
    // wear puts on what the client's check found better: main value, its
    // strength bonus, the main attribute's lines and the main-value share.
    float Score(const cfg::Equip::EquipItemCfg& row, const ::App::EquipInfoData& p,
                std::int32_t strength) const {
        const std::int64_t m = MainValue(row, p);
        const float ratio = Vertical() ? Vertical()->EquipStrengthBaseValueRatio : 0.0f;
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

    void Generate(ServiceCall& c) {
        if (!developer) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "developer request");
        const auto& req = c.request.equipgeneraterequest();
        int total = 0;
        for (const auto& g : req.equipgeneratedatas()) {
            if (!tables || !tables->Equips() || !tables->Equips()->GetOrDefault(g.equipcid()))
                return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no such equipment");
            if (g.count() < 1) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "count below 1");
            total += std::min(g.count(), kMaxGenerated + 1);
            if (total > kMaxGenerated)
                return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "too many pieces");
        }
        Armoury a(store, tables, c.userId);
        if (a.State().equipdatas_size() + total > Armoury::kMaxPieces)
            return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "装备背包已满");
        for (const auto& g : req.equipgeneratedatas())
            for (int i = 0; i < g.count(); ++i) a.MakePiece(g.equipcid());
        store.Atomically([&] { a.Save(); });
        a.ReportMade(c.reply);
        Succeed(c.reply);
    }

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

    void Wear(ServiceCall& c) {
        const auto& req = c.request.equipwearrequest();
        Armoury a(store, tables, c.userId);
        if (!Slotted(c, a, req.uid(), req.waerpart(), req.suitindex())) return;
        a.SetSlot(req.suitindex(), req.waerpart(), req.uid());
        store.Atomically([&] { a.Save(); });
        c.reply.mutable_equipwearresponse();
        Succeed(c.reply);
    }

    void Unload(ServiceCall& c) {
        const auto& req = c.request.equipunloadrequest();
        Armoury a(store, tables, c.userId);
        if (!Slotted(c, a, req.uid(), req.unloadpart(), req.suitindex())) return;
        if (a.WornIn(req.suitindex(), req.unloadpart()) != req.uid())
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "装备没有穿戴");
        a.SetSlot(req.suitindex(), req.unloadpart(), 0);
        store.Atomically([&] { a.Save(); });
        c.reply.mutable_equipunloadresponse();
        Succeed(c.reply);
    }

    void QuickWear(ServiceCall& c) {
        Armoury a(store, tables, c.userId);
        const std::int32_t suit = a.State().suitindex();
        auto* out = c.reply.mutable_quickwearequipresponse();
        for (std::int32_t part = 0; part < Armoury::kParts; ++part) {
            const std::int32_t strength = a.Part(part).strengthlevel();
            auto Score = [&](const cfg::Equip::EquipItemCfg& row, const ::App::EquipInfoData& p) {
                return this->Score(row, p, strength);
            };
            const ::App::EquipInfoData* worn = a.Piece(a.WornIn(suit, part));
            const auto* wornRow = worn ? a.Row(*worn) : nullptr;
            const ::App::EquipInfoData* best = nullptr;
            const cfg::Equip::EquipItemCfg* bestRow = nullptr;
            for (const auto& p : a.State().equipdatas()) {
                const auto* row = a.Row(p);
                if (row == nullptr || p.iswear() || static_cast<std::int32_t>(row->PartType) != part)
                    continue;
                if (best == nullptr || Score(*row, p) > Score(*bestRow, *best)) best = &p, bestRow = row;
            }
            if (best == nullptr) continue;
            if (wornRow != nullptr && !(Score(*bestRow, *best) > Score(*wornRow, *worn))) continue;
            const std::int64_t uid = best->uid();
            a.SetSlot(suit, part, uid);
            auto* e = out->add_equipsuitdatas();
            e->set_parttype(part);
            e->set_equipuid(uid);
            e->set_suitindex(suit);
        }
        if (out->equipsuitdatas_size() > 0) store.Atomically([&] { a.Save(); });
        Succeed(c.reply);
    }

    void SetSuit(ServiceCall& c) {
        const std::int32_t suit = c.request.equipsetsuitindexrequest().suitindex();
        if (suit < 0 || suit >= Armoury::kSuits)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no such suit");
        Armoury a(store, tables, c.userId);
        a.State().set_suitindex(suit);
        store.Atomically([&] { a.Save(); });
        c.reply.mutable_equipsetsuitindexresponse()->set_suitindex(suit);
        Succeed(c.reply);
    }

    // Strengthens the part of an owned piece, one level or, quick, as many as
    // the player can pay up to the limit.
    void LevelUp(ServiceCall& c, bool quick) {
        Armoury a(store, tables, c.userId);
        ::App::EquipInfoData* p = a.Piece(c.request.equipleveluprequest().uid());
        const auto* row = p ? a.Row(*p) : nullptr;
        if (row == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "没有这件装备");
        ::App::EquipPartInfoData& part = a.Part(static_cast<std::int32_t>(row->PartType));
        const std::int32_t limit = StrengthLimit(*row);
        if (part.strengthlevel() >= limit)
            return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "装备已达最大等级!");
        Rewards costs, changed;
        std::int32_t level = part.strengthlevel();
        std::map<std::int32_t, std::int64_t> held;
        for (const auto& i : store.Items(c.userId)) held[i.id()] = i.num();
        for (int n = 0; n < (quick ? kQuickLevels : 1) && level < limit; ++n) {
            const auto* cost = StrengthCost(level);
            if (cost == nullptr) break;
            Rewards next = costs;
            for (const auto& s : cost->StrengthCost) Merge(next, s.Id, s.Num);
            bool affordable = true;
            for (const auto& [id, count] : next) affordable = affordable && held[id] >= count;
            if (!affordable) break;
            costs = std::move(next);
            ++level;
        }
        if (level == part.strengthlevel()) return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "道具不足！");
        part.set_strengthlevel(level);
        if (!PayAndRun(c.userId, costs, [&] { a.Save(); }))
            return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "道具不足！");
        Report(store, c.reply, c.userId, costs);
        c.reply.mutable_equiplevelupresponse()->set_level(level);
        Succeed(c.reply);
    }

    // The star limit: one above the lowest star among the six parts, capped
    // by the table's top.
    std::int32_t StarLimit(Armoury& a) const {
        std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
        for (std::int32_t part = 0; part < Armoury::kParts; ++part)
            lowest = std::min(lowest, a.Part(part).awakelevel());
        return std::min(lowest + 1, TopStar());
    }

    void LevelStar(ServiceCall& c) {
        const auto& req = c.request.equiplevelstarrequest();
        if (req.parttype() < 0 || req.parttype() >= Armoury::kParts)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no such part");
        const auto* lock = tables && tables->MainViewLockBtn()
                               ? tables->MainViewLockBtn()->GetOrDefault(kStarUpFunction)
                               : nullptr;
        if (lock == nullptr || PassedChapter(c.userId) < lock->UnlockYear)
            return Refuse(c.reply, ::Oru::ErrorCode_LevelLow, "升星功能未解锁");
        const auto* item = tables->EquipLevelStarItemEnhanceRatio()
                               ? tables->EquipLevelStarItemEnhanceRatio()->GetOrDefault(req.costitemid())
                               : nullptr;
        if (item == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "升星消耗道具错误!");
        Armoury a(store, tables, c.userId);
        const std::int32_t limit = StarLimit(a);
        ::App::EquipPartInfoData& part = a.Part(req.parttype());
        const auto* next = tables->EquipLevelStar()
                               ? tables->EquipLevelStar()->GetOrDefault(part.awakelevel() + 1)
                               : nullptr;
        if (part.awakelevel() >= limit || next == nullptr)
            return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "升星等级已达上限!");
        const Rewards costs{{req.costitemid(), 1}};
        // A roll below the chance in percent succeeds; the bonus of earlier
        // failures and the item's own add to the table's rate.
        const double chance =
            static_cast<double>(next->LevelStarRatio) + part.levelstarenhanceratio() + item->EnhanceRatio;
        const bool success = a.Unit() * 100.0 < chance;
        if (success) {
            part.set_awakelevel(next->AwakeLevel);
            part.set_levelstarenhanceratio(0);
        } else {
            part.set_levelstarenhanceratio(static_cast<std::int32_t>(
                std::min<std::int64_t>(part.levelstarenhanceratio() + std::int64_t{kStarFailBonus}, 100)));
        }
        if (!PayAndRun(c.userId, costs, [&] { a.Save(); }))
            return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "升星道具不足!");
        Report(store, c.reply, c.userId, costs);
        auto* out = c.reply.mutable_equiplevelstarresponse();
        out->set_awakelevel(part.awakelevel());
        out->set_parttype(req.parttype());
        out->set_ehanceratio(part.levelstarenhanceratio());
        Succeed(c.reply);
    }

    void Wash(ServiceCall& c) {
        Armoury a(store, tables, c.userId);
        ::App::EquipInfoData* p = a.Piece(c.request.equipwashrequest().uid());
        const auto* row = p ? a.Row(*p) : nullptr;
        if (row == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "没有这件装备");
        int locked = 0;
        for (const auto& line : p->secondattrs()) locked += line.islock() ? 1 : 0;
        if (locked >= p->secondattrs_size())
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "未选择洗练词条！");
        const auto* cost =
            tables->EquipWashCost() ? tables->EquipWashCost()->GetOrDefault(row->Step) : nullptr;
        if (cost == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no wash cost");
        Rewards costs;
        for (const auto& s : cost->CostItem) Merge(costs, s.Id, s.Num * (locked + 1));
        for (auto& line : *p->mutable_secondattrs())
            if (!line.islock()) line.set_attrtype(a.RollLineKind());
        if (!PayAndRun(c.userId, costs, [&] { a.Save(); }))
            return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "道具不足！");
        Report(store, c.reply, c.userId, costs);
        *c.reply.mutable_equipwashresponse()->mutable_attr() = p->secondattrs();
        Succeed(c.reply);
    }

    void Lock(ServiceCall& c) {
        const auto& req = c.request.equiplockrequest();
        Armoury a(store, tables, c.userId);
        ::App::EquipInfoData* p = a.Piece(req.uid());
        if (p == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "没有这件装备");
        p->set_islock(req.islock());
        store.Atomically([&] { a.Save(); });
        c.reply.mutable_equiplockresponse()->set_islock(p->islock());
        Succeed(c.reply);
    }

    void LineLock(ServiceCall& c) {
        const auto& req = c.request.setequipsecondaryattrlockrequest();
        Armoury a(store, tables, c.userId);
        ::App::EquipInfoData* p = a.Piece(req.equipuid());
        if (p == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "没有这件装备");
        int at = -1;
        for (int i = 0; i < p->secondattrs_size(); ++i)
            if (p->secondattrs(i).index() == req.index()) at = i;
        if (at < 0) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "没有这条词条");
        auto* line = p->mutable_secondattrs(at);
        line->set_islock(!line->islock());
        store.Atomically([&] { a.Save(); });
        auto* out = c.reply.mutable_setequipsecondaryattrlockresponse();
        out->set_islock(line->islock());
        out->set_secondaryattrindex(at);
        Succeed(c.reply);
    }

    void Enhance(ServiceCall& c) {
        const std::int64_t uid = c.request.equipenhancerequest().equipuid();
        Armoury a(store, tables, c.userId);
        ::App::EquipInfoData* p = a.Piece(uid);
        const auto* row = p ? a.Row(*p) : nullptr;
        if (row == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "没有这件装备");
        const std::int32_t q = EnhanceSteps();
        if (q == 0 || p->level() >= 4 * q || row->Quality >= TypeQuality::UR)
            return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "该装备已是最高品质，无法晋级！");
        const cfg::item::Simple* cost = EnhanceCost(*row);
        if (cost == nullptr || cost->Num < 1)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no enhance cost");
        const Rewards costs{{cost->Id, cost->Num}};
        p->set_level(p->level() + 1);
        p->set_enhancelevelcost(p->enhancelevelcost() + cost->Num);
        if (p->level() % q == 0) {
            if (const auto* up = Promoted(*row)) {
                p->set_cid(up->ID);
                for (int i = p->secondattrs_size(); i < a.LineCount(*up); ++i) {
                    auto* line = p->add_secondattrs();
                    line->set_attrtype(a.RollLineKind());
                    line->set_index(i);
                    line->set_islock(false);
                }
            }
        }
        if (!PayAndRun(c.userId, costs, [&] { a.Save(); }))
            return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "材料不足！");
        Report(store, c.reply, c.userId, costs);
        auto* out = c.reply.mutable_equipenhanceresponse();
        out->set_equipuid(p->uid());
        out->set_level(p->level());
        out->set_equipcid(p->cid());
        *out->mutable_secondaryattr() = p->secondattrs();
        out->set_enhancelevelcost(p->enhancelevelcost());
        Succeed(c.reply);
    }

    void Decompose(ServiceCall& c) {
        const auto& uids = c.request.equipdecomposerequest().uids();
        if (uids.empty()) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "没有选择装备");
        Armoury a(store, tables, c.userId);
        const float ratio = Vertical() ? Vertical()->EquipEnhanceDisassembleRatio : 0.0f;
        std::set<std::int64_t> seen;
        Rewards refund;
        for (const std::int64_t uid : uids) {
            ::App::EquipInfoData* p = a.Piece(uid);
            const auto* row = p ? a.Row(*p) : nullptr;
            if (row == nullptr || !seen.insert(uid).second)
                return Refuse(c.reply, ::Oru::ErrorCode_Fail, "没有这件装备");
            if (p->islock()) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "装备已锁定");
            if (a.WornAnywhere(uid)) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "装备穿戴中");
            // The base gain and a share of the enhancement spent, truncated.
            const float share = ratio * static_cast<float>(p->enhancelevelcost());
            const std::int64_t extra =
                std::isfinite(share) && share > 0 && share < 9.0e15f ? static_cast<std::int64_t>(share) : 0;
            Merge(refund, row->DisassembleGainItem.Id, row->DisassembleGainItem.Num + extra);
        }
        a.RemovePieces({uids.begin(), uids.end()});
        store.Atomically([&] {
            a.Save();
            if (!refund.empty()) store.Grant(c.userId, refund);
        });
        ReportGranted(store, c.reply, c.userId, refund, refund);
        c.reply.mutable_equipdecomposeresponse();
        Succeed(c.reply);
    }

    void Resonance(ServiceCall& c) {
        const auto* v = Vertical();
        if (v == nullptr || PassedChapter(c.userId) < v->EquipResonanceUnlockChapterID)
            return Refuse(c.reply, ::Oru::ErrorCode_LevelLow, "玩家装备共鸣功能未解锁！");
        Armoury a(store, tables, c.userId);
        const auto* next = tables->EquipResonance()
                               ? tables->EquipResonance()->GetOrDefault(a.State().resonancelevel() + 1)
                               : nullptr;
        if (next == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "共鸣等级已达上限");
        std::int64_t strength = 0;
        for (std::int32_t part = 0; part < Armoury::kParts; ++part) strength += a.Part(part).strengthlevel();
        int count = 0;
        const std::int32_t suit = a.State().suitindex();
        for (std::int32_t part = 0; part < Armoury::kParts; ++part) {
            const ::App::EquipInfoData* p = a.Piece(a.WornIn(suit, part));
            const auto* row = p ? a.Row(*p) : nullptr;
            if (row && row->Step >= next->QualityCondition.Step &&
                row->Quality >= next->QualityCondition.Quality)
                ++count;
        }
        if (strength < next->NeedEquipStrengthCount || count < next->QualityCondition.Count)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "共鸣条件未达成");
        a.State().set_resonancelevel(next->Level);
        store.Atomically([&] { a.Save(); });
        c.reply.mutable_equipresonancelevelupresponse()->set_resonancelevel(next->Level);
        Succeed(c.reply);
    }

    const cfg::Equip::EquipJewelCfg* JewelRow(const ::App::EquipJewelInfoData& j) const {
        return tables && tables->EquipJewel() ? tables->EquipJewel()->GetOrDefault(j.cid()) : nullptr;
    }

    void WearJewel(ServiceCall& c) {
        const auto& req = c.request.wearequipjewelrequest();
        Armoury a(store, tables, c.userId);
        ::App::EquipJewelInfoData* jewel = a.Jewel(req.jeweluid());
        const auto* jewelRow = jewel ? JewelRow(*jewel) : nullptr;
        ::App::EquipInfoData* p = a.Piece(req.equipuid());
        const auto* row = p ? a.Row(*p) : nullptr;
        if (jewelRow == nullptr || row == nullptr)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "没有这颗宝石");
        if (jewel->iswear()) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "宝石不能重复穿戴！");
        if (jewelRow->AttrType != row->MainAttrType)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "宝石属性不符");
        if (req.wearindex() < 0 || req.wearindex() >= row->WearJewelCount)
            return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "穿戴宝石数量已最大！");
        const auto part = static_cast<std::int32_t>(row->PartType);
        for (auto& j : *a.State().mutable_equipjewelinfodatas())
            if (j.iswear() && j.parttype() == part && j.index() == req.wearindex()) j.set_iswear(false);
        jewel->set_iswear(true);
        jewel->set_index(req.wearindex());
        jewel->set_parttype(part);
        store.Atomically([&] { a.Save(); });
        c.reply.mutable_wearequipjewelresponse()->set_jeweluid(req.jeweluid());
        Succeed(c.reply);
    }

    void UnWearJewel(ServiceCall& c) {
        const std::int64_t uid = c.request.unwearequipjewelrequest().jeweluid();
        Armoury a(store, tables, c.userId);
        ::App::EquipJewelInfoData* jewel = a.Jewel(uid);
        if (jewel == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "没有这颗宝石");
        if (!jewel->iswear()) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "宝石没有穿戴不能卸下！");
        jewel->set_iswear(false);
        store.Atomically([&] { a.Save(); });
        c.reply.mutable_unwearequipjewelresponse()->set_jeweluid(uid);
        Succeed(c.reply);
    }

    // Combines the first kind of free jewel of the asked attribute that has
    // enough of one row into one jewel of the next level.
    void Synthesis(ServiceCall& c) {
        const bool hp = c.request.synthesisjewelrequest().jewelattrtype() == 1;
        const auto* v = Vertical();
        const std::int32_t need = v ? v->EquipJewelSynthesisCount : 0;
        if (need < 1) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no synthesis count");
        Armoury a(store, tables, c.userId);
        std::map<std::int32_t, std::vector<std::int64_t>> byRow;
        std::int32_t chosen = 0;
        const cfg::Equip::EquipJewelCfg* up = nullptr;
        for (const auto& j : a.State().equipjewelinfodatas()) {
            const auto* row = JewelRow(j);
            if (row == nullptr || j.iswear() || row->Level > kMaxJewelLevelToCombine) continue;
            const auto attr = static_cast<std::int32_t>(row->AttrType);
            if (hp ? attr != kHpAttr : attr == kHpAttr) continue;
            auto& list = byRow[j.cid()];
            list.push_back(j.uid());
            if (static_cast<std::int32_t>(list.size()) < need) continue;
            for (const auto* r : tables->EquipJewel()->DataList())
                if (r->AttrType == row->AttrType && r->Level == row->Level + 1) {
                    up = r;
                    break;
                }
            if (up != nullptr) {
                chosen = j.cid();
                break;
            }
        }
        if (up == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "当前没有可以合成的宝石！");
        const std::vector<std::int64_t> used = byRow[chosen];
        auto* jewels = a.State().mutable_equipjewelinfodatas();
        for (int i = jewels->size() - 1; i >= 0; --i)
            if (std::find(used.begin(), used.end(), jewels->Get(i).uid()) != used.end())
                jewels->DeleteSubrange(i, 1);
        const ::App::EquipJewelInfoData* made = a.MakeJewel(up->ID);
        if (made == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no jewel made");
        auto* out = c.reply.mutable_synthesisjewelresponse();
        *out->add_equipjewelinfodatas() = *made;
        for (const std::int64_t uid : used) out->add_desjeweluids(uid);
        store.Atomically([&] { a.Save(); });
        a.ReportMade(c.reply);
        Succeed(c.reply);
    }
};

EquipmentService::EquipmentService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                                   bool developer)
    : impl_(std::make_shared<Impl>(Impl{store, std::move(tables), developer})) {}

std::vector<Route> EquipmentService::Routes() {
    namespace E = Oru::Endpoints;
    std::shared_ptr<Impl> i = impl_;
    // No route serves a player while the design data is missing.
    auto guarded = [i](void (Impl::*f)(ServiceCall&)) {
        return [i, f](ServiceCall& c) {
            if (!i->Ready(c)) return;
            (i.get()->*f)(c);
        };
    };
    return {
        {E::kEquipGenerate, guarded(&Impl::Generate)},
        {E::kEquipWear, guarded(&Impl::Wear)},
        {E::kEquipUnload, guarded(&Impl::Unload)},
        {E::kQuickWearEquip, guarded(&Impl::QuickWear)},
        {E::kEquipSetSuitIndex, guarded(&Impl::SetSuit)},
        {E::kEquipLevelUp,
         [i](ServiceCall& c) {
             if (i->Ready(c)) i->LevelUp(c, false);
         }},
        {E::kEquipQuickLevelUp,
         [i](ServiceCall& c) {
             if (i->Ready(c)) i->LevelUp(c, true);
         }},
        {E::kEquipLevelStar, guarded(&Impl::LevelStar)},
        {E::kEquipWash, guarded(&Impl::Wash)},
        {E::kEquipLock, guarded(&Impl::Lock)},
        {E::kSetEquipSecondaryAttrLock, guarded(&Impl::LineLock)},
        {E::kEquipEnhance, guarded(&Impl::Enhance)},
        {E::kEquipDecompose, guarded(&Impl::Decompose)},
        {E::kEquipResonanceLevelUp, guarded(&Impl::Resonance)},
        {E::kWearEquipJewel, guarded(&Impl::WearJewel)},
        {E::kUnWearEquipJewel, guarded(&Impl::UnWearJewel)},
        {E::kSynthesisJewel, guarded(&Impl::Synthesis)},
    };
}

void EquipmentService::FillLogin(const Player& player, ::Server::ServerMessage& reply) {
    if (!impl_->store.Record(player.userId, Records::kEquipment.key)) return;
    Armoury a(impl_->store, impl_->tables, player.userId);
    if (!a.Unreadable()) *reply.mutable_getplayerequipdataresponse() = a.State();
}

}  // namespace PlayServer::Services
