// The battle hero's getters of the hero system: combat id, skills,
// treasures, star entry and attribute sums.
#include <algorithm>

#include <fmt/format.h>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/HeroSkillRules.h"
#include "App/Config/Rules/PowerRules.h"
#include "App/Runtime/BattleModes/StarterHero.h"
#include "App/Runtime/Heroes/HeroSystem.h"
#include "App/Runtime/Heroes/TalentSystem.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/Convert.h"

namespace App::Runtime::Heroes {

namespace {

const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

// Read in place of a missing talent system, so the totals never copy the lists.
const cfg::Rules::ActiveTalents kNoTalents;

// Adding as unsigned makes an overflow wrap around, where a signed overflow would be undefined.
// The largest int64 plus 1 comes out as the smallest int64.
std::int64_t WrappingAdd(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

}  // namespace

// Gives the combat id from the hero's configuration row, which is a different id from HeroId(). 0
// means no battle hero or no row, and HeroBattleGrowth::Heroes relies on that 0 to fall back to
// the default hero.
std::int32_t HeroSystem::GetBattleHeroId() {
    const Hero* hero = GetIsGoIntoBattle();
    const cfg::Hero::HeroBaseCfg* row = hero ? hero->HeroBaseCfg() : nullptr;
    return row ? row->BattleHeroId : 0;
}

std::vector<HeroSystem::SkillPair> HeroSystem::GetBattleHeroSkills() {
    std::vector<SkillPair> out;
    const Hero* hero = GetIsGoIntoBattle();
    if (!hero) return out;
    for (const auto& s : hero->Data.exclusivekilldatalist()) out.emplace_back(s.skillid(), s.level());
    // Orders by skill id alone, and being stable it keeps records with equal ids in their incoming
    // order: (30,2), (10,1), (10,4) becomes (10,1), (10,4), (30,2).
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

// Passes the combat id, not the hero id, because the other overload compares it with the User
// column of the combat skill table.
std::vector<HeroSystem::SkillPair> HeroSystem::GetBattleHeroExclusiveSkillsByLevel(std::int32_t level) {
    return GetBattleHeroExclusiveSkillsByLevel(GetBattleHeroId(), level);
}

std::vector<HeroSystem::SkillPair> HeroSystem::GetBattleHeroExclusiveSkillsByLevel(std::int32_t heroId,
                                                                                   std::int32_t level) const {
    std::vector<SkillPair> out;
    const cfg::Tables* tables = Tables();
    if (!tables || !tables->FFHeroSkills()) return out;
    for (const cfg::Combat::FFHeroSkillsCfg* row : tables->FFHeroSkills()->DataList()) {
        // The first row with skill type 1 and the wanted level and user supplies the whole answer,
        // and the break ends the search there. Each of its sub ids is paired with the requested
        // level: sub ids 7 and 5 at level 3 give (5,3), (7,3) after the sort.
        if (row->SkillType != 1 || row->Level != level || row->User != heroId) continue;
        for (const std::int32_t id : row->SubIds) out.emplace_back(id, level);
        break;
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

std::vector<std::int32_t> HeroSystem::GetBattleHeroSkillTreasureIdList() {
    const Hero* hero = GetIsGoIntoBattle();
    const cfg::Tables* tables = Tables();
    if (!hero || !tables || !tables->HeroExclusiveKillUp()) return {};
    std::vector<cfg::Rules::SlotState> open;
    // Only unlocked records become slots, so a locked skill brings no treasure. The lookup below
    // goes by HeroId(), not by the combat id.
    for (const auto& record : hero->Data.exclusivekilldatalist())
        if (record.isunlock()) open.push_back({record.siteid(), record.level(), 0});
    return cfg::Rules::ExclusiveTreasures(*tables->HeroExclusiveKillUp(), hero->HeroId(), open);
}

const cfg::Hero::UpStarData* HeroSystem::CurrentStarEntry() {
    const Hero* hero = GetIsGoIntoBattle();
    const cfg::Tables* tables = Tables();
    if (!hero || !tables || !tables->HeroUpStar()) return nullptr;
    const cfg::Hero::HeroUpStarCfg* row = tables->HeroUpStar()->GetOrDefault(hero->HeroId());
    if (!row) return nullptr;
    // Find returns a pointer to the stored pointer, or null when the row has no entry for this
    // star level. It must be tested before it is dereferenced to reach the entry itself.
    const cfg::Hero::UpStarData* const* entry = row->UpStarData_Index.Find(hero->Data.starlevel());
    return entry ? *entry : nullptr;
}

// Reads 0 whenever any step of CurrentStarEntry fails: no battle hero, no tables, no row for the
// hero or no entry for its star.
std::int32_t HeroSystem::GetBattleHeroStarAdditionID() {
    const cfg::Hero::UpStarData* entry = CurrentStarEntry();
    return entry ? entry->AdditionID : 0;
}

std::int32_t HeroSystem::GetBattleHeroStarHaloSkinID() {
    const cfg::Hero::UpStarData* entry = CurrentStarEntry();
    return entry ? entry->HaloSkinID : 0;
}

// Sums the attributes of the battle hero's exclusive skills, by type. The map is empty without a
// hero or its table, and a type with no sum is absent, so readers must use find and treat a miss
// as 0.
HeroSystem::AttrMap HeroSystem::GetHeroSkillAddAttrs() const {
    AttrMap out;
    // The server's battle hero id, not the flag search.
    const Hero* hero = _heroModel ? _heroModel->Find(_heroModel->BattleHeroId) : nullptr;
    const cfg::Tables* tables = Tables();
    if (!hero || !tables || !tables->HeroExclusiveKillUp()) return out;
    std::vector<cfg::Rules::SlotState> slots;
    for (const auto& record : hero->Data.exclusivekilldatalist())
        slots.push_back({record.siteid(), record.level(), 0});
    for (const auto& [type, sum] :
         cfg::Rules::ExclusiveAttrSums(*tables->HeroExclusiveKillUp(), hero->HeroId(), slots))
        out[type] = sum;
    return out;
}

// Covers the exclusive skill sums alone; hero levels, stars and talents are not part of it. The
// whole map is rebuilt on every call, so a caller wanting several types does better to take the
// map once.
float HeroSystem::GetBattleHeroFinalAttrByAttType(cfg::Role::AttrType attrType) const {
    const AttrMap attrs = GetHeroSkillAddAttrs();
    const auto it = attrs.find(attrType);
    return it == attrs.end() ? 0.0f : static_cast<float>(it->second);
}

// Takes a value for each hero in the model, in the dictionary's order, for the rules to work on.
// Without a model the list is empty, which the rules then receive as no heroes held.
std::vector<cfg::Rules::HeldHero> HeroSystem::HeldHeroes() const {
    std::vector<cfg::Rules::HeldHero> out;
    if (!_heroModel) return out;
    for (const auto& [id, hero] : _heroModel->HeroDict) out.push_back(cfg::Rules::HeldHeroOf(hero->Data));
    return out;
}

float HeroSystem::GetAllHeroAttrByAttrType(cfg::Role::AttrType attrType) const {
    const cfg::Tables* tables = Tables();
    if (!_heroModel || !tables) return 0.0f;
    // The talent system is optional: without it the heroes are still summed, with an empty talent
    // list and default reads.
    const TalentSystem* talents = GetArchitecture() ? GetArchitecture()->GetSystem<TalentSystem>() : nullptr;
    return cfg::Rules::HeroesAttr(*tables, HeldHeroes(), attrType, talents ? talents->Active() : kNoTalents,
                                  talents ? talents->Reads() : cfg::Rules::TalentReads{});
}

HeroSystem::AttrMap HeroSystem::GetHeroFinalAttrs() const {
    AttrMap out;
    // Only attack and HP are filled in, each turned into a whole number before anything is added
    // to it. Any other type is missing from this map.
    for (const cfg::Role::AttrType type : {cfg::Role::AttrType::Attack, cfg::Role::AttrType::HP})
        out[type] = Vell::Lang::Convert::CastToInt64(GetAllHeroAttrByAttrType(type));
    return out;
}

float HeroSystem::GetAllHeroFinalAttrByAttrType(cfg::Role::AttrType attrType) const {
    const AttrMap finals = GetHeroFinalAttrs();
    const AttrMap skills = GetHeroSkillAddAttrs();
    const auto f = finals.find(attrType);
    const auto s = skills.find(attrType);
    // A type absent from either map counts as 0. Attack of 1200 from the heroes and 50 from the
    // skills gives 1250, while a type other than attack and HP gets its skill sum alone. The
    // addition is done on integers, and only the total becomes a float.
    return static_cast<float>(
        WrappingAdd(f == finals.end() ? 0 : f->second, s == skills.end() ? 0 : s->second));
}

const Hero* HeroSystem::BattleHeroOrDefault() const {
    if (!_heroModel) return nullptr;
    // The first hero flagged as gone into battle is taken; the model's default hero is looked up
    // only when none carries the flag.
    for (const auto& [id, hero] : _heroModel->HeroDict)
        if (hero->Data.isgointobattle()) return hero.get();
    return _heroModel->Find(_heroModel->DefaultHeroId);
}

// Works even without a hero model: the held list is then empty, the battle id 0 and the default id
// the rules' own constant. Only missing tables give {0, 0} directly.
std::pair<std::int64_t, std::int64_t> HeroSystem::HeroAttackAndHp() const {
    const cfg::Tables* tables = Tables();
    if (!tables) return {0, 0};
    const TalentSystem* talents = GetArchitecture() ? GetArchitecture()->GetSystem<TalentSystem>() : nullptr;
    return cfg::Rules::HeroesAttackAndHp(*tables, HeldHeroes(), _heroModel ? _heroModel->BattleHeroId : 0,
                                         _heroModel ? _heroModel->DefaultHeroId : cfg::Rules::kDefaultHeroId,
                                         talents ? talents->Active() : kNoTalents,
                                         talents ? talents->Reads() : cfg::Rules::TalentReads{});
}

// Returns 0 when the hero is not found. That differs from 1, which stands for the hero's own body
// in a HeroLookSpec.
std::int32_t HeroSystem::GetHeroSkinIdByHeroId(std::int32_t heroId) const {
    const Hero* hero = GetHeroByHeroId(heroId);
    return hero ? hero->Data.skinid() : 0;
}

std::int32_t HeroSystem::GetHeroWeaponIdByHeroId(std::int32_t heroId) const {
    const Hero* hero = GetHeroByHeroId(heroId);
    return hero ? hero->Data.weaponid() : 0;
}

}  // namespace App::Runtime::Heroes
