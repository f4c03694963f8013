#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Vell/Core/Component.h"
#include "Vell/UI/EventData.h"

namespace Vell {

enum class PointerEventKind { Enter, Exit, Down, Up, Click, BeginDrag, Drag, EndDrag, Drop, Scroll };

// Turns pointer, wheel, text and key input into handler calls on widgets:
// the topmost raycast target (by canvas sorting, then draw order) receives
// it, bubbling up to the nearest object that handles each kind. Input is
// processed when it is given, so tests and the front end feed the same calls.
class EventSystem : public Cloneable<EventSystem> {
public:
    EventSystem() = default;
    EventSystem(const EventSystem& other)
        : Cloneable<EventSystem>(other), pixelDragThreshold(other.pixelDragThreshold) {}

    // The last enabled event system; null when there is none.
    static EventSystem* current();

    int pixelDragThreshold = 10;
    // With it off, a second finger is ignored while the first is down.
    static bool multiTouchEnabled();
    static void multiTouchEnabled(bool on);

    // Touches have ids from 0; the mouse is -1.
    void PointerDown(int pointerId, Vector2 screenPosition, PointerButton button = PointerButton::Left);
    void PointerMove(int pointerId, Vector2 screenPosition);
    void PointerUp(int pointerId, Vector2 screenPosition);
    // Positive y scrolls content down, as a wheel turned towards the user does.
    void Scroll(Vector2 screenPosition, Vector2 delta);
    void TextInput(const std::string& utf8);
    void Key(KeyCode key);

    Ref<GameObject> currentSelectedGameObject() const { return selected_; }
    void SetSelectedGameObject(const Ref<GameObject>& target);

    // Every hit under a point, topmost first.
    void RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results);
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // Sends one event to an object found by name or path, as if the pointer
    // were over it; false when no such object handles it.
    bool SendEvent(std::string_view target, PointerEventKind kind);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    PointerEventData& Pointer(int id);
    RaycastResult FirstHit(Vector2 position);
    void HandleEnterExit(PointerEventData& p, const Ref<GameObject>& newEnter);
    void ProcessMove(PointerEventData& p);
    bool Accepts(int pointerId) const;

    std::map<int, PointerEventData> pointers_;
    std::vector<RaycastResult> hits_;
    std::vector<GraphicRaycaster*> raycasters_;
    std::vector<Ref<GameObject>> oldChain_;
    std::vector<Ref<GameObject>> newChain_;
    Ref<GameObject> selected_;
};

}  // namespace Vell
