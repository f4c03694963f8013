/*
 * Turns equipment actions into protobuf requests and hands them to Send with an endpoint and the
 * caller's callback. The methods are independent and keep no state here; results come back through
 * the callback. Two of them can return without sending: EquipGenerate for an empty list, and
 * SetEquipSecondaryAttrLock for a uid too large for its field.
 */
#include "App/Runtime/Equipment/EquipApi.h"

#include <limits>
#include <string>

#include "App/Protobuf/Client.pb.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Equipment {

namespace E = Oru::Endpoints;

void EquipApi::GetAllEquipItemData(CallBack cb) {
    Send(E::kEquipAllData, ::Client::EquipAllDataRequest(), std::move(cb));
}

void EquipApi::EquipGenerate(std::span<const std::pair<std::int32_t, std::int32_t>> GenerateData,
                             CallBack cb) {
    // Nothing is sent here, so cb is never called; a caller that waits for it must test for an
    // empty list itself.
    if (GenerateData.empty()) return;
    ::Client::EquipGenerateRequest req;
    // Pairs are sent as given: a cid listed twice makes two entries, and counts are not checked.
    for (const auto& [cid, count] : GenerateData) {
        ::App::EquipGenerateInfoData* d = req.add_equipgeneratedatas();
        d->set_equipcid(cid);
        d->set_count(count);
    }
    Send(E::kEquipGenerate, req, std::move(cb));
}

void EquipApi::EquipLevelUp(std::int64_t Uid, CallBack cb) {
    ::Client::EquipLevelUpRequest req;
    req.set_uid(Uid);
    Send(E::kEquipLevelUp, req, std::move(cb));
}

// Uses the same message type as EquipLevelUp; the endpoint alone tells the two actions apart.
void EquipApi::EquipQuickLevelUp(std::int64_t Uid, CallBack cb) {
    ::Client::EquipLevelUpRequest req;
    req.set_uid(Uid);
    Send(E::kEquipQuickLevelUp, req, std::move(cb));
}

void EquipApi::EquipWear(std::int64_t Uid, cfg::item::EquipPartType PartType, std::int32_t SuitIndex,
                         CallBack cb) {
    ::Client::EquipWearRequest req;
    req.set_uid(Uid);
    // The setter's spelling follows the field name in the generated message. The enum travels as
    // its number, so its values have to match those the service uses.
    req.set_waerpart(static_cast<std::int32_t>(PartType));
    req.set_suitindex(SuitIndex);
    Send(E::kEquipWear, req, std::move(cb));
}

void EquipApi::EquipUnload(std::int64_t Uid, cfg::item::EquipPartType PartType, std::int32_t SuitIndex,
                           CallBack cb) {
    ::Client::EquipUnloadRequest req;
    req.set_uid(Uid);
    req.set_unloadpart(static_cast<std::int32_t>(PartType));
    req.set_suitindex(SuitIndex);
    Send(E::kEquipUnload, req, std::move(cb));
}

// Addresses an equipment part and a cost item, not a single piece, so no uid is sent.
void EquipApi::EquipLevelStar(cfg::item::EquipPartType partType, std::int32_t Costid, CallBack cb) {
    ::Client::EquipLevelStarRequest req;
    req.set_parttype(static_cast<std::int32_t>(partType));
    req.set_costitemid(Costid);
    Send(E::kEquipLevelStar, req, std::move(cb));
}

void EquipApi::EquipQuickLevelStar(std::int32_t SatrLevel, CallBack cb) {
    ::Client::EquipQuickLevelStarRequest req;
    req.set_qualitylevel(SatrLevel);
    Send(E::kEquipQuickLevelStar, req, std::move(cb));
}

void EquipApi::EquipWash(std::int64_t Uid, CallBack cb) {
    ::Client::EquipWashRequest req;
    req.set_uid(Uid);
    Send(E::kEquipWash, req, std::move(cb));
}

