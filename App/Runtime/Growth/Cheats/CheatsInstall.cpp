#include "App/Runtime/Growth/Cheats/CheatsInstall.h"

#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/Queries/GrowthQueries.h"
#include "App/Runtime/Growth/Cheats/CheatsModel.h"
#include "App/Runtime/Growth/Cheats/CheatsSystem.h"
#include "App/Runtime/Growth/Cheats/Views/CheatsViewsInstall.h"

namespace App::Runtime::Growth {

void InstallCheats(Common::FeatureInstall& install) {
    install.Model<CheatsModel, Common::ICheatsCountQueries>();
    install.System<CheatsSystem, Common::ICheatsBattleQueries>();
    InstallCheatsViews(install);
}

}  // namespace App::Runtime::Growth
