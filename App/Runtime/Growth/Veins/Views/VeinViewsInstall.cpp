#include "App/Runtime/Growth/Veins/Views/VeinViewsInstall.h"

#include "App/Runtime/Common/FeatureInstall.h"

namespace App::Runtime::Growth {

void InstallVeinViews(Common::FeatureInstall&) {
    // The screens open by their registered names (the equipment screen's vein
    // button, the task jumps); their dots follow the tree's paths from their
    // prefabs, whose handlers the growth features register together.
}

}  // namespace App::Runtime::Growth
