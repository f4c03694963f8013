#include "App/Runtime/Equipment/EquipPartData.h"

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/NarrowEnum.h"
#include "App/Config/Tables.h"

namespace App::Runtime::Equipment {

EquipJewelData EquipJewelData::FromWire(const ::App::EquipJewelInfoData& info) {
    EquipJewelData jewel;
    jewel.Uid = info.uid();
    jewel.Cid = info.cid();
    jewel.Index = info.index();
    jewel.PartType = cfg::EnumOrNone<cfg::item::EquipPartType>(info.parttype(), "EquipPartType");
    jewel.IsWear = info.iswear();
    return jewel;
}

const cfg::Equip::EquipJewelCfg* EquipJewelData::GetCfg() const {
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    return tables && tables->EquipJewel() ? tables->EquipJewel()->GetOrDefault(Cid) : nullptr;
}

const EquipJewelData* EquipPartData::GetJewelDataByIndex(std::int32_t index) const {
    for (const auto& jewel : EquipJewelDatas)
        if (jewel->Index == index) return jewel.get();
    return nullptr;
}

}  // namespace App::Runtime::Equipment

namespace App::Runtime::Equipment {

std::pair<std::int64_t, std::int64_t> EquipPartData::GetJewelAttr() const {
    std::pair<std::int64_t, std::int64_t> sum{0, 0};
    for (const auto& jewel : EquipJewelDatas) {
        const cfg::Equip::EquipJewelCfg* cfg = jewel ? jewel->GetCfg() : nullptr;
        if (cfg == nullptr) continue;
        if (cfg->AttrType == cfg::Role::AttrType::Attack) sum.first += cfg->AttrValue;
        if (cfg->AttrType == cfg::Role::AttrType::HP) sum.second += cfg->AttrValue;
    }
    return sum;
}

}  // namespace App::Runtime::Equipment
