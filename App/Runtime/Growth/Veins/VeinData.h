#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "App/Config/Gen/Records.h"

namespace App::Runtime::Growth {

// One attribute line of a vein, as the server sends it.
struct VeinAttrData {
    std::int32_t Type = 0;
    std::int64_t Value = 0;
};

// One vein the player owns. Replaced, never edited in place: a screen holding
// an old one keeps a stale but valid copy.
struct VeinData {
    std::int32_t Id = 0;
    std::int64_t OnlyId = 0;
    std::int32_t Level = 0;
    bool IsDressed = false;
    std::vector<VeinAttrData> MainAttr;
    std::vector<VeinAttrData> SecondaryAttr;
    // Null when the vein table has no row of Id.
    const cfg::VeinCfg* Cfg = nullptr;
};

using VeinPtr = std::shared_ptr<const VeinData>;

}  // namespace App::Runtime::Growth
