/*
 * Declares the entry point that plugs the tutorial driver into a feature install.
 */
#pragma once

namespace App::Runtime::Common {
class FeatureInstall;
}

namespace App::Runtime::Tutorial {

void InstallGuideTemp(Common::FeatureInstall& install);

}  // namespace App::Runtime::Tutorial
