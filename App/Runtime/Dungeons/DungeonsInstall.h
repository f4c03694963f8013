#pragma once

namespace App::Runtime::Common {
class FeatureInstall;
}

namespace App::Runtime::Dungeons {

// The dungeons: the models, systems and red-dot handlers the game gets
// from this feature.
void InstallDungeons(Common::FeatureInstall& install);

}  // namespace App::Runtime::Dungeons
