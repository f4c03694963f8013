/*
 * Turns raw input into an ordered series of handler calls, with one PointerEventData per pointer
 * id carrying the state from press to release. Each pointer call updates the position, raycasts
 * for the topmost hit and then works out enter and exit, press, drag, click and drop from that hit
 * and the stored state. Text and keys skip the raycast and go to the selected object, which a
 * press changes. Enabled systems register in a global list whose last entry is the current one.
 */
#include "Vell/UI/EventSystem.h"

#include <algorithm>

#include "Vell/Core/Engine.h"
#include "Vell/Core/Guard.h"
#include "Vell/Core/Time.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/GraphicRaycaster.h"

namespace Vell {
namespace {

struct State {
    std::vector<EventSystem*> systems;
    bool multiTouch = true;
};

// The reset hook is registered once, at first use, and puts back an empty system list with
// multi-touch on.
State& Global() {
    static State state;
    static const bool hooked = [] {
        Engine::AddResetHook([] { state = State(); });
        return true;
    }();
    (void)hooked;
    return state;
}

// Lists the object first and its root last; an object that is not alive gives an empty chain.
void Chain(const Ref<GameObject>& g, std::vector<Ref<GameObject>>& out) {
    out.clear();
    if (!g.IsAlive()) return;
    for (Ref<Transform> t = g->transform(); t.IsSet(); t = t->parent()) out.push_back(t->gameObject());
}

}  // namespace

void ExecuteEvents::Guarded(const std::function<void()>& f) {
    Guard(f);
}

EventSystem* EventSystem::current() {
    auto& s = Global().systems;
    return s.empty() ? nullptr : s.back();
}

bool EventSystem::multiTouchEnabled() {
    return Global().multiTouch;
}
void EventSystem::multiTouchEnabled(bool on) {
    Global().multiTouch = on;
}

void EventSystem::OnEnable() {
    auto& s = Global().systems;
    // Erasing first keeps a single entry per system and moves a system enabled again to the end,
    // which makes it current.
    std::erase(s, this);
    s.push_back(this);
}

// Also runs from OnDestroy, where a second erase finds nothing. If this system was current, the
// one enabled before it takes over.
void EventSystem::OnDisable() {
    std::erase(Global().systems, this);
}

PointerEventData& EventSystem::Pointer(int id) {
    // Creates the record at first use. Callers hold this reference while handlers run, and it
    // stays valid if those handlers bring in new ids, because inserting into a std::map does not
    // move its elements.
    PointerEventData& p = pointers_[id];
    p.pointerId = id;
    return p;
}

// With multi-touch off and finger 0 down, finger 1 is refused while finger 0's own events pass.
// eligibleForClick is tested as well because a press that hits nothing leaves the press and drag
// objects empty yet still holds the pointer.
bool EventSystem::Accepts(int pointerId) const {
    if (multiTouchEnabled()) return true;
    for (const auto& [id, p] : pointers_)
        if (id != pointerId && (p.pointerPress.IsSet() || p.pointerDrag.IsSet() || p.eligibleForClick))
            return false;
    return true;
}

void EventSystem::RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results) {
    results.clear();
    // Brings the canvases up to date first, so that hits match changes made since the last update.
    Canvas::ForceUpdateCanvases();
    // A copy: a raycaster may be disabled by what it reaches.
    raycasters_.assign(GraphicRaycaster::Enabled().begin(), GraphicRaycaster::Enabled().end());
    for (GraphicRaycaster* r : raycasters_)
        if (r->isActiveAndEnabled()) r->Raycast(screenPosition, results);
    std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortKey != b.sortKey) return a.sortKey > b.sortKey;
        if (a.module == b.module) return a.depth > b.depth;
        return false;
    });
}

RaycastResult EventSystem::FirstHit(Vector2 position) {
    RaycastAll(position, hits_);
    RaycastResult r = hits_.empty() ? RaycastResult{} : hits_.front();
    // Emptying the buffer lets go of the object references in it but keeps its capacity for the
    // next raycast.
    hits_.clear();
    return r;
}

// A negative id matches any tracked pointer, so the default of -1 answers for touches as well as
// the mouse; an id from 0 asks about that pointer alone.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const auto& [id, p] : pointers_)
        if ((pointerId < 0 || id == pointerId) && p.pointerEnter.IsAlive()) return true;
    return false;
}

