#pragma once
#include <typeindex>
#include <vector>

namespace App::Runtime::Common {

// The developer screens, which closing every screen for a battle leaves open.
// The composition root names them; a shipped build has none.
std::vector<std::type_index>& DeveloperViews();

}  // namespace App::Runtime::Common
