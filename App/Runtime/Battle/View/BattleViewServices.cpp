#include "App/Runtime/Battle/View/BattleViewServices.h"

#include "App/Runtime/Battle/View/DropModelCtrl.h"

namespace App::Runtime::Battle {

void BattleViewServices::DumpResRecord() {
    ResRecorder::DumpInfo();
}

}  // namespace App::Runtime::Battle
