#pragma once
#include <cstdint>

#include "App/Config/Rules/PowerRules.h"

namespace App::Runtime::Arena {

// What the combat power is computed from, read of the growth features at each call.
using PowerInputs = cfg::Rules::PowerInputs;

// The shared rule of the power, which the play server ranks by too.
inline std::int64_t CalcPower(const PowerInputs& in) {
    return cfg::Rules::CombatPower(in);
}

}  // namespace App::Runtime::Arena
