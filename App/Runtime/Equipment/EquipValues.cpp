#include "App/Runtime/Equipment/EquipValues.h"

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"

namespace App::Runtime::Equipment {

const cfg::Tables* EquipTables() {
    return Oru::App::Config::ConfigManager::Tables();
}

const cfg::VerticalDefine* EquipVertical() {
    const cfg::Tables* t = EquipTables();
    return t && t->Vertical() ? &t->Vertical()->Row() : nullptr;
}

std::int32_t EquipEnhanceQualityCount() {
    const cfg::VerticalDefine* v = EquipVertical();
    return v ? v->EquipEnhanceQualityCount : 0;
}

std::int64_t GetEquipMainAttrBaseValue(cfg::TypeQuality quality, cfg::Role::AttrType attrType,
                                       std::int32_t Step) {
    const cfg::Tables* t = EquipTables();
    const cfg::Equip::EquipBaseValueCfg* row =
        t && t->EquipBaseValue() ? t->EquipBaseValue()->GetOrDefault(Step) : nullptr;
    if (row == nullptr) return 0;
    const bool attack = attrType == cfg::Role::AttrType::Attack;
    switch (quality) {
        case cfg::TypeQuality::N:
            return attack ? row->GreenBaseAttackValue : row->GreenBaseHPValue;
        case cfg::TypeQuality::R:
            return attack ? row->BlueBaseAttackValue : row->BlueBaseHPValue;
        case cfg::TypeQuality::SR:
            return attack ? row->PurpleBaseAttackValue : row->PurpleBaseHPValue;
        case cfg::TypeQuality::SSR:
            return attack ? row->OrangeBaseAttackValue : row->OrangeBaseHPValue;
        case cfg::TypeQuality::UR:
            return attack ? row->RedBaseAttackValue : row->RedBaseHPValue;
        default:
            return 0;
    }
}

float GetEquipSecondaryRatio(cfg::TypeQuality quality, std::int32_t Step) {
    const cfg::Tables* t = EquipTables();
    const cfg::Equip::EquipSecondaryRatioCfg* row =
        t && t->EquipSecondaryRatio() ? t->EquipSecondaryRatio()->GetOrDefault(Step) : nullptr;
    if (row == nullptr) return 0;
    switch (quality) {
        case cfg::TypeQuality::N:
            return row->GreenSecondaryRatio;
        case cfg::TypeQuality::R:
            return row->BlueSecondaryRatio;
        case cfg::TypeQuality::SR:
            return row->PurpleSecondaryRatio;
        case cfg::TypeQuality::SSR:
            return row->OrangeSecondaryRatio;
        case cfg::TypeQuality::UR:
            return row->RedSecondaryRatio;
        default:
            return 0;
    }
}

}  // namespace App::Runtime::Equipment
