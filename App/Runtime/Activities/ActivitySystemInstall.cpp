/*
 * Registers the activity model and the activity system with the installer, and lists
 * IActivitySystemQueries and IChargeGiftQueries beside the system, the two query interfaces that
 * its class implements.
 */
#include "App/Runtime/Activities/ActivitySystemInstall.h"

#include "App/Runtime/Activities/ActivityModel.h"
#include "App/Runtime/Activities/ActivitySystem.h"
#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/Queries/ActivitySystemQueries.h"
#include "App/Runtime/Common/Queries/ChargeGiftQueries.h"

namespace App::Runtime::Activities {

void InstallActivitySystem(Common::FeatureInstall& install) {
    install.Model<ActivityModel>();
    install.System<ActivitySystem, Common::IActivitySystemQueries, Common::IChargeGiftQueries>();
}

}  // namespace App::Runtime::Activities
