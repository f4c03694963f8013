#include "App/Runtime/Profile/ProfileInstall.h"

#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Profile/IndividuationSystem.h"

namespace App::Runtime::Profile {

void ProfileInstall(Common::FeatureInstall& install) {
    // The model stays with the progression, whose main screen shows it.
    install.System<IndividuationSystem>();
    install.MainScreen("Player/HeadPortraitBtn", "IndividuationView");
}

}  // namespace App::Runtime::Profile
