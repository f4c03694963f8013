#include "App/Runtime/Growth/Cheats/CheatsInstall.h"

#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/CheatQueries.h"
#include "App/Runtime/Common/Queries/LoadoutQueries.h"
#include "App/Runtime/Common/Queries/PowerQueries.h"
#include "App/Runtime/Growth/Cheats/CheatsModel.h"
#include "App/Runtime/Growth/Cheats/CheatsSystem.h"
#include "App/Runtime/Growth/Cheats/Views/CheatsTipsViews.h"

namespace App::Runtime::Growth {
namespace {

// Points the item bag's show action of books at the first-look tip; built once
// the cheats system is registered.
class CheatsTipsOpener {
public:
    explicit CheatsTipsOpener(GameArchitecture& a) {
        if (auto* system = a.GetSystem<CheatsSystem>()) system->Hooks.OpenTips = &OpenCheatsFirstLook;
    }
};

}  // namespace

// The screens register themselves with the view registry, the tab bar opens
// the tab by name, and the books have no red dot.
void InstallCheats(Common::FeatureInstall& install) {
    install.Model<CheatsModel, Common::ICheatsCountQueries, Common::ICheatsLevelQueries,
                  Common::ICheatsOwnedQueries, Common::ICheatsLoadoutQueries>();
    install.System<CheatsSystem, Common::ICheatsBattleQueries>();
    install.Utility<CheatsTipsOpener>();
}

}  // namespace App::Runtime::Growth
