/*
 * Turns widget paths and screen points into pointer, scroll, text and key calls on the event
 * system. The path versions work out the widget's screen point once, before the press, and pass it
 * to the point versions. A gesture that presses also releases, with the same pointer id, before it
 * returns.
 */
#include "Vell/UI/UiTestDriver.h"

#include "Vell/Core/Engine.h"
#include "Vell/Core/Exception.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/RectTransformUtility.h"

namespace Vell {

EventSystem& UiTestDriver::Events() {
    if (EventSystem* es = EventSystem::current()) return *es;
    Ref<GameObject> g = GameObject::Create("EventSystem");
    return *g->AddComponent<EventSystem>();
}

Vector2 UiTestDriver::ScreenPoint(const RectTransform& rect, Vector2 normalized) {
    Canvas::ForceUpdateCanvases();
    // Measured from the minimum corner, so the pivot doesn't shift the result: with xMin -50 and
    // width 100, 0.5 gives x 0, the middle.
    const Rect r = rect.rect();
    const Vector3 world =
        rect.TransformPoint({r.xMin() + r.width * normalized.x, r.yMin() + r.height * normalized.y, 0.0f});
    Ref<Canvas> canvas = rect.node()->GetComponentInParent<Canvas>();
    return RectTransformUtility::WorldToScreenPoint(canvas.IsSet() ? canvas->eventCamera() : nullptr, world);
}

Vector2 UiTestDriver::ScreenPoint(std::string_view path, Vector2 normalized) {
    Ref<GameObject> g = GameObject::Find(path);
    if (!g.IsSet()) throw ArgumentError("no active widget at '" + std::string(path) + "'");
    auto rt = g->transform().As<RectTransform>();
    if (!rt.IsSet()) throw ArgumentError("'" + std::string(path) + "' is not a UI node");
    return ScreenPoint(*rt, normalized);
}

void UiTestDriver::ClickAt(Vector2 point, int pointerId) {
    EventSystem& es = Events();
    es.PointerDown(pointerId, point);
    es.PointerUp(pointerId, point);
}

void UiTestDriver::Click(std::string_view path) {
    ClickAt(ScreenPoint(path));
}

void UiTestDriver::HoldAt(Vector2 point, float seconds, int pointerId) {
    EventSystem& es = Events();
    es.PointerDown(pointerId, point);
    constexpr float kFrame = 0.1f;
    // Whole frames only, so the hold rounds up: 0.25 seconds takes three steps. Zero seconds takes
    // none and amounts to a click.
    for (float held = 0.0f; held < seconds; held += kFrame) Engine::Step(kFrame);
    es.PointerUp(pointerId, point);
}

void UiTestDriver::Hold(std::string_view path, float seconds) {
    HoldAt(ScreenPoint(path), seconds);
}

void UiTestDriver::Drag(Vector2 from, Vector2 to, int steps, int pointerId) {
    EventSystem& es = Events();
    es.PointerDown(pointerId, from);
    steps = steps < 1 ? 1 : steps;
    // Starts at 1 because the press was already at the start: 0 to 100 in five steps moves to 20,
    // 40, 60, 80 and 100, reaching the end before the release.
    for (int i = 1; i <= steps; ++i)
        es.PointerMove(pointerId, from + (to - from) * (static_cast<float>(i) / steps));
    es.PointerUp(pointerId, to);
}

void UiTestDriver::DragBy(std::string_view path, Vector2 delta, int steps) {
    const Vector2 from = ScreenPoint(path);
    Drag(from, from + delta, steps);
}

void UiTestDriver::ScrollAt(Vector2 point, Vector2 delta) {
    Events().Scroll(point, delta);
}

void UiTestDriver::Type(std::string_view path, const std::string& text) {
    // TextInput names no target, so the click has to come first to pick the field.
    Click(path);
    Events().TextInput(text);
}

void UiTestDriver::Key(KeyCode key) {
    Events().Key(key);
}

}  // namespace Vell
