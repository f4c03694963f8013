/*
 * Carries a fighter's extra attributes as a plain list of kind and value pairs, which may be empty
 * or repeat a kind.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "App/Config/Gen/Records.h"

namespace App::Runtime::Battle {

struct HeroAttrData {
    cfg::Role::AttrType attrId{};
    std::int64_t attrvalue = 0;
    HeroAttrData() = default;
    HeroAttrData(cfg::Role::AttrType id, std::int64_t value) : attrId(id), attrvalue(value) {}
};

// Extra attributes of one fighter.
struct HeroAttr {
    std::vector<HeroAttrData> roleAttrs;
};

}  // namespace App::Runtime::Battle
