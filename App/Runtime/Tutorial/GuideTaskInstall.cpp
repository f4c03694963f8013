#include "App/Runtime/Tutorial/GuideTaskInstall.h"

#include "App/Runtime/Common/FeatureInstall.h"

namespace App::Runtime::Tutorial {

void InstallGuideTask(Common::FeatureInstall& install) {
    (void)install;
}

}  // namespace App::Runtime::Tutorial
