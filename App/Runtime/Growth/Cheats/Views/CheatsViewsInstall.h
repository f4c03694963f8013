#pragma once

namespace App::Runtime::Common {
class FeatureInstall;
}

namespace App::Runtime::Growth {

// The cheats screens' part of the feature's install.
void InstallCheatsViews(Common::FeatureInstall& install);

}  // namespace App::Runtime::Growth
