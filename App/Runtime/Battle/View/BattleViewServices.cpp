/*
 * Two teardown steps: one has the engine unload unused assets and then collect garbage, the other
 * dumps the resource record.
 */
#include "App/Runtime/Battle/View/BattleViewServices.h"

#include "App/Runtime/Battle/View/ResRecorder.h"
#include "Vell/Platform/EngineSettings.h"

namespace App::Runtime::Battle {

void BattleViewServices::UnloadUnusedAssets() {
    Vell::EngineSettings::UnloadUnusedAssets();
    Vell::EngineSettings::CollectGarbage();
}

void BattleViewServices::DumpResRecord() {
    ResRecorder::DumpInfo();
}

}  // namespace App::Runtime::Battle
