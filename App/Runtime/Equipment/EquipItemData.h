#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/App.pb.h"
#include "Vell/Core/Ref.h"
#include "google/protobuf/repeated_field.h"

namespace Vell {
class Image;
}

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
    // The main value at the current enhancement progress, and after one more level.
    std::int64_t GetMainAttrValue() const;
    std::int64_t GetNextMainAttrValue() const;
    std::int64_t GetMainAttrStrengthValue(std::int32_t StrengthLevel) const;
    std::int64_t GetLevelStarAttr(std::int32_t AwakeLevel) const;
    // Attack and HP lines in their own unit, every other type as a fraction.
    float GetSecondaryAttrValue(cfg::Role::AttrType attrType) const;
    float GetNextSecondaryAttrValue(cfg::Role::AttrType attrType) const;
    float GetSecondaryAttrValueByAll(cfg::Role::AttrType attrType) const;
    // (attack, HP) of the jewels on this piece's part.
    std::pair<std::int64_t, std::int64_t> GetJewelAttr() const;
    void SetSuitIcon(const Vell::Ref<Vell::Image>& image) const;
    const EquipSecondaryAttrData* GetSecondaryAttrByIndex(std::int32_t index) const;
    std::int32_t GetSecondaryAttrUnLockCount() const;
    void UpdateSecondary(const google::protobuf::RepeatedPtrField<::App::EquipSecondaryAttrInfoData>& lines);
};

}  // namespace App::Runtime::Equipment
