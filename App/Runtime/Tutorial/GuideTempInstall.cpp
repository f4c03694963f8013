#include "App/Runtime/Tutorial/GuideTempInstall.h"

#include "App/Runtime/Common/FeatureInstall.h"

namespace App::Runtime::Tutorial {

void InstallGuideTemp(Common::FeatureInstall& install) {
    (void)install;
}

}  // namespace App::Runtime::Tutorial
