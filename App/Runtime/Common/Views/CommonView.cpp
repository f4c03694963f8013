/*
 * Registers CommonView with the UI framework; no other logic lives here.
 */
#include "App/Runtime/Common/Views/CommonView.h"

namespace App::Runtime::Common {

ORU_REGISTER_VIEW(CommonView);

}  // namespace App::Runtime::Common
