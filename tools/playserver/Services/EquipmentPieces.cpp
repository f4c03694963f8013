/*
 * Creates, wears, locks and breaks down equipment pieces, and selects the active suit. Each
 * handler works on an Armoury loaded for the calling player and calls Save inside a store
 * transaction once its checks have passed, so a refused request returns with nothing saved.
 * Wearing goes through slots named by suit and part, which Wear, Unload and QuickWear all change
 * with SetSlot. Decompose also grants items, in the same transaction that saves the removal.
 */
#include "tools/playserver/Services/EquipmentServiceImpl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <utility>

namespace PlayServer::Services {

void EquipmentService::Impl::Generate(ServiceCall& c) {
    // Only a service built with the developer flag hands out pieces on request.
    if (!developer) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "developer request");
    const auto& req = c.request.equipgeneraterequest();
    int total = 0;
    // The whole request is checked before a piece is made, so one bad entry refuses all of them.
    for (const auto& g : req.equipgeneratedatas()) {
        if (!tables || !tables->Equips() || !tables->Equips()->GetOrDefault(g.equipcid()))
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no such equipment");
        if (g.count() < 1) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "count below 1");
        // Capping each count at 101 keeps the sum from overflowing while still pushing it past the
        // limit. The total is at most 100 before an entry, so it never exceeds 201, even for a
        // count of two billion.
        total += std::min(g.count(), kMaxGenerated + 1);
        if (total > kMaxGenerated) return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "too many pieces");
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

void EquipmentService::Impl::Wear(ServiceCall& c) {
    const auto& req = c.request.equipwearrequest();
    Armoury a(store, tables, c.userId);
    if (!Slotted(c, a, req.uid(), req.waerpart(), req.suitindex())) return;
    a.SetSlot(req.suitindex(), req.waerpart(), req.uid());
    store.Atomically([&] { a.Save(); });
    c.reply.mutable_equipwearresponse();
    Succeed(c.reply);
}

void EquipmentService::Impl::Unload(ServiceCall& c) {
    const auto& req = c.request.equipunloadrequest();
    Armoury a(store, tables, c.userId);
    if (!Slotted(c, a, req.uid(), req.unloadpart(), req.suitindex())) return;
    // Slotted proves only that the piece is owned and fits the part. Without this check, naming a
    // spare piece would empty a slot that holds another one.
    if (a.WornIn(req.suitindex(), req.unloadpart()) != req.uid())
        return Refuse(c.reply, ::Oru::ErrorCode_Fail, "装备没有穿戴");
    // A uid of 0 marks the slot as empty.
    a.SetSlot(req.suitindex(), req.unloadpart(), 0);
    store.Atomically([&] { a.Save(); });
    c.reply.mutable_equipunloadresponse();
    Succeed(c.reply);
}

void EquipmentService::Impl::QuickWear(ServiceCall& c) {
    Armoury a(store, tables, c.userId);
    const std::int32_t suit = a.State().suitindex();
    auto* out = c.reply.mutable_quickwearequipresponse();
    for (std::int32_t part = 0; part < Armoury::kParts; ++part) {
        // Strength belongs to the part and not to the piece, so all candidates and the worn piece
        // are scored with the same level.
        const std::int32_t strength = a.Part(part).strengthlevel();
        auto Score = [&](const cfg::Equip::EquipItemCfg& row, const ::App::EquipInfoData& p) {
            // The explicit this is needed because the bare name would find the lambda itself.
            return this->Score(row, p, strength);
        };
        const ::App::EquipInfoData* worn = a.Piece(a.WornIn(suit, part));
        const auto* wornRow = worn ? a.Row(*worn) : nullptr;
        const ::App::EquipInfoData* best = nullptr;
        const cfg::Equip::EquipItemCfg* bestRow = nullptr;
        for (const auto& p : a.State().equipdatas()) {
            const auto* row = a.Row(p);
            if (row == nullptr || p.iswear() || static_cast<std::int32_t>(row->PartType) != part) continue;
            // The strict comparison keeps the earlier piece in stored order when two scores are
            // equal.
            if (best == nullptr || Score(*row, p) > Score(*bestRow, *best)) best = &p, bestRow = row;
        }
        if (best == nullptr) continue;
        // A tie leaves the worn piece on. An empty slot, or a worn piece without a table row, has
        // no wornRow and takes the best candidate whatever its score.
        if (wornRow != nullptr && !(Score(*bestRow, *best) > Score(*wornRow, *worn))) continue;
        const std::int64_t uid = best->uid();
        a.SetSlot(suit, part, uid);
        auto* e = out->add_equipsuitdatas();
        e->set_parttype(part);
        e->set_equipuid(uid);
        e->set_suitindex(suit);
    }
    // When no slot changed there is nothing to save, and the reply succeeds with an empty list.
    if (out->equipsuitdatas_size() > 0) store.Atomically([&] { a.Save(); });
    Succeed(c.reply);
}

