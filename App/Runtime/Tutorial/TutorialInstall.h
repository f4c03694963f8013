#pragma once

namespace App::Runtime::Common {
class FeatureInstall;
}

namespace App::Runtime::Tutorial {

// The tutorial (its driver, start conditions, step actions and overlay) and
// the guide-task chain that leads the player on after it.
void InstallTutorial(Common::FeatureInstall& install);

}  // namespace App::Runtime::Tutorial
