#include "App/Runtime/Growth/Wings/WingsInstall.h"

#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/Queries/GrowthQueries.h"
#include "App/Runtime/Growth/Wings/Views/WingViews.h"
#include "App/Runtime/Growth/Wings/WingModel.h"
#include "App/Runtime/Growth/Wings/WingSystem.h"

namespace App::Runtime::Growth {

void InstallWings(Common::FeatureInstall& install) {
    install.Model<WingModel, Common::IWornWingQueries, Common::IHighestWingQueries>();
    install.MainScreen("Bottom/WingBtn", [] { WingMainView::Open(WingViewType::WingEnhance); });
    install.System<WingSystem, Common::IWingQueries>();
}

}  // namespace App::Runtime::Growth
