#pragma once

namespace App::Runtime::Common {
class FeatureInstall;
}

namespace App::Runtime::Growth {

void InstallVeins(Common::FeatureInstall& install);

}  // namespace App::Runtime::Growth
