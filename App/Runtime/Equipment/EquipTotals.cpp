// The equipment system's totals: a piece's values, the suit bonuses and the
// worn suit's share of the fighter's attack and HP.
#include "App/Runtime/Equipment/EquipSystem.h"

#include <algorithm>
#include <array>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/EquipRules.h"
#include "App/Config/Rules/PowerRules.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/AttributeComposer.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Equipment/EquipValues.h"

namespace App::Runtime::Equipment {

namespace {

using cfg::Role::AttrType;

}  // namespace

std::int64_t EquipSystem::GetEquipMainAttrBaseValue(cfg::TypeQuality quality, AttrType attrType,
                                                    std::int32_t Step) {
    // The Equipment:: qualifier matters: without it the name would find this member first, and the
    // method would call itself without end.
    return Equipment::GetEquipMainAttrBaseValue(quality, attrType, Step);
}

float EquipSystem::GetEquipSecondaryRatio(cfg::TypeQuality quality, std::int32_t Step) {
    return Equipment::GetEquipSecondaryRatio(quality, Step);
}

std::string EquipSystem::GetEquipAttrTypeName(AttrType attrType) const {
    return _equipModel ? _equipModel->AttrsCtrl.GetAttrName(attrType) : std::string();
}

// Picks one suit type's bonus block from the row for suitCount. The result points into the table
// row, so it must not outlive the loaded tables. It is null when the table or row is missing or
// the suit type has no block here.
const cfg::EquipSuitAttr* EquipSystem::GetEquipSuitAttrByCfg(std::int32_t suitCount,
                                                             cfg::EquipSuitType suitType) {
    const cfg::Tables* t = EquipTables();
    const auto* row =
        t && t->EquipSuitEnhanceAttr() ? t->EquipSuitEnhanceAttr()->GetOrDefault(suitCount) : nullptr;
    if (row == nullptr) return nullptr;
    switch (suitType) {
        case cfg::EquipSuitType::AttackSuit:
            return &row->AttackSuit;
        case cfg::EquipSuitType::HpSuit:
            return &row->HpSuit;
        case cfg::EquipSuitType::RichSuit:
            return &row->RichSuit;
        default:
            return nullptr;
    }
}

// Gathers step, quality and suit type of the pieces in the selected suit and hands each bonus the
// rules derive from them to add. With no model, suit or table, add is never called. As a template
// defined in this source file, it can only be instantiated by code here.
template <class F>
void EquipSystem::ForEachSuitBonus(F&& add) const {
    const EquipModel::Suit* suit =
        _equipModel ? _equipModel->GetSuit(_equipModel->SelectEquipSuitIndex) : nullptr;
    const cfg::Tables* t = EquipTables();
    if (suit == nullptr || t == nullptr || t->EquipSuitEnhanceAttr() == nullptr ||
        t->EquipSuitEnhanceStepAttr() == nullptr)
        return;
    std::vector<cfg::Rules::WornPiece> worn;
    for (const auto& [part, uid] : *suit) {
        const EquipItemPtr piece = _equipModel->GetEquipItemData(uid);
        // A uid the model cannot resolve, or a piece without a config row, does not count towards
        // the suit.
        if (const auto* cfg = piece ? piece->GetCfg() : nullptr)
            worn.push_back({cfg->Step, cfg->Quality, piece->SuitType});
    }
    for (const auto& [type, value] :
         cfg::Rules::SuitBonuses(worn, *t->EquipSuitEnhanceAttr(), *t->EquipSuitEnhanceStepAttr()))
        add(type, value);
}

// Sums the bonuses by type and leaves out the listed types. The order is that of first appearance:
// Attack 10, HP 5, Attack 20 gives Attack 30, then HP 5.
EquipSystem::AttrMap EquipSystem::GetEquipSuitAttr(std::span<const AttrType> IgonreAttrs) const {
    AttrMap result;
    ForEachSuitBonus([&](AttrType type, std::int64_t value) {
        if (std::find(IgonreAttrs.begin(), IgonreAttrs.end(), type) != IgonreAttrs.end()) return;
        const auto it =
            std::find_if(result.begin(), result.end(), [type](const auto& e) { return e.first == type; });
        if (it != result.end())
            it->second += value;
        else
            result.emplace_back(type, value);
    });
    return result;
}

// Scores a piece as own-type secondary lines + main value + strength value + percent line × main
// value. The percent applies to the unstrengthened main value only: main 100, strength 20, own 5
// and percent 0.1 give 125 + 10 = 135. QuickWearEquip compares pieces by this score.
float EquipSystem::CalcEquipAttr(const EquipItemData& piece) const {
    const auto* cfg = piece.GetCfg();
    const EquipPartData* part = PartOf(piece);
    if (cfg == nullptr || part == nullptr) return 0.0f;
    const std::int64_t m = piece.GetMainAttrValue();
    // The strength level is kept on the part, not on the piece, so a piece is scored at the level
    // its part has reached.
    const std::int64_t s = piece.GetMainAttrStrengthValue(part->StrengthLevel);
    const float own = piece.GetSecondaryAttrValueByAll(cfg->MainAttrType);
    const float p = piece.GetSecondaryAttrValueByAll(AttrType::EquipMainAttrP);
    return (own + static_cast<float>(m + s)) + p * static_cast<float>(m);
}

// Flattens the selected suit into plain records for the shared rule and returns its attack, HP and
// resonance shares. Without a model or tables the share is empty; without a suit the rule still
// runs, on no pieces.
Common::EquipAttrShare EquipSystem::WornShare(
    const std::array<float, Common::kEquipPartCount>& mainBonus) const {
    const cfg::Tables* t = EquipTables();
    if (_equipModel == nullptr || t == nullptr) return {};
    // The scratch list is kept between calls so that its records and their inner lists can be
    // reused. Calls therefore must not overlap.
    std::vector<cfg::Rules::SuitPiece>& suit = _wornScratch;
    std::size_t n = 0;
    if (const EquipModel::Suit* worn = _equipModel->GetSuit(_equipModel->SelectEquipSuitIndex))
        for (const auto& [partType, uid] : *worn) {
            const EquipItemPtr piece = _equipModel->GetEquipItemData(uid);
            const auto* cfg = piece ? piece->GetCfg() : nullptr;
            if (cfg == nullptr) continue;
            // The list grows only when this suit has more usable pieces than any before it. The
            // reference below is taken after the growth, which may move the records.
            if (n == suit.size()) suit.emplace_back();
            // The local cfg does not get in the way of cfg::Rules, because a name before :: is
            // looked up only among namespaces, types and templates.
            cfg::Rules::SuitPiece& p = suit[n++];
            p.Cid = piece->Cid;
            p.Level = piece->Level;
            p.SuitType = piece->SuitType;
            // A reused record still holds an earlier piece's data, so every field is set or
            // cleared here, including those the part lookup below may leave alone.
            p.Lines.clear();
            for (const EquipSecondaryAttrData& line : piece->SecondAttrs) p.Lines.push_back(line.type);
            p.HasPart = false;
            p.StrengthLevel = 0;
            p.AwakeLevel = 0;
            p.Jewels.clear();
            if (const EquipPartData* part = _equipModel->GetEquipPartData(cfg->PartType)) {
                p.HasPart = true;
                p.StrengthLevel = part->StrengthLevel;
                p.AwakeLevel = part->AwakeLevel;
                for (const auto& jewel : part->EquipJewelDatas)
                    if (jewel) p.Jewels.push_back(jewel->Cid);
            }
        }
    // Only the first n records belong to this call; later ones are left over from a larger suit.
    const cfg::Rules::EquipShare share =
        cfg::Rules::WornSuitShare(*t, std::span<const cfg::Rules::SuitPiece>(suit.data(), n), mainBonus,
                                  _equipModel->EquipResonanceLevel);
    return {share.Attack, share.Hp, share.Resonance};
}

std::pair<std::int64_t, std::int64_t> EquipSystem::GetValueChange() {
    return GetValueChange(Common::AttributeComposer(GameArchitecture::Interface()).FinalAttackAndHp());
}

// Returns the difference from the totals stored by the last call, then stores the new ones. Each
// change is thus reported once: attack going from 100 to 130 gives 30, and the same totals again
// give 0.
std::pair<std::int64_t, std::int64_t> EquipSystem::GetValueChange(
    std::pair<std::int64_t, std::int64_t> totals) {
    const auto [attack, hp] = totals;
    const std::pair<std::int64_t, std::int64_t> change{attack - _attack, hp - _hp};
    _attack = attack;
    _hp = hp;
    return change;
}

// Adds the GJSYP lines of the worn pieces to the suit bonuses of that type. The lines are
// fractions and are scaled to percent, while the suit bonuses are added as they stand.
float EquipSystem::HangUpGoldSuitPercent() const {
    float percent = 0.0f;
    if (_equipModel != nullptr)
        if (const EquipModel::Suit* suit = _equipModel->GetSuit(_equipModel->SelectEquipSuitIndex))
            for (const auto& [part, uid] : *suit)
                if (const EquipItemPtr piece = _equipModel->GetEquipItemData(uid))
                    // A line's fraction (0.05) in percent.
                    percent += static_cast<float>(
                        ToInt64(piece->GetSecondaryAttrValueByAll(AttrType::GJSYP) * 100.0f));
    ForEachSuitBonus([&](AttrType type, std::int64_t value) {
        if (type == AttrType::GJSYP) percent += static_cast<float>(value);
    });
    return percent;
}

}  // namespace App::Runtime::Equipment
