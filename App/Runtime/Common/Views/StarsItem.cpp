#include "App/Runtime/Common/Views/StarsItem.h"

#include <algorithm>

#include "Vell/Core/GameObject.h"

namespace App::Runtime::Common {

ORU_REGISTER_COMPONENT(StarsItem, .Reference("ActiveStar", &StarsItem::ActiveStar)
                                      .Reference("DisActiveStar", &StarsItem::DisActiveStar)
                                      .Reference("Contents", &StarsItem::Contents));

void StarsItem::SetStars(std::int32_t maxNum, std::int32_t activeStarNum) {
    if (!Contents.IsAlive()) return;
    // Detached at once, so the new row is all that Contents holds this frame.
    while (Contents->childCount() > 0) {
        const Vell::Ref<Vell::GameObject> old = Contents->GetChild(Contents->childCount() - 1)->gameObject();
        old->transform()->SetParent({});
        Vell::Object::Destroy(old);
    }
    // A row of stars never needs more than a screen holds.
    maxNum = std::clamp(maxNum, 0, 20);
    for (std::int32_t i = 0; i < maxNum; ++i) {
        const Vell::Ref<Vell::GameObject>& from = i < activeStarNum ? ActiveStar : DisActiveStar;
        if (!from.IsAlive()) continue;
        Vell::GameObject::Instantiate(from, Contents)->SetActive(true);
    }
}

}  // namespace App::Runtime::Common
