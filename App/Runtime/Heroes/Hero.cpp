/*
 * Holds a hero's server record in a fixed order and works out attributes, level costs and skill
 * totals from it. SetData is the entry for a new record and sorts its talent and skill lists by
 * site. Both attribute getters go through AttrWithBonus, which joins the server's list to the
 * shared hero rule and the bonuses from TalentSystem. Design rows are fetched on each call, and
 * without tables the results are 0, null or empty.
 */
#include "App/Runtime/Heroes/Hero.h"

#include <algorithm>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/PowerRules.h"
#include "App/Runtime/Heroes/TalentSystem.h"
#include "Vell/Lang/Convert.h"

namespace App::Runtime::Heroes {

namespace {
const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}
}  // namespace

Hero::Hero(Oru::Core::Architecture::IArchitecture* architecture, const ::App::HeroInfoData& data)
    : architecture_(architecture) {
    SetData(&data);
}

const cfg::Hero::HeroBaseCfg* Hero::HeroBaseCfg() const {
    const cfg::Tables* tables = Tables();
    return tables && tables->HeroBase() ? tables->HeroBase()->GetOrDefault(Data.heroid()) : nullptr;
}

void Hero::SetData(const ::App::HeroInfoData* data) {
    if (data == nullptr) return;
    // A caller may edit Data directly and pass its address to have it sorted again; the copy is
    // then skipped. The sorts are stable, so entries with equal site ids keep the server's order.
    if (data != &Data) Data = *data;
    auto* talents = Data.mutable_ownedtalentdatalist();
    std::stable_sort(talents->begin(), talents->end(),
                     [](const auto& a, const auto& b) { return a.siteid() < b.siteid(); });
    auto* skills = Data.mutable_exclusivekilldatalist();
    std::stable_sort(skills->begin(), skills->end(),
                     [](const auto& a, const auto& b) { return a.siteid() < b.siteid(); });
}

std::int64_t Hero::AttrWithBonus(const google::protobuf::RepeatedPtrField<::App::AttrData>& list,
                                 cfg::Role::AttrType attrType, bool withDecoration) const {
    const cfg::Tables* tables = Tables();
    if (!tables) return 0;
    std::vector<std::pair<std::int32_t, std::int64_t>> attrs;
    attrs.reserve(static_cast<std::size_t>(list.size()));
    for (const ::App::AttrData& a : list) attrs.emplace_back(a.attrtype(), a.value());
    const TalentSystem* talents = architecture_ ? architecture_->GetSystem<TalentSystem>() : nullptr;
    // The rule asks for the bonus of the attribute key it chooses, which need not be attrType.
    // Without a talent system the bonus is 0; withDecoration adds the decoration share to the
    // talent share first.
    return cfg::Rules::HeroAttr(*tables, attrs, attrType, [&](cfg::Role::AttrType bitKey) {
        if (!talents) return 0.0f;
        float p = talents->GetUpLevelAddAttrByHeroId(HeroId(), bitKey);
        if (withDecoration) p = p + talents->GetDecorationAddAttrByHeroId(HeroId(), bitKey);
        return p;
    });
}

std::int64_t Hero::GetCurAttrByAttrType(cfg::Role::AttrType attrType) const {
    return AttrWithBonus(Data.heroattrdata(), attrType, false);
}

std::int64_t Hero::GetNextAttrByAttrType(cfg::Role::AttrType attrType) const {
    return AttrWithBonus(Data.nextattrdata(), attrType, true);
}

std::int64_t Hero::GetCurToNextAddAttrTypeValue(cfg::Role::AttrType attrType) const {
    const std::int64_t next = GetNextAttrByAttrType(attrType);
    const std::int64_t cur = GetCurAttrByAttrType(attrType);
    // Values from the server may sit at the ends of the range.
    if (next <= cur) return 0;
    // The subtraction is done unsigned because a signed one is undefined on overflow, for example
    // with a very large next and a very negative cur. Ordinary values are unaffected: 150 and 120
    // give 30.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(next) - static_cast<std::uint64_t>(cur));
}

std::span<const cfg::item::Simple> Hero::GetUpNextLevelExpend() const {
    if (Data.level() == Data.maxlevel()) return {};
    const cfg::Tables* tables = Tables();
    const cfg::Hero::HeroUpLevel* table = tables ? tables->HeroUpLevel() : nullptr;
    // The maximum is ruled out before adding 1, which would overflow. A hero at level 9 reads row
    // 10, so a row holds the cost of reaching its level.
    if (!table || Data.level() == std::numeric_limits<std::int32_t>::max()) return {};
    const cfg::Hero::HeroUpLevelCfg* row = table->GetOrDefault(Data.level() + 1);
    if (!row) return {};
    // A view into the design row, not a copy, so it must not be kept across a table swap.
    return {row->Consumable.begin(), row->Consumable.end()};
}

std::int32_t Hero::GetAllSkillLevel() const {
    // Summed unsigned so that extreme server levels wrap instead of overflowing a signed value;
    // levels 3, 2 and 4 give 9.
    std::uint32_t sum = 0;
    for (const auto& s : Data.exclusivekilldatalist()) sum += static_cast<std::uint32_t>(s.level());
    return static_cast<std::int32_t>(sum);
}

}  // namespace App::Runtime::Heroes
