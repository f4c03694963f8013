#pragma once
#include <functional>

#include "Vell/Core/Transform.h"

namespace App::Runtime::Common {

// Makes the toggles among a node's children one group of tabs: each
// toggle's listeners give way to one that calls `onTab` with the toggle's
// index among the children when it is switched on.
void BindToggleTabs(const Vell::Ref<Vell::Transform>& tags, std::function<void(int)> onTab);

// Switches the first tab on; its listener runs only when it was off.
void SwitchFirstTabOn(const Vell::Ref<Vell::Transform>& tags);

}  // namespace App::Runtime::Common
