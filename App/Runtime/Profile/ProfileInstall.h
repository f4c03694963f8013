#pragma once

namespace App::Runtime::Common {
class FeatureInstall;
}

namespace App::Runtime::Profile {

// The player profile: its system and the main screen's portrait button.
void ProfileInstall(Common::FeatureInstall& install);

}  // namespace App::Runtime::Profile
