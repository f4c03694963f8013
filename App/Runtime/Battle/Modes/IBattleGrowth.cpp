/*
 * Answers a battle's questions about the player's hero, skills, artifact and cheats from the
 * design tables and the artifacts object. The hero id and the attack and HP pair prefer the
 * starter hero, and the skill lookup builds on that hero id. The artifact methods forward to
 * artifacts and give empty values when it is not set. Table lookups fetch the tables on each call,
 * so a query made before they are loaded returns an empty or zero result.
 */
#include "App/Runtime/Battle/Modes/IBattleGrowth.h"

#include <algorithm>
#include <limits>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Battle/Modes/StarterHero.h"

namespace App::Runtime::Progression {

namespace {
// Nullopt covers both tables that are not loaded and tables without a starter hero.
std::optional<StarterHero> Starter() {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    return t ? FindStarterHero(*t) : std::nullopt;
}
}  // namespace

int DefaultBattleGrowth::GetBattleHeroId() const {
    if (const auto hero = Starter()) return hero->BattleHeroId;
    // Without a starter hero the first row of the hero table, in list order, is used; 0 means
    // there is no hero at all.
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    if (t == nullptr || t->FFHero() == nullptr || t->FFHero()->DataList().empty()) return 0;
    return t->FFHero()->DataList().front()->ID;
}

// Attack comes first, HP second. Both are 0 without a starter hero, even where GetBattleHeroId
// falls back to a table row.
std::pair<std::int64_t, std::int64_t> DefaultBattleGrowth::GetFinalAttrValue() const {
    const auto hero = Starter();
    return hero ? std::pair{hero->Attack, hero->HP} : std::pair<std::int64_t, std::int64_t>{0, 0};
}

std::vector<std::pair<int, int>> DefaultBattleGrowth::GetBattleHeroSkills() const {
    return GetBattleHeroExclusiveSkillsByLevel(1);
}

std::vector<std::pair<int, int>> DefaultBattleGrowth::GetBattleHeroExclusiveSkillsByLevel(int level) const {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    if (t == nullptr || t->FFHeroSkills() == nullptr) return {};
    const int hero = GetBattleHeroId();
    for (const cfg::Combat::FFHeroSkillsCfg* row : t->FFHeroSkills()->DataList()) {
        // The level must match exactly: a level without its own row gives an empty list, not the
        // skills of the next lower one. The first matching row wins.
        if (row->SkillType != 1 || row->Level != level || row->User != hero) continue;
        std::vector<std::pair<int, int>> skills;
        for (const std::int32_t id : row->SubIds) skills.emplace_back(id, level);
        // The level is the same in each pair, so this orders by skill id, whatever the order in
        // SubIds.
        std::sort(skills.begin(), skills.end());
        return skills;
    }
    return {};
}

IBattleGrowth::AttrMap<std::int64_t> DefaultBattleGrowth::GetAllArtifactAttrTotalValue() const {
    return artifacts ? artifacts->AllArtifactAttrTotals() : AttrMap<std::int64_t>{};
}

std::optional<Battle::ArtifactInfo> DefaultBattleGrowth::GetCurrBattleArtifact() const {
    const auto state = artifacts ? artifacts->BattleArtifact() : std::nullopt;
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
    return artifacts ? artifacts->BattleArtifactTreasureId() : 0;
}

double DefaultBattleGrowth::GetCheatsFinalAttr(int id, int level, int star) const {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    const auto* cheat = t ? t->Cheats()->GetOrDefault(id) : nullptr;
    const auto* item = cheat ? cheat->ItemID_Ref : nullptr;
    const auto* q = item ? t->CheatsQuality()->GetOrDefault(item->Quality) : nullptr;
    if (q == nullptr || star < 1 || star > static_cast<int>(q->StarAttrPer.size()) || level < 1) return 0;
    // star counts from 1, hence the index star - 1, and the result is a fraction, not a
    // percentage. With a star entry of 20, an IntensifyAddAttrPer of 10 and level 3 it is 0.2 *
    // (0.1 * 2 + 1) = 0.24; at level 1 it is the plain 0.2.
    const float per = static_cast<float>(q->StarAttrPer[static_cast<std::size_t>(star - 1)]) / 100.0f;
    const float step = static_cast<float>(q->IntensifyAddAttrPer) / 100.0f;
    return per * (step * static_cast<float>(level - 1) + 1.0f);
}

Vell::Task<std::vector<IBattleGrowth::CheatsInfoData>> DefaultBattleGrowth::GetBattleCheats() {
    // Until the player's own books are asked of the server, every book of the
    // design data goes into battle at level 1, so that a run has picks to offer.
    std::vector<CheatsInfoData> books;
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    if (t != nullptr && t->Cheats() != nullptr)
        for (const auto* row : t->Cheats()->DataList()) books.push_back({row->ID, 1});
    co_return books;
}

}  // namespace App::Runtime::Progression
