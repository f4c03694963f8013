#pragma once

namespace App::Runtime::Common {
class FeatureInstall;
}

namespace App::Runtime::Activities {

// The seven-day login and the seven-day celebration: their models and systems.
void InstallSevenDay(Common::FeatureInstall& install);

}  // namespace App::Runtime::Activities
