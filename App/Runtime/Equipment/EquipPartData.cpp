/*
 * Builds jewels from server messages and answers questions about the jewels on a part.
 * GetJewelAttr collects ids through JewelIds and hands them with the config tables to the shared
 * power rule.
 */
#include "App/Runtime/Equipment/EquipPartData.h"

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/NarrowEnum.h"
#include "App/Config/Rules/PowerRules.h"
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

// The table is looked up on each call, so a jewel made before the tables are loaded finds its row
// later.
const cfg::Equip::EquipJewelCfg* EquipJewelData::GetCfg() const {
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    return tables && tables->EquipJewel() ? tables->EquipJewel()->GetOrDefault(Cid) : nullptr;
}

// Slots are matched by the jewel's own Index, not by its place in the list. The pointer is
// borrowed from the part's shared list.
const EquipJewelData* EquipPartData::GetJewelDataByIndex(std::int32_t index) const {
    for (const auto& jewel : EquipJewelDatas)
        if (jewel->Index == index) return jewel.get();
    return nullptr;
}

}  // namespace App::Runtime::Equipment

namespace App::Runtime::Equipment {

std::vector<std::int32_t> EquipPartData::JewelIds() const {
    std::vector<std::int32_t> ids;
    for (const auto& jewel : EquipJewelDatas)
        if (jewel) ids.push_back(jewel->Cid);
    return ids;
}

// Without loaded tables the bonus is (0, 0).
std::pair<std::int64_t, std::int64_t> EquipPartData::GetJewelAttr() const {
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    return tables ? cfg::Rules::JewelAttackAndHp(*tables, JewelIds())
                  : std::pair<std::int64_t, std::int64_t>{0, 0};
}

}  // namespace App::Runtime::Equipment
