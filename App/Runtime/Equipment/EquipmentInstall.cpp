/*
 * Registers the equipment model and system with the feature installer under the query interfaces
 * listed with them, then adds two red-dot handlers. Both handlers reach the equipment code through
 * IEquipQueries, not through the concrete system.
 */
#include "App/Runtime/Equipment/EquipmentInstall.h"

#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Queries/LoadoutQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/RedDotSystem.h"
#include "App/Runtime/Equipment/EquipModel.h"
#include "App/Runtime/Equipment/EquipSystem.h"

namespace App::Runtime::Equipment {
namespace {

using Common::CheckEquipRedDot;
using Common::EquipResonanceRedDotEvent;
using Common::IEquipQueries;
using Common::RedDotSystem;

}  // namespace

void InstallEquipment(Common::FeatureInstall& install) {
    install.Model<EquipModel, Common::IEquipWingTaskQueries, Common::IEquipSuitPieceQueries,
                  Common::IEquipLoadoutQueries>();
    install.System<EquipSystem, Common::IEquipQueries, Common::IEquipTips, Common::IEquipSuitQueries>();
    // The equipment system writes its six slot leaves itself.
    install.RedDots(11, [](RedDotSystem& dots) {
        // The handlers run after this callback has returned, so they capture a copy of the
        // pointer; the red-dot system must outlive them.
        RedDotSystem* d = &dots;
        d->RegisterEvent<CheckEquipRedDot>([d] {
            if (auto* q = d->GetUtility<IEquipQueries>()) q->IsEquipRedDot();
        });
    });
    install.RedDots(24, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        d->RegisterEvent<EquipResonanceRedDotEvent>([d] {
            // Without a query provider the dot is sent as false, which turns it off instead of
            // leaving its last state.
            const auto* q = d->Query<IEquipQueries>();
            RedDotSystem::SentRedDot(RedDotSystem::EquipResonance(), q && q->IsEquipResonanceLevelUp());
        });
    });
}

}  // namespace App::Runtime::Equipment
