#include "App/Runtime/Growth/Cheats/Views/CheatsViewsInstall.h"

#include "App/Runtime/Common/FeatureInstall.h"

namespace App::Runtime::Growth {

// The screens register themselves with the view registry, the tab bar opens
// the tab by name, and the books have no red dot: nothing more to add.
void InstallCheatsViews(Common::FeatureInstall&) {}

}  // namespace App::Runtime::Growth
