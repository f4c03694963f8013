#pragma once

namespace App::Runtime::Common {
class FeatureInstall;
}

namespace App::Runtime::Commerce {

// The cards, the shop, the pushed gifts and the privileges: the models, systems and red-dot handlers the game
// gets from this feature.
void InstallCommerce(Common::FeatureInstall& install);

}  // namespace App::Runtime::Commerce
