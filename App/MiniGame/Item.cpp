/*
 * Carries a piece through one drag: pressing lifts it out of its slot, dragging moves it with the
 * pointer, and releasing returns it to the slot and offers it to the target under the drop point.
 * The target's EventBehaviour judges the piece by tarAnimParm, and an accepted piece is switched
 * off.
 */
#include "App/MiniGame/Item.h"

#include "App/MiniGame/EventBehaviour.h"
#include "App/MiniGame/MiniGameLevel.h"
#include "Vell/Core/Transform.h"
#include "Vell/UI/RectTransformUtility.h"

namespace Pinewick::Game {

void Item::Start() {
    parentOriTs = transform()->parent();
    itemImg = gameObject()->GetComponent<Vell::Image>();
    level_ = gameObject()->GetComponentInParent<MiniGameLevel>();
}

void Item::OnPointerDown(Vell::PointerEventData& e) {
    (void)e;
    isMoouse = true;
    // Three levels above the slot, so the piece is drawn over every other piece.
    Vell::Ref<Vell::Transform> top = parentOriTs;
    for (int i = 0; i < 3 && top.IsAlive(); ++i) top = top->parent();
    if (top.IsAlive()) transform()->SetParent(top, true);
}

void Item::OnDrag(Vell::PointerEventData& e) {
    // A screen-space overlay canvas: world units are screen pixels.
    if (isMoouse) transform()->position(Vell::Vector3(e.position.x, e.position.y, 0.0f));
}

void Item::OnPointerUp(Vell::PointerEventData& e) {
    transform()->SetParent(parentOriTs, true);
    isMoouse = false;
    // Read before the anchored position is zeroed below, which snaps the piece back to its slot;
    // read later, it would give the slot instead of the drop point.
    const Vell::Vector3 world = transform()->position();
    const Vell::Vector2 point(world.x, world.y);
    if (auto rect = transform().As<Vell::RectTransform>(); rect.IsAlive())
        rect->anchoredPosition({0.0f, 0.0f});
    if (mTargetPosArray.empty()) return;
    for (std::size_t i = 0; i < mTargetPosArray.size(); ++i) {
        const Vell::Ref<Vell::RectTransform>& target = mTargetPosArray[i];
        if (!target.IsAlive() || !target->gameObject()->activeInHierarchy()) continue;
        if (!Vell::RectTransformUtility::RectangleContainsScreenPoint(*target, point, e.pressEventCamera))
            continue;
        // The two arrays are parallel: target i is judged by the actor on tarAnimatorArray[i].
        if (i < tarAnimatorArray.size() && tarAnimatorArray[i].IsAlive()) {
            Vell::Ref<EventBehaviour> actor = tarAnimatorArray[i]->GetComponent<EventBehaviour>();
            if (actor.IsAlive() && actor->CheckState(tarAnimParm)) gameObject()->SetActive(false);
        }
        break;
    }
    if (level_.IsAlive()) level_->ReleaseHook();
}

}  // namespace Pinewick::Game
