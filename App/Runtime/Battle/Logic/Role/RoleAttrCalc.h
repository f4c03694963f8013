#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/RowList.h"
#include "App/Runtime/Battle/Logic/Records/HeroAttr.h"

namespace App::Runtime::Battle {

class AttributeDataRoleBase;

// The steps of a role's attribute computation that are plain arithmetic over
// its store, in the order the role runs them: base values, (buff passes by the
// role), passive contributions, the modifier callback, percentage bonuses and
// the final enhancements. All products are taken before the truncating
// division by 10000.
class RoleAttrCalc {
public:
    using Records = cfg::RowList<cfg::Role::AttrCfg>;

    // Clears the store and adds every pair in list order, so repeated kinds sum.
    static void ApplyExtraAttr(AttributeDataRoleBase& attributes, const HeroAttr& extra);
    // For each record in table order, the passive skills' summed contribution to
    // its kind is added when it is at least 1.
    static void ApplyPassiveContributions(AttributeDataRoleBase& attributes, const Records& table,
                                          const std::function<std::int64_t(cfg::Role::AttrType)>& passiveSum);
    // Key grows by Key x BitKey / 10000 for each record with a BitKey, each
    // record seeing the values left by those before it.
    static void ApplyPercentBonuses(AttributeDataRoleBase& attributes, const Records& table);
    // Attack by FinalAttkEnhance, then HP by FinalHPEnhance.
    static void ApplyFinalEnhancements(AttributeDataRoleBase& attributes);
};

}  // namespace App::Runtime::Battle
