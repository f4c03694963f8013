#include "App/Runtime/Growth/Veins/VeinsInstall.h"

#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Queries/GrowthQueries.h"
#include "App/Runtime/Growth/Veins/VeinModel.h"
#include "App/Runtime/Growth/Veins/VeinSystem.h"
#include "App/Runtime/Growth/Veins/Views/VeinViewsInstall.h"

namespace App::Runtime::Growth {

void InstallVeins(Common::FeatureInstall& install) {
    install.Model<VeinModel>();
    install.System<VeinSystem, Common::IVeinQueries, Common::IVeinAttrQueries>();
    InstallVeinViews(install);
}

}  // namespace App::Runtime::Growth
