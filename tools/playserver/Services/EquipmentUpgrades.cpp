/*
 * Handles the requests that raise a player's equipment: strength and star levels of a part, the
 * secondary lines of a piece, its enhancement, and the resonance level. Each handler builds an
 * Armoury for the user, refuses while a condition fails, changes the Armoury's state in memory and
 * then has a.Save() run. Handlers that cost items give the save to PayAndRun together with the
 * costs; the free ones run it in store.Atomically. A change made before PayAndRun is therefore
 * only kept when that call succeeds, and the reply is filled after it.
 */
#include "tools/playserver/Services/EquipmentServiceImpl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace PlayServer::Services {

// The uid only serves to find the part: strength is kept per part, so another piece of the same
// part type has the same level. A quick request tries up to kQuickLevels levels, a plain one a
// single level.
void EquipmentService::Impl::LevelUp(ServiceCall& c, bool quick) {
    Armoury a(store, tables, c.userId);
    ::App::EquipInfoData* p = a.Piece(c.request.equipleveluprequest().uid());
    // A null row stands for both an unknown uid and a piece without a design row, so the one check
    // below covers the two.
    const auto* row = p ? a.Row(*p) : nullptr;
    if (row == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "没有这件装备");
    ::App::EquipPartInfoData& part = a.Part(static_cast<std::int32_t>(row->PartType));
    const std::int32_t limit = StrengthLimit(*row);
    if (part.strengthlevel() >= limit)
        return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "装备已达最大等级!");
    Rewards costs, changed;
    // A working copy; the part keeps its old level until the loop is done, which lets the
    // comparison after the loop tell whether any level was gained.
    std::int32_t level = part.strengthlevel();
    std::map<std::int32_t, std::int64_t> held;
    // One snapshot of the balances serves the whole loop. An item the player lacks reads as 0
    // through operator[].
    for (const auto& i : store.Items(c.userId)) held[i.id()] = i.num();
    // Each round prices one more level against the full balance. With 25 of an item and 10 needed
    // per level, the totals are 10, 20 and 30: the third is not affordable, so a quick request
    // gains two levels and pays 20.
    for (int n = 0; n < (quick ? kQuickLevels : 1) && level < limit; ++n) {
        const auto* cost = StrengthCost(level);
        // A level without a cost row ends the run, and levels already priced still count.
        if (cost == nullptr) break;
        // The running total is extended in a copy and taken over only when affordable, so costs
        // never holds the price of a level that was not gained.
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

// The cap comes from the star levels of all parts together, indexed by part type. Without the star
// table it is 0, which LevelStar answers as the limit reached.
std::int32_t EquipmentService::Impl::StarLimit(Armoury& a) const {
    const auto* t = tables ? tables->EquipLevelStar() : nullptr;
    if (t == nullptr) return 0;
    std::array<std::int32_t, Armoury::kParts> stars{};
    for (std::int32_t part = 0; part < Armoury::kParts; ++part)
        stars[static_cast<std::size_t>(part)] = a.Part(part).awakelevel();
    return cfg::Rules::ReachableStarLevel(*t, stars);
}

void EquipmentService::Impl::LevelStar(ServiceCall& c) {
    const auto& req = c.request.equiplevelstarrequest();
    // The part type comes from the request and must lie in 0 to kParts - 1 before it is used in
    // a.Part().
    if (req.parttype() < 0 || req.parttype() >= Armoury::kParts)
        return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no such part");
    // Missing tables or a missing row leave lock null and count as locked. Past this check tables
    // is known to be set, so the lines below use it without testing it again.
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
    // Star rows are looked up by the level they lead to, hence the current level plus one.
    const auto* next =
        tables->EquipLevelStar() ? tables->EquipLevelStar()->GetOrDefault(part.awakelevel() + 1) : nullptr;
    if (part.awakelevel() >= limit || next == nullptr)
        return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "升星等级已达上限!");
    // One item is the price of the attempt, whether the roll succeeds or not.
    const Rewards costs{{req.costitemid(), 1}};
    // A roll below the chance in percent succeeds; the bonus of earlier
    // failures and the item's own add to the table's rate.
    const double chance =
        static_cast<double>(next->LevelStarRatio) + part.levelstarenhanceratio() + item->EnhanceRatio;
    // With a table rate of 30, a stored bonus of 10 and an item ratio of 5 the chance is 45: a
    // roll of 0.44 succeeds, one of 0.46 fails.
    const bool success = a.Unit() * 100.0 < chance;
    if (success) {
        part.set_awakelevel(next->AwakeLevel);
        // Success clears the bonus, so it only builds up over failures in a row.
        part.set_levelstarenhanceratio(0);
    } else {
        // The sum is taken in 64 bits and capped at 100 before it is narrowed, so it can't
        // overflow however large the stored value is.
        part.set_levelstarenhanceratio(static_cast<std::int32_t>(
            std::min<std::int64_t>(part.levelstarenhanceratio() + std::int64_t{kStarFailBonus}, 100)));
    }
    // Both outcomes are saved, since a failure changes the stored bonus too.
    if (!PayAndRun(c.userId, costs, [&] { a.Save(); }))
        return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "升星道具不足!");
    Report(store, c.reply, c.userId, costs);
    auto* out = c.reply.mutable_equiplevelstarresponse();
    out->set_awakelevel(part.awakelevel());
    out->set_parttype(req.parttype());
    out->set_ehanceratio(part.levelstarenhanceratio());
    Succeed(c.reply);
}

