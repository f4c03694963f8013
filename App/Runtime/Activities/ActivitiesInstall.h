#pragma once

namespace App::Runtime::Common {
class FeatureInstall;
}

namespace App::Runtime::Activities {

// The activities: the models, systems and red-dot handlers the game gets
// from this feature.
void InstallActivities(Common::FeatureInstall& install);

}  // namespace App::Runtime::Activities
