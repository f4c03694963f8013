// The equipment system's totals: a piece's values, the suit bonuses and the
// worn suit's share of the fighter's attack and HP.
#include "App/Runtime/Equipment/EquipSystem.h"

#include <algorithm>
#include <array>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/EquipRules.h"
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
    return Equipment::GetEquipMainAttrBaseValue(quality, attrType, Step);
}

float EquipSystem::GetEquipSecondaryRatio(cfg::TypeQuality quality, std::int32_t Step) {
    return Equipment::GetEquipSecondaryRatio(quality, Step);
}

std::string EquipSystem::GetEquipAttrTypeName(AttrType attrType) const {
    return _equipModel ? _equipModel->AttrsCtrl.GetAttrName(attrType) : std::string();
}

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
        if (const auto* cfg = piece ? piece->GetCfg() : nullptr)
            worn.push_back({cfg->Step, cfg->Quality, piece->SuitType});
    }
    for (const auto& [type, value] :
         cfg::Rules::SuitBonuses(worn, *t->EquipSuitEnhanceAttr(), *t->EquipSuitEnhanceStepAttr()))
        add(type, value);
}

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

float EquipSystem::CalcEquipAttr(const EquipItemData& piece) const {
    const auto* cfg = piece.GetCfg();
    const EquipPartData* part = PartOf(piece);
    if (cfg == nullptr || part == nullptr) return 0.0f;
    const std::int64_t m = piece.GetMainAttrValue();
    const std::int64_t s = piece.GetMainAttrStrengthValue(part->StrengthLevel);
    const float own = piece.GetSecondaryAttrValueByAll(cfg->MainAttrType);
    const float p = piece.GetSecondaryAttrValueByAll(AttrType::EquipMainAttrP);
    return (own + static_cast<float>(m + s)) + p * static_cast<float>(m);
}

Common::EquipAttrShare EquipSystem::WornShare(
    const std::array<float, Common::kEquipPartCount>& mainBonus) const {
    float A = 0.0f;
    float H = 0.0f;
    const EquipModel::Suit* suit =
        _equipModel ? _equipModel->GetSuit(_equipModel->SelectEquipSuitIndex) : nullptr;
    if (suit != nullptr)
        for (const auto& [partType, uid] : *suit) {
            const EquipItemPtr piece = _equipModel->GetEquipItemData(uid);
            const auto* cfg = piece ? piece->GetCfg() : nullptr;
            const EquipPartData* part = cfg ? _equipModel->GetEquipPartData(cfg->PartType) : nullptr;
            if (part == nullptr) continue;
            const bool attack = cfg->MainAttrType == AttrType::Attack;
            if (!attack && cfg->MainAttrType != AttrType::HP) continue;
            const std::int64_t m = piece->GetMainAttrValue();
            const std::int64_t s = piece->GetMainAttrStrengthValue(part->StrengthLevel);
            const std::int64_t t = piece->GetLevelStarAttr(part->AwakeLevel);
            const auto [ja, jh] = part->GetJewelAttr();
            const float own = piece->GetSecondaryAttrValueByAll(cfg->MainAttrType);
            const float p = piece->GetSecondaryAttrValueByAll(AttrType::EquipMainAttrP);
            const std::int64_t pm = ToInt64(p * static_cast<float>(m));
            const float T =
                (((own + static_cast<float>(m + s)) + static_cast<float>(pm)) + static_cast<float>(t)) +
                static_cast<float>(attack ? ja : jh);
            // Only parts of the six have part data, so the index is in range.
            const float k = mainBonus[static_cast<std::size_t>(cfg->PartType)] / 10000.0f + 1.0f;
            const auto main = static_cast<float>(ToInt64(T * k));
            if (attack) {
                A = A + main;
                H = H + (piece->GetSecondaryAttrValueByAll(AttrType::HP) + static_cast<float>(jh));
            } else {
                A = A + (piece->GetSecondaryAttrValueByAll(AttrType::Attack) + static_cast<float>(ja));
                H = H + main;
            }
        }
    // Bonuses of one type from several sets are summed before they reach the total.
    std::int64_t suitAttack = 0;
    std::int64_t suitHp = 0;
    bool hasAttack = false;
    bool hasHp = false;
    ForEachSuitBonus([&](AttrType type, std::int64_t value) {
        if (type == AttrType::Attack) {
            suitAttack += value;
            hasAttack = true;
        } else if (type == AttrType::HP) {
            suitHp += value;
            hasHp = true;
        }
    });
    if (hasAttack) A = A + static_cast<float>(suitAttack);
    if (hasHp) H = H + static_cast<float>(suitHp);
    // A missing resonance row (level 0 has none in some data) adds nothing.
    const auto* resonance = _equipModel ? _equipModel->GetCurResonanceCfg() : nullptr;
    return {A, H, resonance ? resonance->FinalAttr / 100.0f : 0.0f};
}

std::pair<std::int64_t, std::int64_t> EquipSystem::GetValueChange() {
    const auto [attack, hp] = Common::AttributeComposer(GameArchitecture::Interface()).FinalAttackAndHp();
    const std::pair<std::int64_t, std::int64_t> change{attack - _attack, hp - _hp};
    _attack = attack;
    _hp = hp;
    return change;
}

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