void EquipmentService::Impl::Wash(ServiceCall& c) {
    Armoury a(store, tables, c.userId);
    ::App::EquipInfoData* p = a.Piece(c.request.equipwashrequest().uid());
    const auto* row = p ? a.Row(*p) : nullptr;
    if (row == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "没有这件装备");
    int locked = 0;
    for (const auto& line : p->secondattrs()) locked += line.islock() ? 1 : 0;
    // A piece without secondary lines is refused here as well, because 0 >= 0 holds.
    if (locked >= p->secondattrs_size()) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "未选择洗练词条！");
    const auto* cost = tables->EquipWashCost() ? tables->EquipWashCost()->GetOrDefault(row->Step) : nullptr;
    if (cost == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no wash cost");
    Rewards costs;
    // The price depends on the step of the piece and on how many lines are kept locked.
    for (const auto& s : cfg::Rules::WashCost(cost, locked)) Merge(costs, s.Id, s.Num);
    // Only the kind is rolled anew. Index and lock stay, so LineLock still finds the line by the
    // same index.
    for (auto& line : *p->mutable_secondattrs())
        if (!line.islock()) line.set_attrtype(a.RollLineKind());
    if (!PayAndRun(c.userId, costs, [&] { a.Save(); }))
        return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "道具不足！");
    Report(store, c.reply, c.userId, costs);
    *c.reply.mutable_equipwashresponse()->mutable_attr() = p->secondattrs();
    Succeed(c.reply);
}

// Flips the lock instead of setting a requested value: sending the same request twice restores the
// first state.
void EquipmentService::Impl::LineLock(ServiceCall& c) {
    const auto& req = c.request.setequipsecondaryattrlockrequest();
    Armoury a(store, tables, c.userId);
    ::App::EquipInfoData* p = a.Piece(req.equipuid());
    if (p == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "没有这件装备");
    int at = -1;
    // The search runs to the end, so among lines with the same index the last one is taken.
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

void EquipmentService::Impl::Enhance(ServiceCall& c) {
    const std::int64_t uid = c.request.equipenhancerequest().equipuid();
    Armoury a(store, tables, c.userId);
    ::App::EquipInfoData* p = a.Piece(uid);
    const auto* row = p ? a.Row(*p) : nullptr;
    if (row == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "没有这件装备");
    const std::int32_t q = EnhanceSteps();
    // q == 0 has to be refused before the modulus below divides by it. With q at 5, pieces at
    // levels 0 to 19 can go up, and levels 5, 10, 15 and 20 are the ones that try a promotion.
    if (q == 0 || p->level() >= 4 * q || row->Quality >= TypeQuality::UR)
        return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "该装备已是最高品质，无法晋级！");
    // The price is read from the row the piece has now, before a promotion can change its cid.
    const cfg::item::Simple* cost = EnhanceCost(*row);
    if (cost == nullptr || cost->Num < 1) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no enhance cost");
    const Rewards costs{{cost->Id, cost->Num}};
    p->set_level(p->level() + 1);
    // Keeps a running total of the material spent on this piece.
    p->set_enhancelevelcost(p->enhancelevelcost() + cost->Num);
    if (p->level() % q == 0) {
        // Without a promoted row the level still rises and the cid stays.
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

// Raises resonance by one row per request and costs no items; the conditions are the strength
// levels summed over all parts and the pieces worn in the current suit.
void EquipmentService::Impl::Resonance(ServiceCall& c) {
    const auto* v = Vertical();
    if (v == nullptr || PassedChapter(c.userId) < v->EquipResonanceUnlockChapterID())
        return Refuse(c.reply, ::Oru::ErrorCode_LevelLow, "玩家装备共鸣功能未解锁！");
    Armoury a(store, tables, c.userId);
    const auto* next = tables->EquipResonance()
                           ? cfg::Rules::NextResonance(*tables->EquipResonance(), a.State().resonancelevel())
                           : nullptr;
    if (next == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "共鸣等级已达上限");
    std::int64_t strength = 0;
    for (std::int32_t part = 0; part < Armoury::kParts; ++part) strength += a.Part(part).strengthlevel();
    std::vector<cfg::Rules::WornPiece> worn;
    const std::int32_t suit = a.State().suitindex();
    // A part with no piece, or with a piece that has no row, adds nothing, so worn can be shorter
    // than kParts.
    for (std::int32_t part = 0; part < Armoury::kParts; ++part) {
        const ::App::EquipInfoData* p = a.Piece(a.WornIn(suit, part));
        if (const auto* row = p ? a.Row(*p) : nullptr)
            worn.push_back({.Step = row->Step, .Quality = row->Quality});
    }
    // Clamped, the sum compares with the 32-bit need as the full sum does.
    const auto sum = static_cast<std::int32_t>(std::clamp<std::int64_t>(strength, INT32_MIN, INT32_MAX));
    if (!cfg::Rules::ResonanceReached(*next, worn, sum))
        return Refuse(c.reply, ::Oru::ErrorCode_Fail, "共鸣条件未达成");
    a.State().set_resonancelevel(next->Level);
    store.Atomically([&] { a.Save(); });
    c.reply.mutable_equipresonancelevelupresponse()->set_resonancelevel(next->Level);
    Succeed(c.reply);
}

}  // namespace PlayServer::Services
