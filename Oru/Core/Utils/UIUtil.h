/*
 * Offers UI geometry as static functions that need no set-up and no order of calls. Conversions
 * that can fail return an empty optional, or false with an output argument, so callers check
 * before use; the pointer-event version is the exception and returns a plain point. Names state
 * the space of the result, and mixing object-space and world-space points gives wrong positions
 * without an error.
 */
#pragma once
#include <array>
#include <optional>
#include <vector>

#include "Vell/Core/Transform.h"
#include "Vell/Math/Vector2.h"
#include "Vell/Math/Vector3.h"
#include "Vell/UI/CameraProjection.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/EventData.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Text.h"
#include "Vell/UI/VertexHelper.h"

namespace Oru::Core::Utils {

// Geometry helpers for the UI: screen fitting, point conversions between
// world, screen and canvas spaces, anchor moves, and character positions.
class UIUtil {
public:
    // Names the side that moves when a rectangle grows; Left and Right change the width, Top and
    // Bottom the height.
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    using Quad = std::array<Vell::Vector3, 4>;

    // Whether the rectangle placed at the point lies fully on screen; offset
    // is the shift that would bring it there (sizes taken as screen pixels).
    static bool IsInScreenRange(const Vell::RectTransform& rect, Vell::Vector2 mousePosition,
                                Vell::Vector2& offset);

    // The camera matters only when the canvas is not an overlay; for an overlay it is ignored.
    static Vell::Vector2 WorldToScreenPointForCanvas(const Vell::Canvas& canvas,
                                                     const Vell::ICameraProjection* camera,
                                                     Vell::Vector3 position);
    // The result is in canvasRect's local space, so canvasRect should be the rectangle the
    // position will be used in.
    static std::optional<Vell::Vector2> WorldToCanvasLocalPosition(const Vell::Canvas& canvas,
                                                                   const Vell::RectTransform& canvasRect,
                                                                   const Vell::ICameraProjection* camera,
                                                                   Vell::Vector3 position);
    static std::optional<Vell::Vector2> ScreenPointToLocalPointInCanvas(const Vell::Canvas& canvas,
                                                                        const Vell::RectTransform& canvasRect,
                                                                        const Vell::ICameraProjection* camera,
                                                                        Vell::Vector2 screenPoint);
    // Gives the point in world space on the plane of canvasRect, where the function above gives it
    // in that rectangle's own coordinates.
    static std::optional<Vell::Vector3> ScreenPointToWorldPointInCanvas(const Vell::Canvas& canvas,
                                                                        const Vell::RectTransform& canvasRect,
                                                                        const Vell::ICameraProjection* camera,
                                                                        Vell::Vector2 screenPoint);
    // (0, 0) when the conversion fails.
    static Vell::Vector2 ScreenPointToLocalPointInRectangle(const Vell::RectTransform& rt,
                                                            const Vell::PointerEventData& pointerEventData);

    // The custom pivots are fractions of each rectangle's size, independent of the pivot the
    // rectangle really has.
    static Vell::Vector2 GetWorldVectorBetweenCustomLocalPivots(
        const Vell::Ref<Vell::RectTransform>& firstRT, Vell::Vector2 customPivotOnFirstRect01,
        const Vell::Ref<Vell::RectTransform>& secondRT, Vell::Vector2 customPivotOnSecondRect01,
        const Vell::Canvas* canvas, const Vell::Ref<Vell::RectTransform>& canvasRectTransform);

    // Moves the rectangle and keeps the anchors, so the visible size usually changes.
    static void BringRectToAnchorsFor(const Vell::Ref<Vell::Transform>& transform);
    static void BringRectToAnchorsFor(const std::vector<Vell::Ref<Vell::Transform>>& transforms);
    // Moves the anchors and keeps the rectangle where it lies within its parent, so it then scales
    // along with the parent.
    static void BringAnchorsToRectFor(const Vell::Ref<Vell::Transform>& transform);
    // Handles the entries one by one in list order; those that are not RectTransforms are skipped.
    static void BringAnchorsToRectFor(const std::vector<Vell::Ref<Vell::Transform>>& transforms);

    // The amount is in the rectangle's local units, and a negative one pulls the named edge
    // inwards.
    static void GrowSizeDirectionally(Vell::RectTransform& rectTransform, Edge edge, float amount);

    // Character i is drawn as the generator's vertices 4i..4i+3.
    static std::optional<std::array<Vell::UIVertex, 4>> GetCharQuadVertsInObjectSpaceUnscaledByCanvas(
        const Vell::UI::Text& textComp, int charIndex);
    // On false, positions keeps its old content, so it must not be read as a result.
    static bool GetUITextCharQuadVertsPositionsInObjectSpaceScaledByCanvas(const Vell::UI::Text& textComp,
                                                                           int charIndex, Quad& positions);
    static std::optional<Quad> GetCharQuadVertsPositionsInObjectSpaceScaledByCanvas(
        const Vell::UI::Text& textComp, int charIndex);
    // A snapshot in world space: it does not follow the text when that moves or changes, so ask
    // again afterwards.
    static std::optional<Quad> GetCharQuadVertsPositionsInWorldSpaceScaledByCanvas(
        const Vell::UI::Text& textComp, int charIndex);
    static std::optional<Vell::Vector3> GetCharQuadCenterPositionInObjectSpaceScaledByCanvas(
        const Vell::UI::Text& textComp, int charIndex);
    static std::optional<Vell::Vector3> GetCharQuadCenterPositionInWorldSpaceScaledByCanvas(
        const Vell::UI::Text& textComp, int charIndex);
    // The midpoint of the quad's left edge, for instance to place a caret before the character.
    static std::optional<Vell::Vector3> GetCharQuadCenterLeftPositionInWorldSpaceScaledByCanvas(
        const Vell::UI::Text& textComp, int charIndex);
};

}  // namespace Oru::Core::Utils
