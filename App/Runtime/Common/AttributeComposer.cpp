#include "App/Runtime/Common/AttributeComposer.h"

#include <array>
#include <optional>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Queries/ArtifactQueries.h"
#include "App/Runtime/Common/Queries/PetQueries.h"
#include "App/Runtime/Common/Queries/VeinQueries.h"
#include "App/Runtime/Common/Queries/WingQueries.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "Vell/Lang/Convert.h"

namespace App::Runtime::Common {

namespace {

using cfg::Role::AttrType;

template <class V>
std::optional<V> Find(const std::vector<std::pair<AttrType, V>>& map, AttrType key) {
    for (const auto& [k, v] : map)
        if (k == key) return v;
    return std::nullopt;
}

}  // namespace

// Single precision throughout, in the order the totals were first summed:
// the worn suit, then heroes, pets, veins, artifacts and wing spirits, all
// raised at the end by the talents, the resonance and the artifacts.
AttributeComposer::AttackAndHp AttributeComposer::FinalAttackAndHp(AttackAndHp withoutHeroes) const {
    using Vell::Lang::Convert;
    const auto* talents = game_->GetUtility<ITalentQueries>();
    float a = 0.0f;
    float h = 0.0f;
    float resonance = 0.0f;
    if (const auto* equipment = game_->GetUtility<IEquipQueries>()) {
        std::array<float, kEquipPartCount> mainBonus{};
        if (talents != nullptr)
            for (std::size_t p = 0; p < mainBonus.size(); ++p)
                mainBonus[p] =
                    talents->GetAddAttrToEquipMainValueTalent(static_cast<cfg::item::EquipPartType>(p));
        const EquipAttrShare worn = equipment->WornShare(mainBonus);
        a = worn.Attack;
        h = worn.Hp;
        resonance = worn.ResonanceFraction;
    }
    const auto* heroes = game_->GetUtility<IHeroAttrQueries>();
    const AttackAndHp hero = heroes ? heroes->HeroAttackAndHp() : withoutHeroes;
    a = a + static_cast<float>(hero.first);
    h = h + static_cast<float>(hero.second);
    if (const auto* pets = game_->GetUtility<IPetQueries>()) {
        const auto [pa, ph] = pets->GetPetFinalAttackAndHp();
        a = a + static_cast<float>(pa);
        h = h + static_cast<float>(ph);
    }
    if (const auto* veins = game_->GetUtility<IVeinAttrQueries>()) {
        const auto all = veins->GetAllVeinAttrValue();
        if (const auto v = Find(all, AttrType::Attack)) a = a + static_cast<float>(Convert::CastToInt64(*v));
        if (const auto v = Find(all, AttrType::HP)) h = h + static_cast<float>(Convert::CastToInt64(*v));
    }
    std::vector<std::pair<AttrType, std::int64_t>> artifactTotals;
    if (const auto* artifacts = game_->GetUtility<IArtifactBattleQueries>()) {
        artifactTotals = artifacts->AllArtifactAttrTotals();
        if (const auto v = Find(artifactTotals, AttrType::Attack)) a = a + static_cast<float>(*v);
        if (const auto v = Find(artifactTotals, AttrType::HP)) h = h + static_cast<float>(*v);
    }
    if (const auto* wings = game_->GetUtility<IWingQueries>()) {
        const auto spirits = wings->GetAllSpiritAttr();
        if (const auto v = Find(spirits, AttrType::Attack)) a = a + static_cast<float>(*v);
        if (const auto v = Find(spirits, AttrType::HP)) h = h + static_cast<float>(*v);
    }
    // Talents and artifacts in ten-thousandths.
    auto factor = [&](AttrType type) {
        const float talent = talents ? talents->GetAttrValueByAttrType(type) : 0.0f;
        const auto artifact = static_cast<float>(Find(artifactTotals, type).value_or(0));
        return ((talent / 10000.0f + 1.0f) + resonance) + artifact / 10000.0f;
    };
    const float ka = factor(AttrType::FinalAttkEnhance);
    const float kh = factor(AttrType::FinalHPEnhance);
    return {Convert::CastToInt64(a * ka), Convert::CastToInt64(h * kh)};
}

}  // namespace App::Runtime::Common
