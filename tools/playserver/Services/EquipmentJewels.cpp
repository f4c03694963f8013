/*
 * Puts jewels on equipment parts, takes them off and merges spare ones into a jewel of the next
 * level. Each handler loads an Armoury for the calling player, checks the request against the
 * stored jewels and their table rows, changes the loaded state and then calls Save in a store
 * transaction. A refusal returns before Save. A worn jewel is tied to a part type and an index
 * rather than to a piece, and merging passes over worn jewels.
 */
#include "tools/playserver/Services/EquipmentServiceImpl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <utility>

namespace PlayServer::Services {

void EquipmentService::Impl::WearJewel(ServiceCall& c) {
    const auto& req = c.request.wearequipjewelrequest();
    Armoury a(store, tables, c.userId);
    ::App::EquipJewelInfoData* jewel = a.Jewel(req.jeweluid());
    const auto* jewelRow = jewel ? JewelRow(*jewel) : nullptr;
    ::App::EquipInfoData* p = a.Piece(req.equipuid());
    const auto* row = p ? a.Row(*p) : nullptr;
    // A row is looked up only for a jewel or piece that was found, so non-null rows also mean that
    // the pointers used below are non-null.
    if (jewelRow == nullptr || row == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "没有这颗宝石");
    if (jewel->iswear()) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "宝石不能重复穿戴！");
    if (jewelRow->AttrType != row->MainAttrType)
        return Refuse(c.reply, ::Oru::ErrorCode_Fail, "宝石属性不符");
    // Indexes start at 0: a WearJewelCount of 2 accepts 0 and 1 and refuses 2, and a count of 0
    // refuses every index.
    if (req.wearindex() < 0 || req.wearindex() >= row->WearJewelCount)
        return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "穿戴宝石数量已最大！");
    const auto part = static_cast<std::int32_t>(row->PartType);
    // The jewel already in this slot comes off first, so that no two worn jewels share a part and
    // index. Its old part and index stay in the record and mean something only while iswear is
    // set.
    for (auto& j : *a.State().mutable_equipjewelinfodatas())
        if (j.iswear() && j.parttype() == part && j.index() == req.wearindex()) j.set_iswear(false);
    jewel->set_iswear(true);
    jewel->set_index(req.wearindex());
    jewel->set_parttype(part);
    store.Atomically([&] { a.Save(); });
    c.reply.mutable_wearequipjewelresponse()->set_jeweluid(req.jeweluid());
    Succeed(c.reply);
}

void EquipmentService::Impl::UnWearJewel(ServiceCall& c) {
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

void EquipmentService::Impl::Synthesis(ServiceCall& c) {
    // The request and the table number attributes differently: 1 here selects rows whose AttrType
    // is kHpAttr, which is 2. Any other value selects the jewels of all other attributes.
    const bool hp = c.request.synthesisjewelrequest().jewelattrtype() == 1;
    const auto* v = Vertical();
    const std::int32_t need = v ? v->EquipJewelSynthesisCount() : 0;
    if (need < 1) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no synthesis count");
    Armoury a(store, tables, c.userId);
    std::map<std::int32_t, std::vector<std::int64_t>> byRow;
    std::int32_t chosen = 0;
    const cfg::Equip::EquipJewelCfg* up = nullptr;
    for (const auto& j : a.State().equipjewelinfodatas()) {
        const auto* row = JewelRow(j);
        if (row == nullptr || j.iswear() || !cfg::Rules::JewelCombinable(*row)) continue;
        const auto attr = static_cast<std::int32_t>(row->AttrType);
        if (hp ? attr != kHpAttr : attr == kHpAttr) continue;
        auto& list = byRow[j.cid()];
        list.push_back(j.uid());
        // Jewels are counted per cid in stored order. With a need of 3 and cids 7, 8, 7, 7, the
        // fourth jewel completes cid 7.
        if (static_cast<std::int32_t>(list.size()) < need) continue;
        for (const auto* r : tables->EquipJewel()->DataList())
            if (r->AttrType == row->AttrType && r->Level == row->Level + 1) {
                up = r;
                break;
            }
        // A cid without a next-level row leaves this null and the scan goes on to other cids. A
        // cid that has one stops the scan as soon as its count is reached, so the chosen list
        // holds exactly the needed number.
        if (up != nullptr) {
            chosen = j.cid();
            break;
        }
    }
    if (up == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "当前没有可以合成的宝石！");
    const std::vector<std::int64_t> used = byRow[chosen];
    auto* jewels = a.State().mutable_equipjewelinfodatas();
    // Walking from the back keeps the indexes still to be visited valid after each deletion.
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

}  // namespace PlayServer::Services
