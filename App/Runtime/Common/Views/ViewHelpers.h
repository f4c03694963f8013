#pragma once
#include <string>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/Extensions/GameObjectExtension.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/ComponentRegistry.h"
#include "Vell/UI/RecyclingListView.h"

namespace App::Runtime::Common {

using Oru::Core::Extensions::GameObjectExtension::SetShown;

// The ad placement name of the design data's row of that kind; empty without one.
std::string ADNameOf(cfg::ADInfoType type);

}  // namespace App::Runtime::Common
