/*
 * Looks up equipment values in the loaded design tables and leaves the choice of column to the
 * config rules. The table set is fetched afresh on each call, and a missing table or row turns
 * into null or 0 on the way.
 */
#include "App/Runtime/Equipment/EquipValues.h"

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/EquipRules.h"
#include "App/Config/Tables.h"

namespace App::Runtime::Equipment {

const cfg::Tables* EquipTables() {
    return Oru::App::Config::ConfigManager::Tables();
}

const cfg::Vertical* EquipVertical() {
    const cfg::Tables* t = EquipTables();
    return t ? t->Vertical() : nullptr;
}

// The result can be 0, so callers must test it before dividing by it.
std::int32_t EquipEnhanceQualityCount() {
    const cfg::Vertical* v = EquipVertical();
    return v ? v->EquipEnhanceQualityCount() : 0;
}

std::int64_t GetEquipMainAttrBaseValue(cfg::TypeQuality quality, cfg::Role::AttrType attrType,
                                       std::int32_t Step) {
    const cfg::Tables* t = EquipTables();
    const cfg::Equip::EquipBaseValueCfg* row =
        t && t->EquipBaseValue() ? t->EquipBaseValue()->GetOrDefault(Step) : nullptr;
    // A null row is passed on as it is; the rule supplies the value for a missing step.
    return cfg::Rules::EquipBaseValueOf(row, attrType, quality);
}

float GetEquipSecondaryRatio(cfg::TypeQuality quality, std::int32_t Step) {
    const cfg::Tables* t = EquipTables();
    const cfg::Equip::EquipSecondaryRatioCfg* row =
        t && t->EquipSecondaryRatio() ? t->EquipSecondaryRatio()->GetOrDefault(Step) : nullptr;
    return cfg::Rules::SecondaryRatioOf(row, quality);
}

}  // namespace App::Runtime::Equipment
