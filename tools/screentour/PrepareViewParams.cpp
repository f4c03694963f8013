/*
 * Puts the dungeon battle systems and the prepare model into a known state and builds the
 * parameter object a named view opens with. PrepareParamFor picks the parameter type by view name,
 * and for the views that need a running dungeon it first calls Prepare. That state lives in
 * objects shared through the game architecture, so each such call rewrites what an earlier one
 * left there.
 */
#include "tools/screentour/PrepareViewParams.h"

#include <array>
#include <memory>
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/BattleModes/BattleTipViewParams.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareModel.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareSystem.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Dungeons/ArtifactDungeonBattleSystem.h"
#include "App/Runtime/Dungeons/Views/ArtifactDungeonCheatsRelationView.h"

namespace ScreenTour {
namespace {

namespace BattleModes = App::Runtime::BattleModes;
namespace Dungeons = App::Runtime::Dungeons;

// Used both as the table key and as the level set on the battle system, so the two cannot drift
// apart.
constexpr int kLevel = 2;

// Level 2 of the first dungeon with every shipped cheat owned, two of them
// chosen, sword and thunder skills learned and the hero's skill at level 1.
Dungeons::ArtifactDungeonBattleSystem* Prepare() {
    auto& game = App::Runtime::GameArchitecture::Interface();
    auto* battle = game.GetSystem<Dungeons::ArtifactDungeonBattleSystem>();
    auto* system = game.GetSystem<BattleModes::DungeonBattlePrepareSystem>();
    auto* model = game.GetModel<BattleModes::DungeonBattlePrepareModel>();
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    // Everything is checked before the first write, so a missing system or table leaves the shared
    // state as it was.
    if (!battle || !system || !model || !t || !t->ArtifactDungeonLevel() || !t->Cheats()) return nullptr;
    const cfg::ArtifactDungeonLevelCfg* level = t->ArtifactDungeonLevel()->GetOrDefault(kLevel);
    if (level == nullptr) return nullptr;
    battle->SetArtifactDungeonLevel(kLevel);
    battle->ArtifactDungeonLevelCfg(level);
    battle->ArtifactGungeonCfg(level->DungeonID_Ref);
    system->DungeonBattleSystem = battle;
    system->BaseBattleSystem = battle;

    model->ResetData();
    // Emptied before the loop appends, so preparing a second view does not double the list.
    model->OwnCheats.clear();
    for (const cfg::Cheatsment::CheatsCfg* row : t->Cheats()->DataList()) {
        BattleModes::BattleCheats c;
        c.id = row->ID;
        c.level = 3;
        c.star = 1;
        c.max = 2;
        c.cfg = row;
        model->OwnCheats.push_back(c);
    }
    model->MaxCheatsPoint = 6;
    model->CheatsPoint = model->MaxCheatsPoint;
    // Chosen cheats are copies and are paid for from the points: costs of 2 and 3 would leave 1 of
    // the 6. The size test covers a table with fewer than two rows.
    for (std::size_t i = 0; i < 2 && i < model->OwnCheats.size(); ++i) {
        model->Cheats().push_back(model->OwnCheats[i]);
        model->CheatsPoint -= model->OwnCheats[i].cfg->DungeonCostPoint;
    }
    constexpr std::array<std::int32_t, 2> kSkills{1002, 1011};
    model->RestoreSkills(kSkills, 5);
    // The hero's skill is replaced only if both its slot and the table row exist.
    if (BattleModes::BattleSkillInfo* hero = model->BattleHeroSkills().HeroSkill())
        if (const auto* row = t->FFHeroSkills() ? t->FFHeroSkills()->GetOrDefault(1101) : nullptr) {
            hero->Id = row->ID;
            hero->GroupId = row->GroupId;
            hero->Level = row->Level;
            hero->Cfg = row;
        }
    return battle;
}

}  // namespace

// Returns null for a view name it does not know. If Prepare fails, the parameter is still
// returned, and the relation view's BattleSystem is then null.
std::shared_ptr<Oru::Core::UI::UIViewParam> PrepareParamFor(const std::string& viewName) {
    if (viewName == "ArtifactDungeonChallengePrepareView") {
        Prepare();
        auto p = std::make_shared<BattleModes::ArtifactDungeonChallengePrepareViewParams>();
        p->TipBtnAct = [] { App::Runtime::Common::StaticHelper::ShowRuleView(); };
        return p;
    }
    if (viewName == "ArtifactDungeonCheatsPrepareView" || viewName == "ArtifactDungeonSkillPrepareView") {
        Prepare();
        return std::make_shared<Oru::Core::UI::UIViewParam>();
    }
    if (viewName == "ArtifactDungeonCheatsRelationView") {
        auto p = std::make_shared<Dungeons::ArtifactDungeonCheatsRelationViewParam>();
        p->BattleSystem = Prepare();
        return p;
    }
    if (viewName == "ArtifactDungeonTipView")
        return std::make_shared<BattleModes::ArtifactDungeonTipViewParams>();
    return nullptr;
}

}  // namespace ScreenTour
