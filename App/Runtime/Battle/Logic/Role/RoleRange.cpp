#include "App/Runtime/Battle/Logic/Role/Role.h"

namespace App::Runtime::Battle {

bool Role::HeightRangeCollide(const Element* candidate) const {
    // Only roles carry the role kinds, so those need no walk of the hierarchy.
    const bool roleKind = candidate != nullptr && (candidate->ElemType == cfg::ElementType::Role ||
                                                   candidate->ElemType == cfg::ElementType::PetRole);
    const auto* other = roleKind ? static_cast<const Role*>(candidate) : dynamic_cast<const Role*>(candidate);
    if (other == nullptr || other->BaseData == nullptr) return true;
    // A caster without its record spans no height rather than failing.
    const FP ownHeight = BaseData != nullptr ? FP(BaseData->RoleHeight) : FP::Zero;
    const FP otherTop = other->CurrPosition.z + FP(other->BaseData->RoleHeight);
    if (MathUtil::IsLess(otherTop, CurrPosition.z)) return false;
    if (MathUtil::IsGreater(other->CurrPosition.z, CurrPosition.z + ownHeight)) return false;
    return true;
}

}  // namespace App::Runtime::Battle
