#pragma once

namespace App::Runtime::Common {
class FeatureInstall;
}

namespace App::Runtime::Activities {

// The operation activities' model and system, and the queries they answer.
void InstallOperationActivity(Common::FeatureInstall& install);

}  // namespace App::Runtime::Activities