// Moving from Panel/A to Panel/B exits A and enters B, while Panel hears nothing. Each loop can
// stop at the first shared object because everything above it is shared too. An empty newEnter
// exits the whole old chain.
void EventSystem::HandleEnterExit(PointerEventData& p, const Ref<GameObject>& newEnter) {
    if (newEnter == p.pointerEnter) return;
    // Handlers may move the pointer again, so each call keeps its own chains.
    std::vector<Ref<GameObject>> oldChain = std::move(oldChain_), newChain = std::move(newChain_);
    Chain(p.pointerEnter, oldChain);
    Chain(newEnter, newChain);
    // Objects in both chains stay entered.
    for (const Ref<GameObject>& g : oldChain) {
        if (std::find(newChain.begin(), newChain.end(), g) != newChain.end()) break;
        ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
    }
    // Changed between the two loops: exit handlers still see the old object here, and enter
    // handlers see the new one.
    p.pointerEnter = newEnter;
    for (const Ref<GameObject>& g : newChain) {
        if (std::find(oldChain.begin(), oldChain.end(), g) != oldChain.end()) break;
        ExecuteEvents::Execute<IPointerEnterHandler>(g,
                                                     [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
    }
}

void EventSystem::SetSelectedGameObject(const Ref<GameObject>& target) {
    if (target == selected_) return;
    Ref<GameObject> old = selected_;
    // Stored before the handlers run, so they read the new selection, and one that selects the
    // same target again returns early instead of recursing.
    selected_ = target;
    if (old.IsAlive())
        ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (target.IsAlive())
        ExecuteEvents::Execute<ISelectHandler>(target, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::PointerDown(int pointerId, Vector2 position, PointerButton button) {
    if (!Accepts(pointerId)) return;
    PointerEventData& p = Pointer(pointerId);
    p.button = button;
    p.delta = position - p.position;
    p.position = position;
    p.pointerCurrentRaycast = FirstHit(position);
    Ref<GameObject> hit = p.pointerCurrentRaycast.gameObject;
    // A touch has no hover before it lands, so its enter calls are made here, ahead of
    // OnPointerDown.
    HandleEnterExit(p, hit);

    p.eligibleForClick = true;
    // Enter and exit handlers saw the jump from the last position; the press itself starts with no
    // movement.
    p.delta = Vector2::zero();
    p.dragging = false;
    p.useDragThreshold = true;
    p.pressPosition = position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;
    p.pressEventCamera = p.pointerCurrentRaycast.eventCamera;

    // Selection follows the press: a press elsewhere ends a text edit.
    Ref<GameObject> selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(hit);
    // An empty handler clears the selection. This comes before OnPointerDown, so a selection made
    // by that handler stays.
    SetSelectedGameObject(selectHandler);
    if (!hit.IsAlive()) {
        p.pointerPress = {};
        p.rawPointerPress = {};
        p.pointerDrag = {};
        return;
    }

    Ref<GameObject> press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // An object that handles only clicks still has to be remembered as pressed, or the release
    // could not match it.
    if (!press.IsSet()) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    const float now = Time::unscaledTime;
    if (press.IsSet() && press == p.pointerPress && now - p.clickTime < 0.3f)
        ++p.clickCount;
    else
        p.clickCount = 1;
    p.clickTime = now;
    p.pointerPress = press;
    p.rawPointerPress = hit;
    // Looked up separately from the press, so a button can hold the press while an ancestor holds
    // the drag.
    p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    if (p.pointerDrag.IsSet())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            p.pointerDrag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

void EventSystem::ProcessMove(PointerEventData& p) {
    if (!p.pointerDrag.IsAlive()) return;
    if (!p.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Squared lengths avoid a square root. With a threshold of 10, a move of (6, 7) gives 85
        // and is too short, while (6, 8) gives exactly 100 and starts the drag.
        if (p.useDragThreshold && (p.pressPosition - p.position).sqrMagnitude() < threshold * threshold)
            return;
        ExecuteEvents::Execute<IBeginDragHandler>(p.pointerDrag,
                                                  [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        p.dragging = true;
    }
    // If one object holds both press and drag, the press survives, and a release over it still
    // clicks after the drag.
    if (p.pointerPress.IsSet() && p.pointerPress != p.pointerDrag) {
        // A drag taken by another object cancels the press: no click follows.
        ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress,
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        p.eligibleForClick = false;
        p.pointerPress = {};
        p.rawPointerPress = {};
    }
    // The move that begins the drag also delivers its first OnDrag.
    ExecuteEvents::Execute<IDragHandler>(p.pointerDrag, [&](IDragHandler& h) { h.OnDrag(p); });
}

void EventSystem::PointerMove(int pointerId, Vector2 position) {
    if (!Accepts(pointerId)) return;
    PointerEventData& p = Pointer(pointerId);
    // Has to come before position is overwritten, as it is measured from the previous one.
    p.delta = position - p.position;
    p.position = position;
    p.pointerCurrentRaycast = FirstHit(position);
    HandleEnterExit(p, p.pointerCurrentRaycast.gameObject);
    // Without a drag object this returns at once, so a plain hover ends with the enter and exit
    // calls.
    ProcessMove(p);
}

// The order is a last move, OnPointerUp, then either click or drop, then OnEndDrag, and only after
// that the reset and the exit calls, so handlers still see the full press state.
void EventSystem::PointerUp(int pointerId, Vector2 position) {
    if (!Accepts(pointerId)) return;
    PointerEventData& p = Pointer(pointerId);
    p.delta = position - p.position;
    p.position = position;
    p.pointerCurrentRaycast = FirstHit(position);
    // The release position counts as movement: a jump past the threshold can begin a drag here and
    // cancel the click in the same call.
    ProcessMove(p);
    Ref<GameObject> hit = p.pointerCurrentRaycast.gameObject;

    if (p.pointerPress.IsSet())
        ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress,
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    // A click needs the release to resolve to the same object as the press. Released elsewhere,
    // the pressed object gets OnPointerUp but no click.
    Ref<GameObject> clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    if (p.pointerPress.IsSet() && p.pointerPress == clickHandler && p.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(p.pointerPress,
                                                     [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    } else if (p.dragging && p.pointerDrag.IsSet()) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(p); });
    }
    if (p.dragging && p.pointerDrag.IsSet())
        ExecuteEvents::Execute<IEndDragHandler>(p.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    // Clearing these also lets Accepts admit other pointers again when multi-touch is off.
    p.eligibleForClick = false;
    p.pointerPress = {};
    p.rawPointerPress = {};
    p.pointerDrag = {};
    p.dragging = false;
    // A touch (ids from 0) that lifts leaves what it was over; the mouse (-1) stays over it.
    HandleEnterExit(p, pointerId >= 0 ? Ref<GameObject>{} : hit);
}

void EventSystem::Scroll(Vector2 position, Vector2 delta) {
    // The wheel shares the mouse's record but leaves its enter and press state alone.
    PointerEventData& p = Pointer(-1);
    p.position = position;
    p.scrollDelta = delta;
    p.pointerCurrentRaycast = FirstHit(position);
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(p.pointerCurrentRaycast.gameObject,
                                                    [&](IScrollHandler& h) { h.OnScroll(p); });
    // Cleared so that the mouse's later events do not carry an old wheel step.
    p.scrollDelta = Vector2::zero();
}

// Goes to the selected object alone, without bubbling to its parents; with nothing selected the
// text is dropped.
void EventSystem::TextInput(const std::string& utf8) {
    if (selected_.IsAlive())
        ExecuteEvents::Execute<ITextInputHandler>(selected_,
                                                  [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

void EventSystem::Key(KeyCode key) {
    if (selected_.IsAlive())
        ExecuteEvents::Execute<IKeyHandler>(selected_, [&](IKeyHandler& h) { h.OnKey(key); });
}

bool EventSystem::SendEvent(std::string_view target, PointerEventKind kind) {
    Ref<GameObject> g = GameObject::Find(target);
    if (!g.IsSet()) return false;
    // A separate record with its own id keeps the tracked pointers untouched. Nothing is raycast,
    // bubbled or selected: Down calls only the target's OnPointerDown and no click follows, so a
    // full press takes several calls.
    PointerEventData p;
    p.pointerId = -2;
    p.pointerEnter = g;
    p.pointerPress = g;
    p.rawPointerPress = g;
    p.eligibleForClick = true;
    switch (kind) {
        case PointerEventKind::Enter:
            return ExecuteEvents::Execute<IPointerEnterHandler>(
                g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
        case PointerEventKind::Exit:
            return ExecuteEvents::Execute<IPointerExitHandler>(
                g, [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
        case PointerEventKind::Down:
            return ExecuteEvents::Execute<IPointerDownHandler>(
                g, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
        case PointerEventKind::Up:
            return ExecuteEvents::Execute<IPointerUpHandler>(g,
                                                             [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        case PointerEventKind::Click:
            return ExecuteEvents::Execute<IPointerClickHandler>(
                g, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
        case PointerEventKind::BeginDrag:
            return ExecuteEvents::Execute<IBeginDragHandler>(g,
                                                             [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        case PointerEventKind::Drag:
            return ExecuteEvents::Execute<IDragHandler>(g, [&](IDragHandler& h) { h.OnDrag(p); });
        case PointerEventKind::EndDrag:
            return ExecuteEvents::Execute<IEndDragHandler>(g, [&](IEndDragHandler& h) { h.OnEndDrag(p); });
        case PointerEventKind::Drop:
            return ExecuteEvents::Execute<IDropHandler>(g, [&](IDropHandler& h) { h.OnDrop(p); });
        case PointerEventKind::Scroll:
            return ExecuteEvents::Execute<IScrollHandler>(g, [&](IScrollHandler& h) { h.OnScroll(p); });
    }
    // Reached only by a kind outside the enumerators, since each case returns.
    return false;
}

}  // namespace Vell
