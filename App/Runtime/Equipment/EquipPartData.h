#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/App.pb.h"

namespace App::Runtime::Equipment {

// One owned jewel, worn or not.
class EquipJewelData {
public:
    std::int64_t Uid = 0;
    bool IsWear = false;
    std::int32_t Cid = 0;
    std::int32_t Index = 0;  // its slot on the part, while worn
    cfg::item::EquipPartType PartType = cfg::item::EquipPartType::PartOne;

    static EquipJewelData FromWire(const ::App::EquipJewelInfoData& info);
    // Null when the EquipJewel table has no row Cid.
    const cfg::Equip::EquipJewelCfg* GetCfg() const;
};

// One of the six parts of the hero: its levels and jewels stay with the slot
// when another piece is worn there.
class EquipPartData {
public:
    cfg::item::EquipPartType PartType = cfg::item::EquipPartType::PartOne;
    std::int32_t StrengthLevel = 0;
    std::int32_t AwakeLevel = 0;  // star level; 0 without a star
    // Shared with the model's jewel list.
    std::vector<std::shared_ptr<EquipJewelData>> EquipJewelDatas;
    std::int32_t LevelStarEnhanceRatio = 0;

    // The first worn jewel in that slot; null when none.
    const EquipJewelData* GetJewelDataByIndex(std::int32_t index) const;
    // (attack, HP) the worn jewels add; a jewel without its row adds nothing.
    std::pair<std::int64_t, std::int64_t> GetJewelAttr() const;
    // The worn jewels' ids, in slot order.
    std::vector<std::int32_t> JewelIds() const;
};

}  // namespace App::Runtime::Equipment
