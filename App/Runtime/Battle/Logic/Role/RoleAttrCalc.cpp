#include "App/Runtime/Battle/Logic/Role/RoleAttrCalc.h"

#include <algorithm>

#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "Vell/Math/FixedPoint.h"

namespace App::Runtime::Battle {

using cfg::Role::AttrType;

namespace {

// v + v x rate / 10000 on 128 bits, saturated, so large values do not wrap.
std::int64_t Grow(std::int64_t v, std::int64_t rate) {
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

void RoleAttrCalc::ApplyFinalEnhancements(AttributeDataRoleBase& attributes) {
    attributes.SetValue(AttrType::Attack, Grow(attributes.GetValue(AttrType::Attack),
                                               attributes.GetValue(AttrType::FinalAttkEnhance)));
    attributes.SetValue(
        AttrType::HP, Grow(attributes.GetValue(AttrType::HP), attributes.GetValue(AttrType::FinalHPEnhance)));
}

std::int64_t RoleHP::MaxHP(const AttributeDataRoleBase* attributes) {
    return attributes != nullptr ? attributes->HP() : 0;
}

std::int64_t RoleHP::MaxMP(const AttributeDataRoleBase* attributes) {
    return attributes != nullptr ? attributes->MP() : 1000;
}

bool RoleHP::SetHP(std::int64_t hp, AttributeDataRoleBase* attributes) {
    const std::int64_t max = MaxHP(attributes);
    const std::int64_t next = std::clamp<std::int64_t>(hp, 0, std::max<std::int64_t>(max, 0));
    if (attributes != nullptr) attributes->LostHP = max - next;
    const bool changed = next != HP;
    HP = next;
    return changed;
}

void RoleHP::SetMP(std::int64_t mp, const AttributeDataRoleBase* attributes) {
    MP = std::clamp<std::int64_t>(mp, 0, std::max<std::int64_t>(MaxMP(attributes), 0));
}

bool RoleHP::IsMPFull(const AttributeDataRoleBase* attributes) const {
    return MP >= MaxMP(attributes);
}

std::int64_t RoleHP::RestoreHPPercent(AttributeDataRoleBase* attributes) {
    if (HP <= 0) return 0;
    const std::int64_t max = MaxHP(attributes);
    if (max == savedMaxHP) {
        SetHP(savedHP, attributes);
        return 0;
    }
    if (max > savedMaxHP) return std::min(max - HP, max - savedMaxHP);
    if (HP > max) SetHP(max, attributes);
    return 0;
}

void RoleHP::InitStartHPMP(AttributeDataRoleBase* attributes, const HeroAttr* extra) {
    if (attributes == nullptr) {
        HP = 0;
        MP = 0;
        return;
    }
    if (extra == nullptr) {
        SetHP(MaxHP(attributes), attributes);
        SetMP(std::min(MP, MaxMP(attributes)), attributes);
        return;
    }
    std::int64_t v = 0;
    for (const HeroAttrData& pair : extra->roleAttrs) {
        if (pair.attrId == AttrType::HP) v = pair.attrvalue;
    }
    HP = std::min(v, MaxHP(attributes));
    MP = std::min<std::int64_t>(0, MaxMP(attributes));
}

}  // namespace App::Runtime::Battle
