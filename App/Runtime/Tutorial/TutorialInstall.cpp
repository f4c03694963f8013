/*
 * Installs the tutorial driver's part first and the guide-task chain second, both into the same
 * FeatureInstall.
 */
#include "App/Runtime/Tutorial/TutorialInstall.h"

#include "App/Runtime/Tutorial/GuideTaskInstall.h"
#include "App/Runtime/Tutorial/GuideTempInstall.h"

namespace App::Runtime::Tutorial {

void InstallTutorial(Common::FeatureInstall& install) {
    InstallGuideTemp(install);
    InstallGuideTask(install);
}

}  // namespace App::Runtime::Tutorial
