/*
 * Answers a battle's questions about the player's growth from two sources: the loaded design
 * tables, and whichever growth features are registered in the game architecture. The hero id and
 * the skills come from the tables, while attack and HP start from the starter hero's row and pass
 * through the attribute composer. Pets, wings, veins and artifacts are asked through their query
 * interfaces, and a missing one yields an empty list, zero or no value. Sources are looked up
 * again on each call, so no answer is cached here.
 */
#include "App/Runtime/BattleModes/IBattleGrowth.h"

#include <algorithm>
#include <limits>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/CheatRules.h"
#include "App/Runtime/BattleModes/StarterHero.h"
#include "App/Runtime/Common/AttributeComposer.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/ArtifactQueries.h"
#include "App/Runtime/Common/Queries/CheatQueries.h"
#include "App/Runtime/Common/Queries/PetQueries.h"
#include "App/Runtime/Common/Queries/VeinQueries.h"
#include "App/Runtime/Common/Queries/WingQueries.h"
#include "Vell/Lang/Convert.h"

namespace App::Runtime::BattleModes {

namespace {
// Empty both when the tables are not loaded and when they yield no starter hero, so callers need a
// single check.
std::optional<StarterHero> Starter() {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    return t ? FindStarterHero(*t) : std::nullopt;
}

// Callers must test the result for null, which stands for a feature that is not registered.
template <class Q>
const Q* Growth() {
    return App::Runtime::GameArchitecture::Interface().GetUtility<Q>();
}
}  // namespace

// Without a starter hero the first row of the hero table serves; 0 means that there is no hero at
// all. The skill lookup matches its rows against this id.
int DefaultBattleGrowth::GetBattleHeroId() const {
    if (const auto hero = Starter()) return hero->BattleHeroId;
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    if (t == nullptr || t->FFHero() == nullptr || t->FFHero()->DataList().empty()) return 0;
    return t->FFHero()->DataList().front()->ID;
}

std::pair<std::int64_t, std::int64_t> DefaultBattleGrowth::GetFinalAttrValue() const {
    const auto hero = Starter();
    // Even with no starter hero the composer still runs, on a base of (0, 0).
    return Common::AttributeComposer(GameArchitecture::Interface())
        .FinalAttackAndHp(hero ? std::pair(hero->Attack, hero->HP)
                               : std::pair<std::int64_t, std::int64_t>{0, 0});
}

IBattleGrowth::AttrMap<float> DefaultBattleGrowth::GetAllPetFinalAttr() const {
    const auto* pets = Growth<Common::IPetQueries>();
    return pets ? pets->GetAllPetFinalAttr() : AttrMap<float>{};
}

// The weapon and skin ids keep their default of 0. A worn wing counts only if its fashion
// reference resolved; otherwise the wing id stays 0 too.
IBattleGrowth::Decoration DefaultBattleGrowth::GetBattleRoleDecorationData() const {
    Decoration d;
    if (const auto* pets = Growth<Common::IBattlePetQueries>()) d.PetId = pets->BattlePetCid().value_or(0);
    if (const auto* wings = Growth<Common::IWingQueries>())
        if (const cfg::WingCfg* worn = wings->GetWearWingCfg(); worn && worn->FashionId_Ref)
            d.RoleWingId = worn->FashionId;
    return d;
}

std::vector<std::pair<int, int>> DefaultBattleGrowth::GetBattleHeroSkills() const {
    return GetBattleHeroExclusiveSkillsByLevel(1);
}

// The first row matching type, level and hero wins, and each of its sub ids is paired with the
// requested level. For level 2 and sub ids 30 and 10 the result is (10, 2), (30, 2). No matching
// row gives an empty list.
std::vector<std::pair<int, int>> DefaultBattleGrowth::GetBattleHeroExclusiveSkillsByLevel(int level) const {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    if (t == nullptr || t->FFHeroSkills() == nullptr) return {};
    const int hero = GetBattleHeroId();
    for (const cfg::Combat::FFHeroSkillsCfg* row : t->FFHeroSkills()->DataList()) {
        if (row->SkillType != 1 || row->Level != level || row->User != hero) continue;
        std::vector<std::pair<int, int>> skills;
        for (const std::int32_t id : row->SubIds) skills.emplace_back(id, level);
        // The level is the same in all pairs, so this orders them by skill id, whatever order the
        // row lists them in.
        std::sort(skills.begin(), skills.end());
        return skills;
    }
    return {};
}

// The artifacts member, when set, wins over the registered feature for all three artifact answers
// below.
const Common::IArtifactBattleQueries* DefaultBattleGrowth::Artifacts() const {
    return artifacts ? artifacts : Growth<Common::IArtifactBattleQueries>();
}

IBattleGrowth::AttrMap<std::int64_t> DefaultBattleGrowth::GetAllArtifactAttrTotalValue() const {
    const auto* artifacts = Artifacts();
    return artifacts ? artifacts->AllArtifactAttrTotals() : AttrMap<std::int64_t>{};
}

IBattleGrowth::AttrMap<double> DefaultBattleGrowth::GetAllVeinAttrValue() const {
    const auto* veins = Growth<Common::IVeinAttrQueries>();
    return veins ? veins->GetAllVeinAttrValue() : AttrMap<double>{};
}

std::optional<Battle::ArtifactInfo> DefaultBattleGrowth::GetCurrBattleArtifact() const {
    const auto* artifacts = Artifacts();
    const auto state = artifacts ? artifacts->BattleArtifact() : std::nullopt;
    // Reached both without an artifact source and when the source reports no battle artifact.
    if (!state) return std::nullopt;
    Battle::ArtifactInfo a(state->Id);
    a.Level = state->Level;
    a.Star = state->Star;
    // The loadout's count is 32 bits wide; copies are not read in battle.
    a.Num = static_cast<int>(std::clamp<std::int64_t>(state->Num, 0, std::numeric_limits<int>::max()));
    a.SkillLevel = state->SkillLevel;
    return a;
}

int DefaultBattleGrowth::GetCurrBattleArtifactTreasureId() const {
    const auto* artifacts = Artifacts();
    return artifacts ? artifacts->BattleArtifactTreasureId() : 0;
}

// Follows cheat id to item to quality row; each step passes null on, so the tables are not touched
// again once a link is missing. A level below 1 gives 0 whatever the quality.
double DefaultBattleGrowth::GetCheatsFinalAttr(int id, int level, int star) const {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    const auto* cheat = t ? t->Cheats()->GetOrDefault(id) : nullptr;
    const auto* item = cheat ? cheat->ItemID_Ref : nullptr;
    const auto* q = item ? t->CheatsQuality()->GetOrDefault(item->Quality) : nullptr;
    return level < 1 ? 0.0 : cfg::Rules::CheatBonusFraction(q, level, star);
}

Vell::Task<std::vector<IBattleGrowth::CheatsInfoData>> DefaultBattleGrowth::GetBattleCheats() {
    std::vector<CheatsInfoData> books;
    if (const auto* cheats = Growth<Common::ICheatsBattleQueries>()) {
        // The player's own books, as the server lists them for this battle.
        const std::vector<Common::BattleCheatState> owned = co_await cheats->GetBattleCheats();
        for (const Common::BattleCheatState& b : owned) books.push_back({b.Id, b.Level});
        // An empty list from the feature is returned as it is; the design data below is used only
        // when the feature is not registered.
        co_return books;
    }
    // Without the cheats feature every book of the design data goes into
    // battle at level 1, so that a run has picks to offer.
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    if (t != nullptr && t->Cheats() != nullptr)
        for (const auto* row : t->Cheats()->DataList()) books.push_back({row->ID, 1});
    co_return books;
}

}  // namespace App::Runtime::BattleModes
