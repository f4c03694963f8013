// The equipment system's wearing: putting pieces on and off, the selected
// suit, the slot dots and the count of a suit's pieces.
#include "App/Runtime/Equipment/EquipSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <map>

#include "App/Config/Tables.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/RedDotSystem.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Equipment/EquipEvents.h"
#include "App/Runtime/Equipment/EquipValues.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Equipment {

namespace {

using cfg::item::EquipPartType;
using Common::CheckEquipRedDot;
using Common::EquipResonanceRedDotEvent;
using Oru::App::ReplyPtr;

// The slots that QuickWearEquip and IsEquipRedDot walk through. A part left out here would get
// neither a red dot nor a check for better pieces.
constexpr std::array<EquipPartType, 6> kParts = {EquipPartType::PartOne,   EquipPartType::PartTwo,
                                                 EquipPartType::PartThree, EquipPartType::PartFour,
                                                 EquipPartType::PartFive,  EquipPartType::PartSix};

// Maps a part to the path of its red dot. A value outside the six cases gives an empty path, which
// the callers' walk over kParts never produces.
std::string PartDotPath(EquipPartType part) {
    using Common::RedDotSystem;
    switch (part) {
        case EquipPartType::PartOne:
            return RedDotSystem::EquipWeapion();
        case EquipPartType::PartTwo:
            return RedDotSystem::EquipHat();
        case EquipPartType::PartThree:
            return RedDotSystem::EquipSash();
        case EquipPartType::PartFour:
            return RedDotSystem::EquipClothes();
        case EquipPartType::PartFive:
            return RedDotSystem::EquipRing();
        case EquipPartType::PartSix:
            return RedDotSystem::EquipShoes();
    }
    return {};
}

}  // namespace

// Common end of EquipWear and QuickWearEquip. It must run after the model holds the new suit, so
// that receivers of the events and the upload work from the new state.
void EquipSystem::AfterWear() {
    SendEvent(EquipWearEvent{});
    SendEvent(CheckEquipRedDot{});
    SendEvent(EquipResonanceRedDotEvent{});
    SendEvent(Common::CombatCapacityChangeEvent{});
    UpLoadEuqipChange();
}

// Asks the server to put a piece into one of the suits and changes the model only when the reply
// succeeds. SuitIndex runs from 0 to EquipSuitCount - 1 and need not be the selected suit. Invalid
// input ends silently, without cb.
void EquipSystem::EquipWear(std::int64_t uid, std::int32_t SuitIndex, CallBack cb) {
    if (SuitIndex < 0 || SuitIndex >= EquipSuitCount || _equipModel == nullptr) return;
    const EquipItemPtr piece = _equipModel->GetEquipItemData(uid);
    const cfg::Equip::EquipItemCfg* cfg = piece ? piece->GetCfg() : nullptr;
    if (cfg == nullptr) return;
    // The part is taken from the piece's config row, so a caller cannot ask for a slot that does
    // not match the piece.
    _equipApi->EquipWear(uid, cfg->PartType, SuitIndex,
                         [alive = _alive, uid, SuitIndex, cb](const ReplyPtr& reply) {
                             EquipSystem* self = *alive;
                             if (self == nullptr || !Common::Succeeded(reply)) return;
                             const EquipItemPtr worn = self->_equipModel->GetEquipItemData(uid);
                             // The piece may have left the model since the request, and a suit
                             // should not be given a uid that no longer resolves.
                             if (!worn) return;
                             self->_equipModel->SetEquipSuit(SuitIndex, uid, true);
                             if (cb) cb();
                             self->AfterWear();
                         });
}

// The counterpart of EquipWear, with the same preconditions; the false passed to SetEquipSuit
// takes the piece off instead of putting it on.
void EquipSystem::EquipUnload(std::int64_t uid, std::int32_t SuitIndex, CallBack cb) {
    if (SuitIndex < 0 || SuitIndex >= EquipSuitCount || _equipModel == nullptr) return;
    const EquipItemPtr piece = _equipModel->GetEquipItemData(uid);
    const cfg::Equip::EquipItemCfg* cfg = piece ? piece->GetCfg() : nullptr;
    if (cfg == nullptr) return;
    _equipApi->EquipUnload(uid, cfg->PartType, SuitIndex,
                           [alive = _alive, uid, SuitIndex, cb](const ReplyPtr& reply) {
                               EquipSystem* self = *alive;
                               if (self == nullptr || !Common::Succeeded(reply)) return;
                               self->_equipModel->SetEquipSuit(SuitIndex, uid, false);
                               if (cb) cb();
                               self->SendEvent(EquipUnloadEvent{});
                               self->SendEvent(CheckEquipRedDot{});
                               self->SendEvent(EquipResonanceRedDotEvent{});
                               self->UpLoadEuqipChange();
                           });
}

