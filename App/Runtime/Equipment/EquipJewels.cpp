// The equipment system's resonance and jewels.
#include "App/Runtime/Equipment/EquipSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/EquipRules.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Equipment/EquipEvents.h"
#include "App/Runtime/Equipment/EquipValues.h"

namespace App::Runtime::Equipment {

namespace {

using cfg::item::EquipPartType;
using cfg::Role::AttrType;
using Common::EquipResonanceRedDotEvent;
using Oru::App::ReplyPtr;
using Oru::App::Stats::StatsProperties;

}  // namespace

// Without the model this is true, which is what lets IsEquipResonanceLevelUp use the model after
// this one check. Without the table the top is 0, so any level from 0 up counts as the maximum and
// no level-up is requested.
bool EquipSystem::IsMaxEquipResonanceLevel() const {
    const cfg::Tables* t = EquipTables();
    const std::int32_t top = t && t->EquipResonance() ? cfg::Rules::TopResonance(*t->EquipResonance()) : 0;
    return _equipModel == nullptr || _equipModel->GetResonanceLevel() >= top;
}

// Checks the chapter, then the cap, and only then asks the server; whether the suit meets the next
// row's conditions is not tested here.
void EquipSystem::EquipResonanceLevelUp(CallBack Callback) {
    if (_equipModel == nullptr) return;
    if (Hooks.PassHighestChapter() < _equipModel->EquipResonanceUnlockChapterID) {
        Hooks.Toast("玩家装备共鸣功能未解锁！");
        return;
    }
    if (IsMaxEquipResonanceLevel()) return;
    _equipApi->EquipResonanceLevelUp([alive = _alive, Callback](const ReplyPtr& reply) {
        // The handler captures the alive handle instead of this, because the reply can come after
        // the system is gone. A null in it must end the handler before any member is touched.
        EquipSystem* self = *alive;
        if (self == nullptr || !Common::Succeeded(reply)) return;
        // The level is the one the server reports, not the old one plus one. It is stored before
        // the callback and the events, so whoever they reach reads the new level.
        self->_equipModel->SetResonanceLevel(reply->equipresonancelevelupresponse().resonancelevel());
        if (Callback) Callback();
        self->SendEvent(EquipResonanceLevelUpEvent{});
        self->SendEvent(EquipResonanceRedDotEvent{});
        self->SendEvent(Common::CombatCapacityChangeEvent{});
    });
}

// Drives a yes or no answer from the selected suit: the worn pieces and the summed strength levels
// are held against the next resonance row. The strength sum runs over the part records, not over
// the pieces, so an empty part still adds its level.
bool EquipSystem::IsEquipResonanceLevelUp() const {
    if (IsMaxEquipResonanceLevel()) return false;
    if (!Hooks.IsUnlockFunction || !Hooks.IsUnlockFunction(kResonanceFunctionId)) return false;
    const EquipModel::Suit* suit = _equipModel->GetSuit(_equipModel->SelectEquipSuitIndex);
    if (suit == nullptr) return false;
    const auto* next = _equipModel->GetNextResonanceCfg();
    if (next == nullptr) return false;
    // Saturated, as the resonance screen sums it: a plain sum could wrap.
    const std::int32_t s = _equipModel->SumStrengthLevel();
    std::vector<cfg::Rules::WornPiece> worn;
    for (const auto& [partType, uid] : *suit) {
        const EquipItemPtr piece = _equipModel->GetEquipItemData(uid);
        // A uid with no piece in the bag, or a piece with no config row, is left out and so cannot
        // help to meet the row's conditions.
        if (const auto* cfg = piece ? piece->GetCfg() : nullptr)
            worn.push_back({cfg->Step, cfg->Quality, piece->SuitType});
    }
    return cfg::Rules::ResonanceReached(*next, worn, s);
}

// The uid names a piece, but the jewel ends up on that piece's part, so it stays when another
// piece is worn there. Nothing changes locally until the server's reply confirms the jewel.
void EquipSystem::WearEquipJewel(std::int32_t wearIndex, std::int64_t jewelUid, std::int64_t equipUid) {
    const EquipItemPtr piece = _equipModel ? _equipModel->GetEquipItemData(equipUid) : nullptr;
    const auto jewel = _equipModel ? _equipModel->GetEquipJewelData(jewelUid) : nullptr;
    const auto* cfg = piece ? piece->GetCfg() : nullptr;
    EquipPartData* part = cfg ? _equipModel->GetEquipPartData(cfg->PartType) : nullptr;
    if (!jewel || part == nullptr) return;
    if (jewel->IsWear) {
        Hooks.Toast("宝石不能重复穿戴！");
        return;
    }
    const bool slotTaken = part->GetJewelDataByIndex(wearIndex) != nullptr;
    // The limit holds only for an empty slot, since filling a taken one replaces its jewel. With
    // WearJewelCount 2 and slots 0 and 1 filled, index 1 goes ahead and index 2 is refused.
    if (static_cast<std::int32_t>(part->EquipJewelDatas.size()) >= cfg->WearJewelCount && !slotTaken) {
        Hooks.Toast("穿戴宝石数量已最大！");
        return;
    }
    // The jewel, the piece and its part are the ones asked about, whatever happens to them before the reply.
    _equipApi->WearEquipJewel(
        wearIndex, jewelUid, equipUid,
        [alive = _alive, wearIndex, jewelUid, j = jewel, p = piece, partType = cfg->PartType](
            const ReplyPtr& reply) {
            EquipSystem* self = *alive;
            if (self == nullptr || !Common::Succeeded(reply) ||
                reply->wearequipjewelresponse().jeweluid() != jewelUid)
                return;
            // The part is looked up by type again instead of capturing the pointer taken before
            // the request, which need not still be valid when the reply arrives.
            EquipPartData* pd = self->_equipModel->GetEquipPartData(partType);
            if (pd == nullptr) return;
            // The slot is read again: the reply may follow another change of it.
            const auto last = std::find_if(pd->EquipJewelDatas.begin(), pd->EquipJewelDatas.end(),
                                           [wearIndex](const auto& w) { return w->Index == wearIndex; });
            // The old jewel leaves the slot before the new one enters, so the part keeps one jewel
            // per index. The order also covers the same jewel being confirmed twice: it is taken
            // out, then marked worn again below.
            if (last != pd->EquipJewelDatas.end()) {
                (*last)->IsWear = false;
                pd->EquipJewelDatas.erase(last);
            }
            j->IsWear = true;
            j->Index = wearIndex;
            j->PartType = pd->PartType;
            pd->EquipJewelDatas.push_back(j);
            self->SendEvent(WearEquipJewelEvent{});
            self->SendEvent(Common::CombatCapacityChangeEvent{});
            if (self->Hooks.Track) {
                StatsProperties props = self->PieceProperties(*p);
                props.Add("gem", fmt::format("{0}", j->Cid));
                self->Hooks.Track("equip_embed", props);
            }
            // Comes after the model change, as do the events above, so that what is uploaded
            // includes the new jewel.
            self->UpLoadEuqipChange();
        });
}

void EquipSystem::UnWearEquipJewel(std::int64_t jewelUid, EquipPartType partType) {
    const auto jewel = _equipModel ? _equipModel->GetEquipJewelData(jewelUid) : nullptr;
    if (!jewel) return;
    if (!jewel->IsWear) {
        Hooks.Toast("宝石没有穿戴不能卸下！");
        return;
    }
    _equipApi->UnWearEquipJewel(jewelUid, [alive = _alive, jewelUid, partType](const ReplyPtr& reply) {
        EquipSystem* self = *alive;
        if (self == nullptr || !Common::Succeeded(reply) ||
            reply->unwearequipjewelresponse().jeweluid() != jewelUid)
            return;
        // Looked up again by uid, since the jewel may have left the model while the request was
        // under way; then there is nothing to take off.
        const auto j = self->_equipModel->GetEquipJewelData(jewelUid);
        if (!j) return;
        j->IsWear = false;
        // Off every part, not the caller's alone, so no part keeps a jewel that is not worn.
        for (EquipPartData* pd : self->_equipModel->GetEquipPartDatas()) std::erase(pd->EquipJewelDatas, j);
        (void)partType;
        self->SendEvent(UnWearEquipJewelEvent{});
        self->SendEvent(Common::CombatCapacityChangeEvent{});
        self->UpLoadEuqipChange();
    });
}

// Only checks that a combination is possible and sends the attribute kind; the reply names the
// jewels that were used up.
void EquipSystem::SynthesisJewel(AttrType JewelAttrType) {
    if (_equipModel == nullptr) return;
    const cfg::Vertical* v = EquipVertical();
    const std::int32_t need = v ? v->EquipJewelSynthesisCount() : 0;
    std::map<std::int32_t, std::int32_t> counts;
    bool ready = false;
    for (const auto& jewel : _equipModel->GetJewelDatas()) {
        const auto* cfg = jewel->GetCfg();
        if (jewel->IsWear || cfg == nullptr || !cfg::Rules::JewelCombinable(*cfg) ||
            cfg->AttrType != JewelAttrType)
            continue;
        // Counted per Cid, because only jewels of the same row combine. If three are needed, two
        // of one Cid and two of another are not enough, while a third of either is.
        if (++counts[jewel->Cid] >= need) {
            ready = true;
            break;
        }
    }
    if (!ready) {
        Hooks.Toast("当前没有可以合成的宝石！");
        return;
    }
    // The request carries 1 for HP and 0 for any other attribute type.
    _equipApi->SynthesisJewel(JewelAttrType == AttrType::HP ? 1 : 0, [alive = _alive](const ReplyPtr& reply) {
        EquipSystem* self = *alive;
        if (self == nullptr || !Common::Succeeded(reply)) return;
        for (const std::int64_t uid : reply->synthesisjewelresponse().desjeweluids())
            self->_equipModel->RemoveJewel(uid);
        self->SendEvent(SynthesisJewelEvent{});
        self->SendEvent(Common::CombatCapacityChangeEvent{});
    });
}

}  // namespace App::Runtime::Equipment
