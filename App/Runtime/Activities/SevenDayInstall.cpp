/*
 * Registers the model and the system of the seven-day login and of the seven-day celebration,
 * naming for each system the query interface it implements, under which other features can ask for
 * its state.
 */
#include "App/Runtime/Activities/SevenDayInstall.h"

#include "App/Runtime/Activities/SevenDayCelebrationModel.h"
#include "App/Runtime/Activities/SevenDayCelebrationSystem.h"
#include "App/Runtime/Activities/SevenDayLoginModel.h"
#include "App/Runtime/Activities/SevenDayLoginSystem.h"
#include "App/Runtime/Common/FeatureInstall.h"

namespace App::Runtime::Activities {

void InstallSevenDay(Common::FeatureInstall& install) {
    install.Model<SevenDayLoginModel>();
    install.System<SevenDayLoginSystem, Common::ISevenDayLoginQueries>();
    install.Model<SevenDayCelebrationModel>();
    install.System<SevenDayCelebrationSystem, Common::ISevenDayCelebrationQueries>();
}

}  // namespace App::Runtime::Activities
