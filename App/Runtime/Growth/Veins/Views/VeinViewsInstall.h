#pragma once

namespace App::Runtime::Common {
class FeatureInstall;
}

namespace App::Runtime::Growth {

// The vein screens' red dots: the daily gift, the dantian and the growth fund.
void InstallVeinViews(Common::FeatureInstall& install);

}  // namespace App::Runtime::Growth
