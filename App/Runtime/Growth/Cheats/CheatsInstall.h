#pragma once

namespace App::Runtime::Common {
class FeatureInstall;
}

namespace App::Runtime::Growth {

// The cheat books' model and system with the queries they answer, and the bag's first-look tip.
void InstallCheats(Common::FeatureInstall& install);

}  // namespace App::Runtime::Growth
