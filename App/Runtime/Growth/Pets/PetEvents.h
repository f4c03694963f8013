#pragma once
#include "App/Runtime/Common/Queries/GrowthQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"

namespace App::Runtime::Growth {

// A pet's level or copies changed after a level-up reply.
struct PetLevelUpEvent {};
using Common::PetLevelUpRedDotEvent;
using Common::SetBattlePetEvent;

}  // namespace App::Runtime::Growth
