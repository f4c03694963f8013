#pragma once

namespace App::Runtime::Common {
class FeatureInstall;
}

namespace App::Runtime::Equipment {

// The equipment: the models, systems and red-dot handlers the game gets
// from this feature.
void InstallEquipment(Common::FeatureInstall& install);

}  // namespace App::Runtime::Equipment
