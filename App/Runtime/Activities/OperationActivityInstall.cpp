/*
 * Registers the operation activity model to answer the activity and lucky-draw queries, and the
 * system to answer the wish-box queries, so other features can depend on the interfaces alone.
 */
#include "App/Runtime/Activities/OperationActivityInstall.h"

#include "App/Runtime/Activities/OperationActivityModel.h"
#include "App/Runtime/Activities/OperationActivitySystem.h"
#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/Queries/ActivityQueries.h"

namespace App::Runtime::Activities {

void InstallOperationActivity(Common::FeatureInstall& install) {
    install.Model<OperationActivityModel, Common::IOperationActivityQueries, Common::ILuckyDrawQueries>();
    install.System<OperationActivitySystem, Common::IWishBoxQueries>();
}

}  // namespace App::Runtime::Activities