void EquipmentService::Impl::SetSuit(ServiceCall& c) {
    const std::int32_t suit = c.request.equipsetsuitindexrequest().suitindex();
    if (suit < 0 || suit >= Armoury::kSuits) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no such suit");
    Armoury a(store, tables, c.userId);
    a.State().set_suitindex(suit);
    store.Atomically([&] { a.Save(); });
    c.reply.mutable_equipsetsuitindexresponse()->set_suitindex(suit);
    Succeed(c.reply);
}

void EquipmentService::Impl::Lock(ServiceCall& c) {
    const auto& req = c.request.equiplockrequest();
    Armoury a(store, tables, c.userId);
    ::App::EquipInfoData* p = a.Piece(req.uid());
    if (p == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "没有这件装备");
    // The flag is set to the requested value and not toggled, so a repeated request has no further
    // effect. Decompose refuses a piece while it is set.
    p->set_islock(req.islock());
    store.Atomically([&] { a.Save(); });
    c.reply.mutable_equiplockresponse()->set_islock(p->islock());
    Succeed(c.reply);
}

void EquipmentService::Impl::Decompose(ServiceCall& c) {
    const auto& uids = c.request.equipdecomposerequest().uids();
    if (uids.empty()) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "没有选择装备");
    Armoury a(store, tables, c.userId);
    // Without the Vertical table the ratio is 0 and a piece returns just its base gain.
    const float ratio = Vertical() ? Vertical()->EquipEnhanceDisassembleRatio() : 0.0f;
    std::set<std::int64_t> seen;
    Rewards refund;
    for (const std::int64_t uid : uids) {
        ::App::EquipInfoData* p = a.Piece(uid);
        const auto* row = p ? a.Row(*p) : nullptr;
        // The set refuses a uid listed twice, which would otherwise be refunded twice for one
        // piece.
        if (row == nullptr || !seen.insert(uid).second)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "没有这件装备");
        if (p->islock()) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "装备已锁定");
        if (a.WornAnywhere(uid)) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "装备穿戴中");
        // The base gain and a share of the enhancement spent, truncated.
        const float share = ratio * static_cast<float>(p->enhancelevelcost());
        // The bounds keep the cast within the 64-bit range, as converting a float outside it is
        // undefined. With a ratio of 0.5 and 25 spent, the share is 12.5 and 12 is added; a base
        // gain of 10 then refunds 22.
        const std::int64_t extra =
            std::isfinite(share) && share > 0 && share < 9.0e15f ? static_cast<std::int64_t>(share) : 0;
        Merge(refund, row->DisassembleGainItem.Id, row->DisassembleGainItem.Num + extra);
    }
    a.RemovePieces({uids.begin(), uids.end()});
    // Removal and refund share one transaction, so the pieces cannot be lost without the items
    // being granted, nor the items granted while the pieces stay.
    store.Atomically([&] {
        a.Save();
        if (!refund.empty()) store.Grant(c.userId, refund);
    });
    ReportGranted(store, c.reply, c.userId, refund, refund);
    c.reply.mutable_equipdecomposeresponse();
    Succeed(c.reply);
}

}  // namespace PlayServer::Services
