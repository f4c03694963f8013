#pragma once
#include <cstdint>
#include <span>
#include <utility>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/Endpoints.h"
#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Equipment {

// The equipment service: one request per action, no checks of its own.
// Equipment uids are 64-bit here as on the wire.
class EquipApi : public Oru::App::ApiBase {
public:
    using CallBack = Oru::App::ReplyCallback;

    virtual ~EquipApi() = default;

    void GetAllEquipItemData(CallBack cb);
    // (cid, count) pairs; an empty list sends nothing.
    void EquipGenerate(std::span<const std::pair<std::int32_t, std::int32_t>> GenerateData, CallBack cb);
    void EquipLevelUp(std::int64_t Uid, CallBack cb);
    void EquipQuickLevelUp(std::int64_t Uid, CallBack cb);
    void EquipWear(std::int64_t Uid, cfg::item::EquipPartType PartType, std::int32_t SuitIndex, CallBack cb);
    void EquipUnload(std::int64_t Uid, cfg::item::EquipPartType PartType, std::int32_t SuitIndex,
                     CallBack cb);
    void EquipLevelStar(cfg::item::EquipPartType partType, std::int32_t Costid, CallBack cb);
    void EquipQuickLevelStar(std::int32_t SatrLevel, CallBack cb);
    void EquipWash(std::int64_t Uid, CallBack cb);
    void EquipLock(std::int64_t Uid, bool IsLock, CallBack cb);
    void EquipRefining(std::int64_t Uid, CallBack cb);
    void EquipDecompose(std::span<const std::int64_t> Uids, CallBack cb);
    void EquipSetSuitIndex(std::int32_t SuitIndex, CallBack cb);
    void EquipResonanceLevelUp(CallBack cb);
    // The wire field is 32 bits: a uid outside that range is not sent (false),
    // rather than locking the line of another piece.
    bool SetEquipSecondaryAttrLock(std::int64_t uid, std::int32_t attrIndex, CallBack cb);
    void QuickWearEquip(CallBack cb);
    void EquipEnhance(std::int64_t equipUID, CallBack cb);
    void WearEquipJewel(std::int32_t wearIndex, std::int64_t jewelUid, std::int64_t equipUid, CallBack cb);
    void UnWearEquipJewel(std::int64_t jewelUid, CallBack cb);
    void SynthesisJewel(std::int32_t JewelAttrType, CallBack cb);
};

}  // namespace App::Runtime::Equipment
