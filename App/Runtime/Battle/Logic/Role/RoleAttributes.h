#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "App/Runtime/Battle/Logic/Records/HeroAttr.h"

namespace App::Runtime::Battle {

class AttributeDataBase;
class AttributeDataRoleBase;

// A role's attributes, HP and MP.
struct RoleAttributes {
    std::int64_t HP = 0;
    std::int64_t MaxHP = 0;
    std::int64_t MP = 0;
    AttributeDataRoleBase* Attributes = nullptr;
    HeroAttr ExtraAttr;
    // The loadout values as first computed; every recomputation starts from them.
    AttributeDataRoleBase* BasicAttributes = nullptr;
    // Attribute bonuses of the role's skill effects.
    AttributeDataBase* skillAdditiveAttrs = nullptr;
    AttributeDataBase* additionalAttrs = nullptr;
    std::function<void(AttributeDataRoleBase*)> ReModityPlayerAttrFunc;
    std::int64_t savedHP = 0;
    std::int64_t savedMaxHP = 0;

    // Back to a new role's values, the extra attributes keeping their room;
    // the role has given the stores back to their pools first.
    void Reset() {
        std::vector<HeroAttrData> extra = std::move(ExtraAttr.roleAttrs);
        extra.clear();
        *this = RoleAttributes{};
        ExtraAttr.roleAttrs = std::move(extra);
    }
    void SetReModifyPlayerAttrFunc(std::function<void(AttributeDataRoleBase*)> f) {
        ReModityPlayerAttrFunc = std::move(f);
    }
};

}  // namespace App::Runtime::Battle
