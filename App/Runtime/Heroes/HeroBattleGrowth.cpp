#include "App/Runtime/Heroes/HeroBattleGrowth.h"

#include "App/Runtime/Common/Queries/EquipmentQueries.h"

#include <fmt/format.h>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Heroes/HeroSystem.h"
#include "App/Runtime/Heroes/TalentSystem.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/Convert.h"

namespace App::Runtime::Heroes {

using cfg::Role::AttrType;
using Vell::Lang::Convert;

namespace {

const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

std::vector<std::pair<int, int>> Pairs(const std::vector<HeroSystem::SkillPair>& skills) {
    return {skills.begin(), skills.end()};
}

}  // namespace

HeroSystem* HeroBattleGrowth::Heroes() const {
    HeroSystem* heroes = architecture_->GetSystem<HeroSystem>();
    const cfg::Tables* t = Tables();
    if (heroes == nullptr || t == nullptr || t->FFHero() == nullptr) return nullptr;
    const std::int32_t id = heroes->GetBattleHeroId();
    return id != 0 && t->FFHero()->GetOrDefault(id) != nullptr ? heroes : nullptr;
}

TalentSystem* HeroBattleGrowth::Talents() const {
    return architecture_->GetSystem<TalentSystem>();
}

int HeroBattleGrowth::GetBattleHeroId() const {
    HeroSystem* heroes = architecture_->GetSystem<HeroSystem>();
    if (heroes != nullptr && Heroes() == nullptr)
        if (const std::int32_t id = heroes->GetBattleHeroId(); id != 0)
            Vell::Log::Warning(
                fmt::format("heroes: the battle hero's combat id {} is not in the battle tables; the "
                            "starter hero fights",
                            id));
    if (HeroSystem* h = Heroes()) return h->GetBattleHeroId();
    return DefaultBattleGrowth::GetBattleHeroId();
}

float HeroBattleGrowth::GetBattleHeroFinalAttrByAttType(AttrType key) const {
    const HeroSystem* h = Heroes();
    return h ? h->GetBattleHeroFinalAttrByAttType(key)
             : DefaultBattleGrowth::GetBattleHeroFinalAttrByAttType(key);
}

float HeroBattleGrowth::GetTalentAttrValueByAttrType(AttrType key) const {
    const TalentSystem* t = Talents();
    return t ? t->GetAttrValueByAttrType(key) : 0.0f;
}

std::pair<std::int64_t, std::int64_t> HeroBattleGrowth::GetFinalAttrValue() const {
    std::pair<std::int64_t, std::int64_t> heroes = DefaultBattleGrowth::GetFinalAttrValue();
    float attack = static_cast<float>(heroes.first);
    float hp = static_cast<float>(heroes.second);
    if (HeroSystem* h = Heroes()) {
        const std::pair<std::int64_t, std::int64_t> held{
            Convert::CastToInt64(h->GetAllHeroFinalAttrByAttrType(AttrType::Attack)),
            Convert::CastToInt64(h->GetAllHeroFinalAttrByAttrType(AttrType::HP))};
        const Hero* battle = h->GetIsGoIntoBattle();
        const cfg::Tables* t = Tables();
        const auto* row = held.second > 0 || !battle || !t || !t->HeroUpLevel()
                              ? nullptr
                              : t->HeroUpLevel()->GetOrDefault(battle->Data.level());
        if (held.second <= 0)
            // A fighter without HP could not fight at all: its level's design row stands in.
            Vell::Log::Warning(fmt::format("heroes: the heroes' HP total is {}; the battle takes {}",
                                           held.second,
                                           row ? "the battle hero's level row" : "the starter hero"));
        // The equipment's totals hold the heroes' share with every other growth feature's.
        if (held.second > 0)
            if (const auto* equipment = architecture_->GetUtility<Common::IEquipQueries>())
                return equipment->GetFinalAttrValue();
        if (held.second > 0) heroes = held;
        if (row) heroes = {row->Attack, row->HP};
        if (held.second > 0 || row) {
            // The heroes' totals take the starter's place; the pets and wings still add theirs.
            attack = static_cast<float>(heroes.first);
            hp = static_cast<float>(heroes.second);
            AddGrowthShares(attack, hp);
        }
    }
    const TalentSystem* t = Talents();
    const float ka = (t ? t->GetAttrValueByAttrType(AttrType::FinalAttkEnhance) : 0.0f) / 10000.0f + 1.0f;
    const float kh = (t ? t->GetAttrValueByAttrType(AttrType::FinalHPEnhance) : 0.0f) / 10000.0f + 1.0f;
    return {Convert::CastToInt64(attack * ka), Convert::CastToInt64(hp * kh)};
}

BattleModes::IBattleGrowth::Decoration HeroBattleGrowth::GetBattleRoleDecorationData() const {
    Decoration look;
    HeroSystem* h = Heroes();
    const Hero* hero = h ? h->GetIsGoIntoBattle() : nullptr;
    const cfg::Hero::HeroBaseCfg* base = hero ? hero->HeroBaseCfg() : nullptr;
    const cfg::Tables* t = Tables();
    if (base == nullptr || t == nullptr) return look;
    // Skin and weapon 1 are the hero's own body and weapon.
    const std::int32_t skin = hero->Data.skinid();
    if (skin == 1)
        look.RoleSkinId = base->RoleFashionId;
    else if (const auto* row = t->SkinBase() ? t->SkinBase()->GetOrDefault(skin) : nullptr)
        look.RoleSkinId = row->FashionId;
    const std::int32_t weapon = hero->Data.weaponid();
    if (weapon == 1)
        look.RoleWeaponId = base->WeaponFashionId;
    else if (const auto* row = t->WeaponBase() ? t->WeaponBase()->GetOrDefault(weapon) : nullptr)
        look.RoleWeaponId = row->FashionId;
    return look;
}

int HeroBattleGrowth::GetBattleHeroStarHaloSkinID() const {
    HeroSystem* h = Heroes();
    return h ? h->GetBattleHeroStarHaloSkinID() : DefaultBattleGrowth::GetBattleHeroStarHaloSkinID();
}

std::vector<std::pair<int, int>> HeroBattleGrowth::GetBattleHeroSkills() const {
    HeroSystem* h = Heroes();
    return h ? Pairs(h->GetBattleHeroSkills()) : DefaultBattleGrowth::GetBattleHeroSkills();
}

std::vector<std::pair<int, int>> HeroBattleGrowth::GetBattleHeroExclusiveSkillsByLevel(int level) const {
    HeroSystem* h = Heroes();
    return h ? Pairs(h->GetBattleHeroExclusiveSkillsByLevel(level))
             : DefaultBattleGrowth::GetBattleHeroExclusiveSkillsByLevel(level);
}

std::vector<int> HeroBattleGrowth::GetBattleHeroSkillTreasureIdList() const {
    HeroSystem* h = Heroes();
    return h ? h->GetBattleHeroSkillTreasureIdList()
             : DefaultBattleGrowth::GetBattleHeroSkillTreasureIdList();
}

std::vector<int> HeroBattleGrowth::GetTalentTreasureIds() const {
    const TalentSystem* t = Talents();
    return t ? t->GetTreasureIds() : std::vector<int>{};
}

int HeroBattleGrowth::GetBattleHeroStarAdditionID() const {
    HeroSystem* h = Heroes();
    return h ? h->GetBattleHeroStarAdditionID() : DefaultBattleGrowth::GetBattleHeroStarAdditionID();
}

std::int64_t HeroBattleGrowth::GetInLevelRefreshCheatsEnhance(std::span<const std::int32_t> fetters) const {
    const TalentSystem* t = Talents();
    return t ? Convert::CastToInt64(t->GetInLevelRefreshCheatsEnhance(fetters)) : 0;
}

}  // namespace App::Runtime::Heroes
