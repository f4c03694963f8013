#pragma once

namespace App::Runtime::Common {
class FeatureInstall;
}

namespace App::Runtime::Growth {

// The vein model and system with the queries they answer, and the vein screens' red dots.
void InstallVeins(Common::FeatureInstall& install);

}  // namespace App::Runtime::Growth
