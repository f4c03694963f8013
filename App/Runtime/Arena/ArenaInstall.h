#pragma once

namespace App::Runtime::Common {
class FeatureInstall;
}

namespace App::Runtime::Arena {

// The arena: the models, systems and red-dot handlers the game gets
// from this feature.
void InstallArena(Common::FeatureInstall& install);

}  // namespace App::Runtime::Arena
