#include "App/Runtime/Equipment/EquipItemData.h"

#include <algorithm>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/NarrowEnum.h"
#include "App/Config/Rules/EquipRules.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Equipment/EquipModel.h"
#include "App/Runtime/Equipment/EquipValues.h"

namespace App::Runtime::Equipment {
namespace {

using cfg::Role::AttrType;

cfg::TypeQuality NextQuality(cfg::TypeQuality q) {
    return static_cast<cfg::TypeQuality>(static_cast<int>(q) + 1);
}

// The progress inside the current quality; the next level's progress reads
// 0 as the constant 5, as the forge has always shown the quality boundary.
// Without a level count every piece reads as at the start of its quality.
std::int32_t Progress(std::int32_t level, bool next, std::int32_t q) {
    if (q <= 0) return 0;
    const std::int32_t p = (std::max(level, 0) + (next ? 1 : 0)) % q;
    return next && p == 0 ? 5 : p;
}

std::int64_t MainValue(const cfg::Equip::EquipItemCfg& cfg, std::int32_t p, std::int32_t q) {
    const std::int64_t b = GetEquipMainAttrBaseValue(cfg.Quality, cfg.MainAttrType, cfg.Step);
    if (cfg.Quality == cfg::TypeQuality::UR || q <= 0) return b;
    const std::int64_t n = GetEquipMainAttrBaseValue(NextQuality(cfg.Quality), cfg.MainAttrType, cfg.Step);
    return b + ToInt64(static_cast<float>(p) / static_cast<float>(q) * static_cast<float>(n - b));
}

float SecondaryValue(const cfg::Equip::EquipItemCfg& cfg, AttrType t, std::int32_t p, std::int32_t q) {
    const cfg::Tables* tables = EquipTables();
    const cfg::Equip::EquipSecondaryValueCfg* row =
        tables && tables->EquipSecondaryValue() ? tables->EquipSecondaryValue()->GetOrDefault(t) : nullptr;
    if (row == nullptr) return 0;
    const float r = GetEquipSecondaryRatio(cfg.Quality, cfg.Step);
    if (cfg.Quality == cfg::TypeQuality::UR || q <= 0)
        return cfg::Rules::SecondaryLineWorth(r, row->AttrValue, t);
    return cfg::Rules::SecondaryLineWorth(r, GetEquipSecondaryRatio(NextQuality(cfg.Quality), cfg.Step),
                                          static_cast<float>(p) / static_cast<float>(q), row->AttrValue, t);
}

}  // namespace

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

std::int64_t EquipItemData::GetMainAttrValue() const {
    const auto* cfg = GetCfg();
    const std::int32_t q = EquipEnhanceQualityCount();
    return cfg ? MainValue(*cfg, Progress(Level, false, q), q) : 0;
}

std::int64_t EquipItemData::GetNextMainAttrValue() const {
    const auto* cfg = GetCfg();
    const std::int32_t q = EquipEnhanceQualityCount();
    return cfg ? MainValue(*cfg, Progress(Level, true, q), q) : 0;
}

std::int64_t EquipItemData::GetMainAttrStrengthValue(std::int32_t StrengthLevel) const {
    const cfg::VerticalDefine* v = EquipVertical();
    const float ratio = v ? v->EquipStrengthBaseValueRatio : 0.0f;
    return ToInt64(ratio * static_cast<float>(GetMainAttrValue()) * static_cast<float>(StrengthLevel));
}

std::int64_t EquipItemData::GetLevelStarAttr(std::int32_t AwakeLevel) const {
    const cfg::Tables* t = EquipTables();
    const auto* row = t && t->EquipLevelStar() ? t->EquipLevelStar()->GetOrDefault(AwakeLevel) : nullptr;
    return cfg::Rules::StarBonus(GetMainAttrValue(), row);
}

float EquipItemData::GetSecondaryAttrValue(cfg::Role::AttrType attrType) const {
    const auto* cfg = GetCfg();
    const std::int32_t q = EquipEnhanceQualityCount();
    return cfg ? SecondaryValue(*cfg, attrType, Progress(Level, false, q), q) : 0.0f;
}

float EquipItemData::GetNextSecondaryAttrValue(cfg::Role::AttrType attrType) const {
    const auto* cfg = GetCfg();
    const std::int32_t q = EquipEnhanceQualityCount();
    return cfg ? SecondaryValue(*cfg, attrType, Progress(Level, true, q), q) : 0.0f;
}

float EquipItemData::GetSecondaryAttrValueByAll(cfg::Role::AttrType attrType) const {
    std::int32_t lines = 0;
    for (const EquipSecondaryAttrData& line : SecondAttrs)
        if (line.type == attrType) ++lines;
    return lines == 0 ? 0.0f : GetSecondaryAttrValue(attrType) * static_cast<float>(lines);
}

std::pair<std::int64_t, std::int64_t> EquipItemData::GetJewelAttr() const {
    const auto* cfg = GetCfg();
    const auto* model = GameArchitecture::Interface().GetModel<EquipModel>();
    const EquipPartData* part = cfg && model ? model->GetEquipPartData(cfg->PartType) : nullptr;
    return part ? part->GetJewelAttr() : std::pair<std::int64_t, std::int64_t>{0, 0};
}

void EquipItemData::SetSuitIcon(const Vell::Ref<Vell::Image>& image) const {
    const cfg::Tables* t = EquipTables();
    const auto* row = t && t->EquipSuitData() ? t->EquipSuitData()->GetOrDefault(SuitType) : nullptr;
    if (row == nullptr) return;
    Common::StaticHelper::SetImageSpriteByRes(image, std::string(row->Atlas.view()),
                                              std::string(row->Icon.view()));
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