void EquipApi::EquipLock(std::int64_t Uid, bool IsLock, CallBack cb) {
    ::Client::EquipLockRequest req;
    req.set_uid(Uid);
    // Sends the wanted state, not a toggle, so repeating a call asks for the same result.
    req.set_islock(IsLock);
    Send(E::kEquipLock, req, std::move(cb));
}

void EquipApi::EquipRefining(std::int64_t Uid, CallBack cb) {
    ::Client::EquipRefiningRequest req;
    req.set_uid(Uid);
    Send(E::kEquipRefining, req, std::move(cb));
}

void EquipApi::EquipDecompose(std::span<const std::int64_t> Uids, CallBack cb) {
    ::Client::EquipDecomposeRequest req;
    // An empty list still sends a request, unlike in EquipGenerate.
    for (const std::int64_t uid : Uids) req.add_uids(uid);
    Send(E::kEquipDecompose, req, std::move(cb));
}

void EquipApi::EquipSetSuitIndex(std::int32_t SuitIndex, CallBack cb) {
    ::Client::EquipSetSuitIndexRequest req;
    req.set_suitindex(SuitIndex);
    Send(E::kEquipSetSuitIndex, req, std::move(cb));
}

void EquipApi::EquipResonanceLevelUp(CallBack cb) {
    Send(E::kEquipResonanceLevelUp, ::Client::EquipResonanceLevelUpRequest(), std::move(cb));
}

bool EquipApi::SetEquipSecondaryAttrLock(std::int64_t uid, std::int32_t attrIndex, CallBack cb) {
    // Tested before the cast because narrowing would name another uid: 2147483648 is one past the
    // limit and would become -2147483648.
    if (uid < std::numeric_limits<std::int32_t>::min() || uid > std::numeric_limits<std::int32_t>::max()) {
        Vell::Log::Error("EquipApi: uid " + std::to_string(uid) +
                         " does not fit the line-lock request; nothing was sent");
        // The callback does not run in this case, so the return value is the caller's one sign of
        // it.
        return false;
    }
    ::Client::SetEquipSecondaryAttrLockRequest req;
    req.set_equipuid(static_cast<std::int32_t>(uid));
    req.set_index(attrIndex);
    Send(E::kSetEquipSecondaryAttrLock, req, std::move(cb));
    // True means that the request was handed to Send, not that the service accepted it.
    return true;
}

void EquipApi::QuickWearEquip(CallBack cb) {
    // The request has no fields set, so the choice of pieces is not made here.
    Send(E::kQuickWearEquip, ::Client::QuickWearEquipRequest(), std::move(cb));
}

void EquipApi::EquipEnhance(std::int64_t equipUID, CallBack cb) {
    ::Client::EquipEnhanceRequest req;
    req.set_equipuid(equipUID);
    Send(E::kEquipEnhance, req, std::move(cb));
}

// Both uids are 64-bit integers, so the compiler does not notice swapped arguments: the jewel
// comes first, then the piece.
void EquipApi::WearEquipJewel(std::int32_t wearIndex, std::int64_t jewelUid, std::int64_t equipUid,
                              CallBack cb) {
    ::Client::WearEquipJewelRequest req;
    req.set_wearindex(wearIndex);
    req.set_jeweluid(jewelUid);
    req.set_equipuid(equipUid);
    Send(E::kWearEquipJewel, req, std::move(cb));
}

void EquipApi::UnWearEquipJewel(std::int64_t jewelUid, CallBack cb) {
    ::Client::UnWearEquipJewelRequest req;
    // The jewel's uid is enough here; neither the piece nor the slot is sent.
    req.set_jeweluid(jewelUid);
    Send(E::kUnWearEquipJewel, req, std::move(cb));
}

void EquipApi::SynthesisJewel(std::int32_t JewelAttrType, CallBack cb) {
    ::Client::SynthesisJewelRequest req;
    req.set_jewelattrtype(JewelAttrType);
    Send(E::kSynthesisJewel, req, std::move(cb));
}

}  // namespace App::Runtime::Equipment
