/*
 * Turns the server's record of a piece into an EquipItemData and answers what that piece is worth.
 * The piece stores little more than its own numbers; each value query looks up its config row by
 * Cid and hands row and level to the functions in cfg::Rules, so nothing computed is cached here.
 * Star level and jewels come from the live EquipModel, through the part named in the config row.
 * When tables, row, model or part are absent, the queries fall back to zero or null instead of
 * failing.
 */
#include "App/Runtime/Equipment/EquipItemData.h"

#include <algorithm>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/NarrowEnum.h"
#include "App/Config/Rules/EquipRules.h"
#include "App/Config/Rules/PowerRules.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Equipment/EquipModel.h"
#include "App/Runtime/Equipment/EquipValues.h"

namespace App::Runtime::Equipment {
namespace {

using cfg::Role::AttrType;

}  // namespace

// Builds a detached piece; the caller has to put it into the model. The secondary lines go through
// UpdateSecondary, so a new piece and a refreshed one read the wire's lines the same way.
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

// Pieces of the same part type report the same star level, because it is read from the part's
// record. Swapping the piece on a part therefore does not lose its stars.
std::int32_t EquipItemData::StarLevel() const {
    const auto* cfg = GetCfg();
    const auto* model = GameArchitecture::Interface().GetModel<EquipModel>();
    if (cfg == nullptr || model == nullptr) return 0;
    const EquipPartData* part = model->GetEquipPartData(cfg->PartType);
    return part != nullptr ? part->AwakeLevel : 0;
}

// Looked up afresh on each call and also null while the tables are not there, so test the result
// before use.
const cfg::Equip::EquipItemCfg* EquipItemData::GetCfg() const {
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    return tables && tables->Equips() ? tables->Equips()->GetOrDefault(Cid) : nullptr;
}

std::int64_t EquipItemData::GetMainAttrValue() const {
    const auto* cfg = GetCfg();
    const cfg::Tables* t = EquipTables();
    return cfg && t ? cfg::Rules::EquipMainValue(*t, *cfg, Level, false) : 0;
}

std::int64_t EquipItemData::GetNextMainAttrValue() const {
    const auto* cfg = GetCfg();
    const cfg::Tables* t = EquipTables();
    return cfg && t ? cfg::Rules::EquipMainValue(*t, *cfg, Level, true) : 0;
}

// The strength rule is applied to the enhanced main value at the current Level, not to the base
// value in the row.
std::int64_t EquipItemData::GetMainAttrStrengthValue(std::int32_t StrengthLevel) const {
    const cfg::Tables* t = EquipTables();
    return t ? cfg::Rules::EquipStrengthValue(*t, GetMainAttrValue(), StrengthLevel) : 0;
}

// The star level is the caller's argument rather than StarLevel(), so levels other than the part's
// present one can be asked about. The row may be null here and is handed to the rule as it is.
std::int64_t EquipItemData::GetLevelStarAttr(std::int32_t AwakeLevel) const {
    const cfg::Tables* t = EquipTables();
    const auto* row = t && t->EquipLevelStar() ? t->EquipLevelStar()->GetOrDefault(AwakeLevel) : nullptr;
    return cfg::Rules::StarBonus(GetMainAttrValue(), row);
}

// The result depends on the attribute type and the piece's Level, not on a particular line: it is
// the value of one line of that type, whether or not the piece has one.
float EquipItemData::GetSecondaryAttrValue(cfg::Role::AttrType attrType) const {
    const auto* cfg = GetCfg();
    const cfg::Tables* t = EquipTables();
    return cfg && t ? cfg::Rules::EquipLineValue(*t, *cfg, attrType, Level, false) : 0.0f;
}

float EquipItemData::GetNextSecondaryAttrValue(cfg::Role::AttrType attrType) const {
    const auto* cfg = GetCfg();
    const cfg::Tables* t = EquipTables();
    return cfg && t ? cfg::Rules::EquipLineValue(*t, *cfg, attrType, Level, true) : 0.0f;
}

// Lines of one type share one value, so the total is that value times their number: two lines
// worth 0.02 each give 0.04. Locked lines count too, and a type the piece lacks gives 0.
float EquipItemData::GetSecondaryAttrValueByAll(cfg::Role::AttrType attrType) const {
    std::int32_t lines = 0;
    for (const EquipSecondaryAttrData& line : SecondAttrs)
        if (line.type == attrType) ++lines;
    return lines == 0 ? 0.0f : GetSecondaryAttrValue(attrType) * static_cast<float>(lines);
}

// Goes by part type alone, so a piece lying in the bag reports the jewels set in the part it would
// be worn on.
std::pair<std::int64_t, std::int64_t> EquipItemData::GetJewelAttr() const {
    const auto* cfg = GetCfg();
    const auto* model = GameArchitecture::Interface().GetModel<EquipModel>();
    const EquipPartData* part = cfg && model ? model->GetEquipPartData(cfg->PartType) : nullptr;
    return part ? part->GetJewelAttr() : std::pair<std::int64_t, std::int64_t>{0, 0};
}

void EquipItemData::SetSuitIcon(const Vell::Ref<Vell::Image>& image) const {
    const cfg::Tables* t = EquipTables();
    const auto* row = t && t->EquipSuitData() ? t->EquipSuitData()->GetOrDefault(SuitType) : nullptr;
    // Without a row for the suit the image keeps the sprite it had.
    if (row == nullptr) return;
    Common::StaticHelper::SetImageSpriteByRes(image, std::string(row->Atlas.view()),
                                              std::string(row->Icon.view()));
}

// Matches the line's own Index, not its place in the vector. The pointer goes into SecondAttrs, so
// UpdateSecondary makes it invalid; do not keep it across a refresh.
const EquipSecondaryAttrData* EquipItemData::GetSecondaryAttrByIndex(std::int32_t index) const {
    const auto it = std::find_if(SecondAttrs.begin(), SecondAttrs.end(),
                                 [index](const EquipSecondaryAttrData& line) { return line.Index == index; });
    return it != SecondAttrs.end() ? &*it : nullptr;
}

// With four lines, one of them locked, this gives 3. The line's type is not looked at, so an
// unlocked empty line counts as well.
std::int32_t EquipItemData::GetSecondaryAttrUnLockCount() const {
    return static_cast<std::int32_t>(
        std::count_if(SecondAttrs.begin(), SecondAttrs.end(),
                      [](const EquipSecondaryAttrData& line) { return !line.IsLock; }));
}

// Replaces the whole set: a line absent from the new list is gone afterwards, its lock state
// included.
void EquipItemData::UpdateSecondary(
    const google::protobuf::RepeatedPtrField<::App::EquipSecondaryAttrInfoData>& lines) {
    SecondAttrs.clear();
    SecondAttrs.reserve(static_cast<std::size_t>(lines.size()));
    for (const ::App::EquipSecondaryAttrInfoData& line : lines)
        SecondAttrs.push_back(
            {cfg::EnumOrNone<cfg::Role::AttrType>(line.attrtype(), "AttrType"), line.index(), line.islock()});
}

}  // namespace App::Runtime::Equipment
