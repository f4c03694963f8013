#pragma once

namespace App::Runtime::Common {
class FeatureInstall;
}

namespace App::Runtime::Growth {

// The pet model and system with the queries they answer, and the pets' red dot.
void InstallPets(Common::FeatureInstall& install);

}  // namespace App::Runtime::Growth
