#pragma once
#include "App/Runtime/Common/Queries/PetQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"

namespace App::Runtime::Growth {

using Common::PetLevelUpEvent;
using Common::PetLevelUpRedDotEvent;
using Common::SetBattlePetEvent;

}  // namespace App::Runtime::Growth
