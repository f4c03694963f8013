#pragma once

namespace App::Runtime::Common {
class FeatureInstall;
}

namespace App::Runtime::Heroes {

// The heroes: the models, systems and red-dot handlers the game gets
// from this feature.
void InstallHeroes(Common::FeatureInstall& install);

}  // namespace App::Runtime::Heroes