// Has the server pick the best pieces, but only if a local check finds something to gain. Callback
// gets -1 for an empty bag, 0 if nothing improves and 1 if the server changed something. It is not
// called when the request fails.
void EquipSystem::QuickWearEquip(std::function<void(std::int32_t)> Callback) {
    if (_equipModel == nullptr) return;
    if (_equipModel->GetEquipCountByBag() < 1) {
        if (Callback) Callback(-1);
        return;
    }
    const auto suit = _equipModel->GetSelectEquipSuit();
    const auto& pieces = _equipModel->GetAllEquipData();
    // Finds the first unworn piece for a part; pieces without a config row never match.
    auto freeOfPart = [&](EquipPartType part) {
        return std::find_if(pieces.begin(), pieces.end(), [&](const EquipItemPtr& p) {
            const auto* cfg = p->GetCfg();
            return !p->IsWear && cfg != nullptr && cfg->PartType == part;
        });
    };
    bool better = false;
    for (const EquipPartType part : kParts) {
        // The default iterator only gives both branches the same type. It is never compared or
        // read, because suit is tested first below.
        const auto worn = suit ? suit->find(static_cast<std::int32_t>(part))
                               : std::map<std::int32_t, EquipItemPtr>::const_iterator();
        if (suit && worn != suit->end()) {
            const float score = CalcEquipAttr(*worn->second);
            for (const EquipItemPtr& p : pieces) {
                const auto* cfg = p->GetCfg();
                // The score must be strictly higher: against a worn piece scoring 135, a free one
                // with 135 changes nothing and one with 136 does. Equal pieces therefore cause no
                // request.
                if (!p->IsWear && cfg != nullptr && cfg->PartType == part && CalcEquipAttr(*p) > score)
                    better = true;
            }
            continue;
        }
        // For an empty slot any free piece is a gain, so no score is needed and the search can
        // stop.
        if (freeOfPart(part) != pieces.end()) {
            better = true;
            break;
        }
    }
    if (!better) {
        if (Callback) Callback(0);
        return;
    }
    _equipApi->QuickWearEquip([alive = _alive, Callback](const ReplyPtr& reply) {
        EquipSystem* self = *alive;
        if (self == nullptr || !Common::Succeeded(reply)) return;
        const auto& entries = reply->quickwearequipresponse().equipsuitdatas();
        // Each entry names its own suit, so the result is stored where the server put it,
        // whichever suit is selected now.
        for (const ::App::EquipSuitInfoData& entry : entries)
            self->_equipModel->SetEquipSuit(entry.suitindex(), entry.equipuid(), true);
        // An empty answer means the server found nothing to change, which reads the same as the
        // local check finding nothing.
        if (Callback) Callback(entries.empty() ? 0 : 1);
        self->AfterWear();
    });
}

// Switches the selected suit once the server agrees. An index out of range or already selected
// sends nothing and calls neither callback. Refused runs only when the reply reports a failure, so
// a caller can undo what it already shows.
void EquipSystem::SetSelectEquipSuitIndex(std::int32_t EquipSuitIndex, CallBack Callback, CallBack Refused) {
    if (_equipModel == nullptr || EquipSuitIndex < 0 || EquipSuitIndex >= EquipSuitCount ||
        EquipSuitIndex == _equipModel->SelectEquipSuitIndex)
        return;
    _equipApi->EquipSetSuitIndex(EquipSuitIndex, [alive = _alive, Callback, Refused](const ReplyPtr& reply) {
        EquipSystem* self = *alive;
        if (self == nullptr) return;
        if (!Common::Succeeded(reply)) {
            if (Refused) Refused();
            return;
        }
        // The server's index as sent: a loadout the model lacks reads as empty.
        self->_equipModel->SetSelectEquipSuitIndex(reply->equipsetsuitindexresponse().suitindex());
        // The new index is already in the model here, so Callback and the events below read the
        // newly selected suit.
        if (Callback) Callback();
        self->SendEvent(EquipSelectEquipSuitIndexEvent{});
        self->SendEvent(CheckEquipRedDot{});
        self->SendEvent(EquipResonanceRedDotEvent{});
        self->SendEvent(Common::CombatCapacityChangeEvent{});
        self->UpLoadEuqipChange();
    });
}

// Lights a slot's dot when the slot is empty in the selected suit and an unworn piece fits it. A
// better piece for a filled slot does not light it.
void EquipSystem::IsEquipRedDot() {
    if (_equipModel == nullptr || !Hooks.SetRedDot) return;
    const auto suit = _equipModel->GetSelectEquipSuit();
    const auto& pieces = _equipModel->GetAllEquipData();
    for (const EquipPartType part : kParts) {
        std::int32_t value = 0;
        // Without a selected suit every slot counts as empty.
        if (!(suit && suit->contains(static_cast<std::int32_t>(part))))
            value = std::any_of(pieces.begin(), pieces.end(),
                                [part](const EquipItemPtr& p) {
                                    const auto* cfg = p->GetCfg();
                                    return !p->IsWear && cfg != nullptr && cfg->PartType == part;
                                })
                        ? 1
                        : 0;
        // The value is written for dark slots too, since a dot lit earlier goes out only by being
        // set to 0.
        Hooks.SetRedDot(PartDotPath(part), value);
    }
}

// Counts the pieces of the selected suit with this suit type and exactly this step; a higher step
// does not count. Three matching pieces of step 3 and one of step 4 give 3 when asked for step 3.
std::int32_t EquipSystem::GetWearSuitCount(cfg::EquipSuitType suitType, std::int32_t Step) const {
    if (suitType == cfg::EquipSuitType::None || _equipModel == nullptr) return 0;
    const EquipModel::Suit* suit = _equipModel->GetSuit(_equipModel->SelectEquipSuitIndex);
    if (suit == nullptr) return 0;
    std::int32_t count = 0;
    for (const auto& [part, uid] : *suit) {
        const EquipItemPtr piece = _equipModel->GetEquipItemData(uid);
        const auto* cfg = piece ? piece->GetCfg() : nullptr;
        // A non-null cfg also proves that piece is non-null, so its suit type can be read without
        // another test.
        if (cfg != nullptr && piece->SuitType == suitType && cfg->Step == Step) ++count;
    }
    return count;
}

}  // namespace App::Runtime::Equipment
