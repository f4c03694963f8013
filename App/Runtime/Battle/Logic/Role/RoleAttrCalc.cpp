/*
 * Builds up a role's attribute values inside the store it is given and keeps nothing of its own
 * between calls. Each step works on what earlier steps left there, so calling them in another
 * order gives other results.
 */
#include "App/Runtime/Battle/Logic/Role/RoleAttrCalc.h"

#include <algorithm>

#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "Vell/Math/FixedPoint.h"

namespace App::Runtime::Battle {

using cfg::Role::AttrType;

namespace {

// v + v x rate / 10000 on 128 bits, saturated, so large values do not wrap.
std::int64_t Grow(std::int64_t v, std::int64_t rate) {
    // A rate of 10000 means 100%: v 1000 with rate 2500 gives 1250. The division drops the
    // fraction, so v 3 with rate 3333 stays 3.
    const Vell::Int128 r = static_cast<Vell::Int128>(v) + static_cast<Vell::Int128>(v) * rate / 10000;
    if (r > INT64_MAX) return INT64_MAX;
    if (r < INT64_MIN) return INT64_MIN;
    return static_cast<std::int64_t>(r);
}

}  // namespace

void RoleAttrCalc::ApplyExtraAttr(AttributeDataRoleBase& attributes, const HeroAttr& extra) {
    attributes.Clear();
    for (const HeroAttrData& pair : extra.roleAttrs) attributes.attrs.AddValue(pair.attrId, pair.attrvalue);
}

void RoleAttrCalc::ApplyPassiveContributions(AttributeDataRoleBase& attributes, const Records& table,
                                             const std::function<std::int64_t(AttrType)>& passiveSum) {
    for (const cfg::Role::AttrCfg* record : table) {
        if (record == nullptr) continue;
        const std::int64_t sum = passiveSum(record->Key);
        // Gains and losses are netted before this test: 50 and -80 sum to -30, which is dropped
        // and leaves the value alone.
        if (sum >= 1) attributes.attrs.AddValue(record->Key, sum);
    }
}

void RoleAttrCalc::ApplyPercentBonuses(AttributeDataRoleBase& attributes, const Records& table) {
    for (const cfg::Role::AttrCfg* record : table) {
        if (record == nullptr || record->BitKey == AttrType::NU) continue;
        attributes.SetValue(record->Key,
                            Grow(attributes.GetValue(record->Key), attributes.GetValue(record->BitKey)));
    }
}

// Compounds with the percentage step when run after it: Attack 1000 grown by 2000 is 1200, and a
// FinalAttkEnhance of 1000 then makes it 1320.
void RoleAttrCalc::ApplyFinalEnhancements(AttributeDataRoleBase& attributes) {
    attributes.SetValue(AttrType::Attack, Grow(attributes.GetValue(AttrType::Attack),
                                               attributes.GetValue(AttrType::FinalAttkEnhance)));
    attributes.SetValue(
        AttrType::HP, Grow(attributes.GetValue(AttrType::HP), attributes.GetValue(AttrType::FinalHPEnhance)));
}

}  // namespace App::Runtime::Battle
