#pragma once
#include <cstdint>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/App.pb.h"
#include "google/protobuf/repeated_field.h"

namespace App::Runtime::Equipment {

// One secondary attribute line of a piece.
struct EquipSecondaryAttrData {
    cfg::Role::AttrType type = cfg::Role::AttrType::NU;  // NU: an empty line
    std::int32_t Index = 0;
    bool IsLock = false;  // a locked line keeps its type through a wash
};

// One piece of equipment in the bag, worn or not. The strength level, the star
// level and the jewels belong to the part it is worn on, not to the piece.
class EquipItemData {
public:
    std::int32_t Cid = 0;
    // The wire's 64 bits are kept whole: two pieces whose uids share their
    // low 32 bits stay two pieces.
    std::int64_t Uid = 0;
    std::int32_t Level = 0;
    bool IsLock = false;
    bool IsWear = false;
    std::int64_t EnhanceLevelCost = 0;
    cfg::EquipSuitType SuitType = cfg::EquipSuitType::None;
    std::vector<EquipSecondaryAttrData> SecondAttrs;

    static EquipItemData FromWire(const ::App::EquipInfoData& info);

    // The star level of the part this piece belongs to, read from the live
    // equipment model; 0 without the model, the row or the part.
    std::int32_t StarLevel() const;
    // Null when the Equips table has no row Cid.
    const cfg::Equip::EquipItemCfg* GetCfg() const;
    const EquipSecondaryAttrData* GetSecondaryAttrByIndex(std::int32_t index) const;
    std::int32_t GetSecondaryAttrUnLockCount() const;
    void UpdateSecondary(const google::protobuf::RepeatedPtrField<::App::EquipSecondaryAttrInfoData>& lines);
};

}  // namespace App::Runtime::Equipment
