/*
 * Builds the opening parameters of two artifact dungeon screens from the first row of the dungeon
 * table. Any other name gives null, and so does either name while that table is absent or empty.
 */
#include "tools/screentour/ArtifactDungeonViewParams.h"

#include <memory>
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Dungeons/ArtifactDungeonBattleSystem.h"
#include "App/Runtime/Dungeons/Views/ArtifactDungeonShopView.h"

namespace ScreenTour {

std::shared_ptr<Oru::Core::UI::UIViewParam> ArtifactDungeonParamFor(const std::string& viewName) {
    namespace Dungeons = App::Runtime::Dungeons;
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    // The order of the tests matters: each pointer is checked before it is followed, and front()
    // may not be called on an empty list.
    const cfg::ArtifactDungeonCfg* first =
        t && t->ArtifactDungeon() && !t->ArtifactDungeon()->DataList().empty()
            ? t->ArtifactDungeon()->DataList().front()
            : nullptr;
    if (viewName == "ArtifactDungeonLevelView" && first) {
        auto p = std::make_shared<Dungeons::ArtifactDungeonLevelViewParams>();
        p->DungeonCfg = first;
        return p;
    }
    if (viewName == "ArtifactDungeonShopView" && first) {
        auto p = std::make_shared<Dungeons::ArtifacrDungeonShopViewParams>();
        p->ArtifactDungeonID = first->ID;
        return p;
    }
    return nullptr;
}

}  // namespace ScreenTour
