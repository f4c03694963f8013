#include "App/Runtime/Equipment/EquipItemData.h"

#include <algorithm>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/NarrowEnum.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Equipment/EquipModel.h"

namespace App::Runtime::Equipment {

EquipItemData EquipItemData::FromWire(const ::App::EquipInfoData& info) {
    EquipItemData piece;
    piece.Cid = info.cid();
    piece.Level = info.level();
    piece.Uid = info.uid();
    piece.IsLock = info.islock();
    piece.IsWear = info.iswear();
    piece.SuitType = cfg::EnumOrNone<cfg::EquipSuitType>(info.suittype(), "EquipSuitType");
    piece.EnhanceLevelCost = info.enhancelevelcost();
    piece.UpdateSecondary(info.secondattrs());
    return piece;
}

std::int32_t EquipItemData::StarLevel() const {
    const auto* cfg = GetCfg();
    const auto* model = GameArchitecture::Interface().GetModel<EquipModel>();
    if (cfg == nullptr || model == nullptr) return 0;
    const EquipPartData* part = model->GetEquipPartData(cfg->PartType);
    return part != nullptr ? part->AwakeLevel : 0;
}

const cfg::Equip::EquipItemCfg* EquipItemData::GetCfg() const {
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    return tables && tables->Equips() ? tables->Equips()->GetOrDefault(Cid) : nullptr;
}

const EquipSecondaryAttrData* EquipItemData::GetSecondaryAttrByIndex(std::int32_t index) const {
    const auto it = std::find_if(SecondAttrs.begin(), SecondAttrs.end(),
                                 [index](const EquipSecondaryAttrData& line) { return line.Index == index; });
    return it != SecondAttrs.end() ? &*it : nullptr;
}

std::int32_t EquipItemData::GetSecondaryAttrUnLockCount() const {
    return static_cast<std::int32_t>(
        std::count_if(SecondAttrs.begin(), SecondAttrs.end(),
                      [](const EquipSecondaryAttrData& line) { return !line.IsLock; }));
}

void EquipItemData::UpdateSecondary(
    const google::protobuf::RepeatedPtrField<::App::EquipSecondaryAttrInfoData>& lines) {
    SecondAttrs.clear();
    SecondAttrs.reserve(static_cast<std::size_t>(lines.size()));
    for (const ::App::EquipSecondaryAttrInfoData& line : lines)
        SecondAttrs.push_back(
            {cfg::EnumOrNone<cfg::Role::AttrType>(line.attrtype(), "AttrType"), line.index(), line.islock()});
}

}  // namespace App::Runtime::Equipment
