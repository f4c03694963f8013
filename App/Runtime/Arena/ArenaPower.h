#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"

namespace App::Runtime::Arena {

// What the combat power is computed from, read of the growth features at each call.
struct PowerInputs {
    template <class V>
    using AttrMap = std::vector<std::pair<cfg::Role::AttrType, V>>;
    // Per owned cheat: its table attribute and its value at star 1.
    std::vector<std::pair<cfg::Role::AttrType, float>> Cheats;
    AttrMap<float> Pet;
    AttrMap<std::int64_t> Artifact;
    AttrMap<double> Vein;
    std::vector<std::int32_t> ArtifactStars;
    // Per kind; absent kinds are 0.
    AttrMap<float> Hero;
    AttrMap<float> Decoration;
    std::int64_t Attack = 0;
    std::int64_t Hp = 0;
};

// The power in single precision in the order the server's figure is made, the
// last step in double; a sum no int64 holds saturates to its smallest value.
std::int64_t CalcPower(const PowerInputs& in);

}  // namespace App::Runtime::Arena
