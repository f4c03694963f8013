#pragma once
#include "App/Config/Rules/NameRules.h"

namespace App::Runtime {

using ProfanityFilter = cfg::Rules::ProfanityFilter;

// Makes the filter ignore the case of every script, not ASCII only.
void InstallProfanityCaseFold();

}  // namespace App::Runtime
