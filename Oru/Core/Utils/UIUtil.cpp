/*
 * Does layout arithmetic on the canvases, transforms and texts passed in and keeps no state
 * between calls. Point conversions pick their camera from the canvas's render mode, and the way
 * from world to canvas runs through screen space. The anchor and growth helpers write to the
 * transform they are given, while the others only compute. Character positions form a chain: raw
 * vertices, corners divided by the canvas scale, corners in world space, then a centre or
 * left-edge midpoint. A bad index fails at the first link and travels up as an empty result.
 */
#include "Oru/Core/Utils/UIUtil.h"

#include <algorithm>

#include "Oru/Core/Extensions/Services/RectTransformExtension.h"
#include "Vell/Core/Text/Utf16.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/RectTransformUtility.h"

namespace Oru::Core::Utils {

namespace RTX = Oru::Core::Extensions::RectTransformExtension;

namespace {

// Overlay canvases convert without a camera.
const Vell::ICameraProjection* CameraFor(const Vell::Canvas& canvas, const Vell::ICameraProjection* camera) {
    // The conversions that take a canvas go through this choice, so the step to the screen and the
    // step back from it agree on the camera. For other render modes the caller's camera is passed
    // on as it is.
    return canvas.renderMode == Vell::RenderMode::ScreenSpaceOverlay ? nullptr : camera;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

// The point is where the pivot would sit; the rectangle's present position is not read. On a
// screen 1920 wide, a rectangle of width 200 with pivot 0.5 placed at x 1900 spans 1800 to 2000,
// so offset.x is -80.
bool UIUtil::IsInScreenRange(const Vell::RectTransform& rect, Vell::Vector2 mousePosition,
                             Vell::Vector2& offset) {
    const Vell::Vector2 size = rect.sizeDelta();
    const Vell::Vector2 pivot = rect.pivot();
    const float left = mousePosition.x - size.x * pivot.x;
    const float right = mousePosition.x + size.x * (1 - pivot.x);
    const float bottom = mousePosition.y - size.y * pivot.y;
    const float top = mousePosition.y + size.y * (1 - pivot.y);
    const auto width = static_cast<float>(Vell::Screen::width());
    const auto height = static_cast<float>(Vell::Screen::height());
    if (left >= 0 && right <= width && bottom >= 0 && top <= height) {
        offset = Vell::Vector2(0, 0);
        return true;
    }
    // Only one side per axis is corrected. If the rectangle sticks out on both, the right edge
    // wins over the left, and the bottom over the top.
    offset.x = right > width ? width - right : left < 0 ? -left : 0.0f;
    offset.y = bottom < 0 ? -bottom : top > height ? height - top : 0.0f;
    return false;
}

Vell::Vector2 UIUtil::WorldToScreenPointForCanvas(const Vell::Canvas& canvas,
                                                  const Vell::ICameraProjection* camera,
                                                  Vell::Vector3 position) {
    return Vell::RectTransformUtility::WorldToScreenPoint(CameraFor(canvas, camera), position);
}

// Both steps take the same canvas and camera. The first cannot report failure, so an empty result
// comes from the second, when the screen point could not be mapped onto the canvas rectangle.
std::optional<Vell::Vector2> UIUtil::WorldToCanvasLocalPosition(const Vell::Canvas& canvas,
                                                                const Vell::RectTransform& canvasRect,
                                                                const Vell::ICameraProjection* camera,
                                                                Vell::Vector3 position) {
    return ScreenPointToLocalPointInCanvas(canvas, canvasRect, camera,
                                           WorldToScreenPointForCanvas(canvas, camera, position));
}

std::optional<Vell::Vector2> UIUtil::ScreenPointToLocalPointInCanvas(const Vell::Canvas& canvas,
                                                                     const Vell::RectTransform& canvasRect,
                                                                     const Vell::ICameraProjection* camera,
                                                                     Vell::Vector2 screenPoint) {
    Vell::Vector2 local;
    if (!Vell::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRect, screenPoint,
                                                                        CameraFor(canvas, camera), local))
        return std::nullopt;
    return local;
}

std::optional<Vell::Vector3> UIUtil::ScreenPointToWorldPointInCanvas(const Vell::Canvas& canvas,
                                                                     const Vell::RectTransform& canvasRect,
                                                                     const Vell::ICameraProjection* camera,
                                                                     Vell::Vector2 screenPoint) {
    Vell::Vector3 world;
    if (!Vell::RectTransformUtility::ScreenPointToWorldPointInRectangle(canvasRect, screenPoint,
                                                                        CameraFor(canvas, camera), world))
        return std::nullopt;
    return world;
}

// Takes the camera from the pointer event as it stands, without the overlay check of the canvas
// versions.
Vell::Vector2 UIUtil::ScreenPointToLocalPointInRectangle(const Vell::RectTransform& rt,
                                                         const Vell::PointerEventData& pointerEventData) {
    Vell::Vector2 local;
    Vell::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, pointerEventData.position,
                                                                   pointerEventData.pressEventCamera, local);
    return local;
}

// The result points from the first rectangle to the second: world points (10, 5) and (30, 5) give
// (20, 0). Both points are taken to world space before subtracting, because each rectangle has its
// own local axes and scale. Depth is dropped. Both references are used without a check, so they
// must be set.
Vell::Vector2 UIUtil::GetWorldVectorBetweenCustomLocalPivots(
    const Vell::Ref<Vell::RectTransform>& firstRT, Vell::Vector2 customPivotOnFirstRect01,
    const Vell::Ref<Vell::RectTransform>& secondRT, Vell::Vector2 customPivotOnSecondRect01,
    const Vell::Canvas* /*canvas*/, const Vell::Ref<Vell::RectTransform>& /*canvasRectTransform*/) {
    const Vell::Vector2 a = RTX::ConvertPointNormalizedBySizeToLocalPoint(firstRT, customPivotOnFirstRect01);
    const Vell::Vector2 b =
        RTX::ConvertPointNormalizedBySizeToLocalPoint(secondRT, customPivotOnSecondRect01);
    const Vell::Vector3 wa = firstRT->TransformPoint(Vell::Vector3(a.x, a.y, 0));
    const Vell::Vector3 wb = secondRT->TransformPoint(Vell::Vector3(b.x, b.y, 0));
    return Vell::Vector2(wb.x - wa.x, wb.y - wa.y);
}

// Zero offsets put the corners exactly on the anchors, so the rectangle takes whatever area the
// anchors span. Where two anchors coincide on an axis, the size on that axis becomes zero. A
// transform that is unset or not a RectTransform is left alone.
void UIUtil::BringRectToAnchorsFor(const Vell::Ref<Vell::Transform>& transform) {
    const Vell::Ref<Vell::RectTransform> rt = transform.As<Vell::RectTransform>();
    if (!rt.IsSet()) return;
    rt->offsetMax(Vell::Vector2(0, 0));
    rt->offsetMin(Vell::Vector2(0, 0));
}

void UIUtil::BringRectToAnchorsFor(const std::vector<Vell::Ref<Vell::Transform>>& transforms) {
    for (const auto& t : transforms) BringRectToAnchorsFor(t);
}

// The counterpart of BringRectToAnchorsFor: the anchors move to the rectangle's corners as
// fractions of the parent. In a parent of 200 by 100, a rectangle of 50 by 20 whose corner lies at
// (50, 10) gets anchors (0.25, 0.1) and (0.5, 0.3).
void UIUtil::BringAnchorsToRectFor(const Vell::Ref<Vell::Transform>& transform) {
    const Vell::Ref<Vell::RectTransform> rt = transform.As<Vell::RectTransform>();
    if (!rt.IsSet()) return;
    const Vell::Ref<Vell::RectTransform> parent = rt->parent().As<Vell::RectTransform>();
    if (!parent.IsSet()) {
        // With no rectangle above it to measure against, the anchors take the full range from 0 to
        // 1.
        rt->anchorMin(Vell::Vector2(0, 0));
        rt->anchorMax(Vell::Vector2(1, 1));
    } else {
        const Vell::Rect parentRect = parent->rect();
        // Size and displacement are read before an anchor is written, since moving one anchor can
        // change the rectangle the second is worked out from.
        const Vell::Rect own = rt->rect();
        const float pw = parentRect.width;
        const float ph = parentRect.height;
        // Guards the divisions below; with a parent of no area the anchors stay as they were.
        if (pw > 0 && ph > 0) {
            const Vell::Vector2 d = RTX::GetBottomLeftCornerDisplacementFromParentBottomLeftCorner(rt);
            // Clamping keeps the anchors inside the parent, so a rectangle that sticks out is cut
            // at the parent's edge once the offsets are zeroed.
            rt->anchorMin(Vell::Vector2(Clamp01(d.x / pw), Clamp01(d.y / ph)));
            rt->anchorMax(Vell::Vector2(Clamp01((d.x + own.width) / pw), Clamp01((d.y + own.height) / ph)));
        }
    }
    // Has to follow the anchor changes: the offsets are relative to the anchors, and zero makes
    // the edges meet them.
    rt->offsetMax(Vell::Vector2(0, 0));
    rt->offsetMin(Vell::Vector2(0, 0));
}

void UIUtil::BringAnchorsToRectFor(const std::vector<Vell::Ref<Vell::Transform>>& transforms) {
    for (const auto& t : transforms) BringAnchorsToRectFor(t);
}

// Resizing spreads the change around the pivot, and the shift by half then holds the opposite edge
// still when the pivot is centred. A width of 100 grown by 20 to the right goes from -50..50 to
// -60..60, and the shift of 10 makes it -50..70.
void UIUtil::GrowSizeDirectionally(Vell::RectTransform& rectTransform, Edge edge, float amount) {
    const Vell::Rect r = rectTransform.rect();
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    if (horizontal)
        rectTransform.SetSizeWithCurrentAnchors(Vell::RectTransform::Axis::Horizontal, r.width + amount);
    else
        rectTransform.SetSizeWithCurrentAnchors(Vell::RectTransform::Axis::Vertical, r.height + amount);
    Vell::Vector3 p = rectTransform.localPosition();
    const float half = amount / 2;
    switch (edge) {
        case Edge::Left:
            p.x -= half;
            break;
        case Edge::Right:
            p.x += half;
            break;
        case Edge::Top:
            p.y += half;
            break;
        case Edge::Bottom:
            p.y -= half;
            break;
    }
    rectTransform.localPosition(p);
}

std::optional<std::array<Vell::UIVertex, 4>> UIUtil::GetCharQuadVertsInObjectSpaceUnscaledByCanvas(
    const Vell::UI::Text& textComp, int charIndex) {
    // The index counts UTF-16 units, not visible characters, so a character outside the basic
    // plane takes up two.
    if (charIndex < 0 || charIndex >= Vell::Text::Utf16Length(textComp.text())) return std::nullopt;
    const std::vector<Vell::UIVertex>& verts = textComp.cachedTextGenerator().verts();
    const std::size_t first = static_cast<std::size_t>(charIndex) * 4;
    // The generator's vertex list can be shorter than the text suggests, so the whole group of
    // four is checked: index 2 needs vertices 8 to 11.
    if (first >= verts.size() || first + 3 >= verts.size()) return std::nullopt;
    return std::array<Vell::UIVertex, 4>{verts[first], verts[first + 1], verts[first + 2], verts[first + 3]};
}

bool UIUtil::GetUITextCharQuadVertsPositionsInObjectSpaceScaledByCanvas(const Vell::UI::Text& textComp,
                                                                        int charIndex, Quad& positions) {
    const auto verts = GetCharQuadVertsInObjectSpaceUnscaledByCanvas(textComp, charIndex);
    if (!verts) return false;
    const Vell::Canvas* canvas = textComp.canvas();
    // A text without a canvas counts as unscaled. With a scale factor of 2, a vertex at x 50 comes
    // out at 25.
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vell::Vector3 p = (*verts)[i].position;
        positions[i] = Vell::Vector3(p.x / scale, p.y / scale, p.z / scale);
    }
    return true;
}

