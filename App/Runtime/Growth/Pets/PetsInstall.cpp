#include "App/Runtime/Growth/Pets/PetsInstall.h"

#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/Queries/GrowthQueries.h"
#include "App/Runtime/Growth/Pets/PetModel.h"
#include "App/Runtime/Growth/Pets/PetSystem.h"

namespace App::Runtime::Growth {

void InstallPets(Common::FeatureInstall& install) {
    install.Model<PetModel, Common::IBattlePetQueries, Common::IPetLevelQueries>();
    install.System<PetSystem, Common::IPetQueries>();
}

}  // namespace App::Runtime::Growth
