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

// A role's HP and MP with their clamping and the HP kept across a
// recomputation of the maximum.
class RoleHP {
public:
    std::int64_t HP = 0;
    std::int64_t MP = 0;
    std::int64_t savedHP = 0;
    std::int64_t savedMaxHP = 0;

    // MaxHP is the store's HP, 0 without a store; MaxMP is the store's MP
    // (always 0), 1000 without a store.
    static std::int64_t MaxHP(const AttributeDataRoleBase* attributes);
    static std::int64_t MaxMP(const AttributeDataRoleBase* attributes);

    // Clamps to [0, MaxHP] and keeps LostHP; true when the value changed (the
    // role then tells its passive skills; it calls its HP trigger either way).
    bool SetHP(std::int64_t hp, AttributeDataRoleBase* attributes);
    void SetMP(std::int64_t mp, const AttributeDataRoleBase* attributes);
    bool IsMPFull(const AttributeDataRoleBase* attributes) const;

    void SaveHPPercent(const AttributeDataRoleBase* attributes) {
        savedHP = HP;
        savedMaxHP = MaxHP(attributes);
    }
    // After the maximum changed: the heal the role must give itself (through
    // its HP update) when the maximum rose, 0 otherwise; a lower maximum cuts HP.
    std::int64_t RestoreHPPercent(AttributeDataRoleBase* attributes);

    // The first HP and MP: full without extra attributes, else the last HP pair.
    void InitStartHPMP(AttributeDataRoleBase* attributes, const HeroAttr* extra);
};

}  // namespace App::Runtime::Battle
