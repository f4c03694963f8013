#pragma once
#include "App/Config/Rules/NameRules.h"

namespace App::Runtime {

using ProfanityFilter = cfg::Rules::ProfanityFilter;

}  // namespace App::Runtime
