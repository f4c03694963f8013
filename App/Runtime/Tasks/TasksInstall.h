#pragma once

namespace App::Runtime::Common {
class FeatureInstall;
}

namespace App::Runtime::Tasks {

// The daily and main-line tasks: the models, systems and red-dot handlers the game gets
// from this feature.
void InstallTasks(Common::FeatureInstall& install);

}  // namespace App::Runtime::Tasks