std::optional<UIUtil::Quad> UIUtil::GetCharQuadVertsPositionsInObjectSpaceScaledByCanvas(
    const Vell::UI::Text& textComp, int charIndex) {
    Quad q;
    if (!GetUITextCharQuadVertsPositionsInObjectSpaceScaledByCanvas(textComp, charIndex, q))
        return std::nullopt;
    return q;
}

std::optional<UIUtil::Quad> UIUtil::GetCharQuadVertsPositionsInWorldSpaceScaledByCanvas(
    const Vell::UI::Text& textComp, int charIndex) {
    std::optional<Quad> q = GetCharQuadVertsPositionsInObjectSpaceScaledByCanvas(textComp, charIndex);
    if (!q) return std::nullopt;
    const Vell::Ref<Vell::Transform> t = textComp.transform();
    // Works on the corners already divided by the canvas scale; raw generator vertices would land
    // in the wrong place whenever that factor is not 1.
    for (Vell::Vector3& p : *q) p = t->TransformPoint(p);
    return q;
}

namespace {
// The average of the four corners is the middle of the quad, also after the transform has rotated
// it.
Vell::Vector3 Mean(const UIUtil::Quad& q) {
    return Vell::Vector3((q[0].x + q[1].x + q[2].x + q[3].x) / 4, (q[0].y + q[1].y + q[2].y + q[3].y) / 4,
                         (q[0].z + q[1].z + q[2].z + q[3].z) / 4);
}
}  // namespace

