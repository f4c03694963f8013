#pragma once

namespace App::Runtime::Common {
class FeatureInstall;
}

namespace App::Runtime::Growth {

// The growth features (wings, artifacts, veins, pets): the models, systems and red-dot handlers the game gets
// from this feature.
void InstallGrowth(Common::FeatureInstall& install);

}  // namespace App::Runtime::Growth
