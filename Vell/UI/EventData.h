/*
 * Defines what pointer, key and text input looks like to widgets and how it reaches them. A
 * component opts in to a kind of event by implementing its handler interface, and ExecuteEvents
 * finds such components by type. GetEventHandler walks from a hit object up through its parents to
 * pick the receiver, and Execute then runs the usable handlers on that one object. Pointer
 * handlers get the PointerEventData by reference, so what one handler changes, later handlers and
 * the dispatcher see.
 */
#pragma once
#include <string>

#include "Vell/Core/GameObject.h"
#include "Vell/Math/Vector2.h"
#include "Vell/Math/Vector3.h"
#include "Vell/UI/CameraProjection.h"
#include "Vell/UI/Canvas.h"

namespace Vell {

class Graphic;
class GraphicRaycaster;

// A default-constructed result stands for a miss, which isValid reports through the empty
// gameObject.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Graphic* graphic = nullptr;
    GraphicRaycaster* module = nullptr;
    Canvas::SortKey sortKey;
    // Compared only between hits of the same raycaster with equal sort keys; the higher depth
    // comes first.
    int depth = 0;
    Vector3 worldPosition;
    Vector2 screenPosition;
    const ICameraProjection* eventCamera = nullptr;
    bool isValid() const { return gameObject.IsSet(); }
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// One pointer's state as the event system tracks it between events.
struct PointerEventData {
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;
    // The distance from here to the current position decides when a drag starts.
    Vector2 pressPosition;
    Vector2 scrollDelta;
    int clickCount = 0;
    float clickTime = 0.0f;
    // Set at each press, and cleared at release or when a drag by another object takes over. A
    // release can become a click only while it is set.
    bool eligibleForClick = false;
    bool dragging = false;
    // Set again at each press, so a handler that wants its drag to start with the first move has
    // to clear it every time, in OnInitializePotentialDrag.
    bool useDragThreshold = true;
    bool used = false;
    // The deepest object under the pointer; its ancestors count as entered too.
    Ref<GameObject> pointerEnter;
    // The object that took the press, which may be an ancestor of the one hit; rawPointerPress
    // keeps the hit itself.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    const ICameraProjection* pressEventCamera = nullptr;
    const ICameraProjection* enterEventCamera = nullptr;

    void Use() { used = true; }
};

enum class KeyCode {
    Backspace,
    Delete,
    Return,
    KeypadEnter,
    Escape,
    LeftArrow,
    RightArrow,
    Home,
    End,
    Tab,
    Copy,
    Cut,
    Paste,
    SelectAll
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Sent at the press, before any movement, to the object that would receive the drag.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// Sent at release to what lies under the pointer rather than to the dragged object, and before
// OnEndDrag.
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
// Text typed (or composed by an input method) while the object is selected.
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const std::string& utf8) = 0;
};
class IKeyHandler {
public:
    virtual ~IKeyHandler() = default;
    virtual void OnKey(KeyCode key) = 0;
};

// Calls handlers on objects. Every enabled component of the target that
// implements the handler is called; a failing handler is logged.
class ExecuteEvents {
public:
    template <class H>
    static bool CanHandle(const GameObject& g) {
        std::vector<Ref<H>> handlers;
        g.GetComponents(handlers);
        for (const Ref<H>& h : handlers)
            if (Usable(h.get())) return true;
        return false;
    }
    template <class H, class F>
    static bool Execute(const Ref<GameObject>& target, F&& call) {
        if (!target.IsAlive() || !target->activeInHierarchy()) return false;
        std::vector<Ref<H>> handlers;
        target->GetComponents(handlers);
        bool any = false;
        for (const Ref<H>& h : handlers) {
            // Tested right before each call, so a component that an earlier handler disabled is
            // skipped.
            if (!Usable(h.get())) continue;
            any = true;
            Guarded([&] { call(*h); });
        }
        // True means a usable handler was found and called, even if that call failed.
        return any;
    }
    // The nearest object at or above the target that handles H.
    template <class H>
    static Ref<GameObject> GetEventHandler(const Ref<GameObject>& target) {
        if (!target.IsAlive()) return {};
        for (Ref<Transform> t = target->transform(); t.IsSet(); t = t->parent())
            if (CanHandle<H>(*t->gameObject())) return t->gameObject();
        return {};
    }
    // Runs on the nearest handler and returns it.
    template <class H, class F>
    static Ref<GameObject> ExecuteHierarchy(const Ref<GameObject>& target, F&& call) {
        Ref<GameObject> handler = GetEventHandler<H>(target);
        // The handler is returned whatever its call did, so the caller can remember who took the
        // event.
        if (handler.IsSet()) Execute<H>(handler, call);
        return handler;
    }

private:
    template <class H>
    static bool Usable(H* h) {
        // A handler that is not a Behaviour has no enabled state and counts as usable.
        auto* b = dynamic_cast<Behaviour*>(h);
        return !b || b->isActiveAndEnabled();
    }
    static void Guarded(const std::function<void()>& f);
};

}  // namespace Vell