std::optional<Vell::Vector3> UIUtil::GetCharQuadCenterPositionInObjectSpaceScaledByCanvas(
    const Vell::UI::Text& textComp, int charIndex) {
    const auto q = GetCharQuadVertsPositionsInObjectSpaceScaledByCanvas(textComp, charIndex);
    if (!q) return std::nullopt;
    return Mean(*q);
}

std::optional<Vell::Vector3> UIUtil::GetCharQuadCenterPositionInWorldSpaceScaledByCanvas(
    const Vell::UI::Text& textComp, int charIndex) {
    const auto q = GetCharQuadVertsPositionsInWorldSpaceScaledByCanvas(textComp, charIndex);
    if (!q) return std::nullopt;
    return Mean(*q);
}

std::optional<Vell::Vector3> UIUtil::GetCharQuadCenterLeftPositionInWorldSpaceScaledByCanvas(
    const Vell::UI::Text& textComp, int charIndex) {
    const auto q = GetCharQuadVertsPositionsInWorldSpaceScaledByCanvas(textComp, charIndex);
    if (!q) return std::nullopt;
    // Each quad is top-left, top-right, bottom-right, bottom-left.
    const Vell::Vector3& topLeft = (*q)[0];
    // Pairing corners 0 and 3 depends on the order noted above; another pair would give the middle
    // of a different edge or of the quad.
    const Vell::Vector3& bottomLeft = (*q)[3];
    return Vell::Vector3((bottomLeft.x + topLeft.x) / 2, (bottomLeft.y + topLeft.y) / 2,
                         (bottomLeft.z + topLeft.z) / 2);
}

}  // namespace Oru::Core::Utils
