/*
 * Supplies a battle with the player's growth, drawn from the hero, talent and decoration systems
 * and falling back to DefaultBattleGrowth. Getters about the battle hero first ask Heroes(), which
 * yields the hero system only when its combat id can be fought with; on null they take the
 * default's answer instead. Talent and decoration getters skip that test and give zero, empty or
 * default values when their system is missing. Nothing is cached, so each call sees the systems as
 * they are at that moment.
 */
#include "App/Runtime/Heroes/HeroBattleGrowth.h"

#include <fmt/format.h>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/HeroRules.h"
#include "App/Runtime/Common/AttributeComposer.h"
#include "App/Runtime/Heroes/DecorationSystem.h"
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

// Copies the list element by element into the pair type the battle interface uses, keeping the
// order the hero system sorted it in.
std::vector<std::pair<int, int>> Pairs(const std::vector<HeroSystem::SkillPair>& skills) {
    return {skills.begin(), skills.end()};
}

}  // namespace

// Decides for the getters below whether the player's hero or the default one answers. Using one
// test everywhere keeps them in agreement; a getter that went straight to the hero system could
// mix the player's skills with the starter's combat id.
HeroSystem* HeroBattleGrowth::Heroes() const {
    HeroSystem* heroes = architecture_->GetSystem<HeroSystem>();
    const cfg::Tables* t = Tables();
    if (heroes == nullptr || t == nullptr || t->FFHero() == nullptr) return nullptr;
    const std::int32_t id = heroes->GetBattleHeroId();
    // Id 0 fails without a lookup, and any other id must have its own row in the battle table.
    return id != 0 && t->FFHero()->GetOrDefault(id) != nullptr ? heroes : nullptr;
}

TalentSystem* HeroBattleGrowth::Talents() const {
    return architecture_->GetSystem<TalentSystem>();
}

int HeroBattleGrowth::GetBattleHeroId() const {
    HeroSystem* heroes = architecture_->GetSystem<HeroSystem>();
    // Warns only when a hero system exists and gives a non-zero id that Heroes() still turned
    // down. Having no battle hero is an ordinary case and falls back silently.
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

// Does not depend on Heroes(), so talents count even when the default hero fights. Without a
// talent system the value is 0.
float HeroBattleGrowth::GetTalentAttrValueByAttrType(AttrType key) const {
    const TalentSystem* t = Talents();
    return t ? t->GetAttrValueByAttrType(key) : 0.0f;
}

// The composer is created anew for each call and works from the architecture, so this total is not
// switched to the default's by Heroes().
std::pair<std::int64_t, std::int64_t> HeroBattleGrowth::GetFinalAttrValue() const {
    return Common::AttributeComposer(*architecture_).FinalAttackAndHp();
}

BattleModes::IBattleGrowth::Decoration HeroBattleGrowth::GetBattleRoleDecorationData() const {
    Decoration look;
    DecorationSystem* decorations = architecture_->GetSystem<DecorationSystem>();
    if (decorations == nullptr) return look;
    // The fighter's skin and weapon, its worn wing and the battle pet.
    const std::optional<BattleRoleDecorationData> worn = decorations->GetBattleRoleDecorationData();
    // With nothing to report, the look keeps the default values of Decoration, the same as when
    // there is no decoration system.
    if (!worn) return look;
    look.RoleSkinId = worn->RoleSkinId;
    look.RoleWeaponId = worn->RoleWeaponId;
    look.RoleWingId = worn->RoleWingId;
    look.PetId = worn->PetId;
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

// The hero system's one-argument overload fills in the combat id, which Heroes() has just found in
// the battle table.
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

// These come from the talents alone and are separate from the skill treasures above; without a
// talent system the list is empty.
std::vector<int> HeroBattleGrowth::GetTalentTreasureIds() const {
    const TalentSystem* t = Talents();
    return t ? t->GetTreasureIds() : std::vector<int>{};
}

int HeroBattleGrowth::GetBattleHeroStarAdditionID() const {
    HeroSystem* h = Heroes();
    return h ? h->GetBattleHeroStarAdditionID() : DefaultBattleGrowth::GetBattleHeroStarAdditionID();
}

// The talent system does the sum for the given fetters, and the result is converted to a whole
// number here; without that system it is 0.
std::int64_t HeroBattleGrowth::GetInLevelRefreshCheatsEnhance(std::span<const std::int32_t> fetters) const {
    const TalentSystem* t = Talents();
    return t ? Convert::CastToInt64(t->GetInLevelRefreshCheatsEnhance(fetters)) : 0;
}

}  // namespace App::Runtime::Heroes
