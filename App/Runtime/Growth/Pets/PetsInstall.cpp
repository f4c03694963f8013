/*
 * Binds the pet model and system to the query interfaces they are installed under, then ties the
 * pet red dot to its refresh event.
 */
#include "App/Runtime/Growth/Pets/PetsInstall.h"

#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Queries/LoadoutQueries.h"
#include "App/Runtime/Common/Queries/PetQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/RedDotSystem.h"
#include "App/Runtime/Growth/Pets/PetModel.h"
#include "App/Runtime/Growth/Pets/PetSystem.h"

namespace App::Runtime::Growth {

// The red dot query is looked up again on every event rather than held from installation, and a
// missing query counts as no dot.
void InstallPets(Common::FeatureInstall& install) {
    install.Model<PetModel, Common::IBattlePetQueries, Common::IPetLevelQueries, Common::IPetCountQueries,
                  Common::IPetLoadoutQueries>();
    install.System<PetSystem, Common::IPetQueries>();
    install.RedDots(31, [](Common::RedDotSystem& dots) {
        Common::RedDotSystem* d = &dots;
        d->RegisterEvent<Common::PetLevelUpRedDotEvent>([d] {
            const auto* q = d->Query<Common::IPetQueries>();
            Common::RedDotSystem::SentRedDot(Common::RedDotSystem::Pet(), q && q->IsContentLevelUpPet());
        });
    });
}

}  // namespace App::Runtime::Growth
