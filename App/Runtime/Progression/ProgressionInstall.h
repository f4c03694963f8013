#pragma once

namespace App::Runtime::Common {
class FeatureInstall;
}

namespace App::Runtime::Progression {

// Chapter progression and the player: the models, systems and red-dot handlers the game gets
// from this feature.
void InstallProgression(Common::FeatureInstall& install);

}  // namespace App::Runtime::Progression
