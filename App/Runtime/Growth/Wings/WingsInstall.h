#pragma once

namespace App::Runtime::Common {
class FeatureInstall;
}

namespace App::Runtime::Growth {

// The wing model and system with the queries they answer, the main screen's wing button and the
// wings' red dots.
void InstallWings(Common::FeatureInstall& install);

}  // namespace App::Runtime::Growth
