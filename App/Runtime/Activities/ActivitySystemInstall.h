#pragma once

namespace App::Runtime::Common {
class FeatureInstall;
}

namespace App::Runtime::Activities {

// The first-recharge, questionnaire and store-rating activities.
void InstallActivitySystem(Common::FeatureInstall& install);

}  // namespace App::Runtime::Activities
