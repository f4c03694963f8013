/*
 * Stores a rectangle as a corner plus a signed size and derives edges, centre and hit tests from
 * those four floats on demand. Width and height may be negative: the edge getters sort the two
 * sides, and Contains and Overlaps go through them, so a flipped rectangle covers the same area as
 * its upright twin. The edge setters work on the raw fields instead.
 */
#pragma once
#include "Vell/Math/Vector2.h"

namespace Vell {

// Axis-aligned rectangle; y grows upward as in the engine's UI space.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect zero() { return {}; }
    // Corners (1, 2) and (4, 6) give x 1, y 2, width 3, height 4. Swapped corners are not sorted;
    // they give a negative size.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }
    float xMin() const { return Mathf::Min(x, x + width); }
    float yMin() const { return Mathf::Min(y, y + height); }
    float xMax() const { return Mathf::Max(x, x + width); }
    float yMax() const { return Mathf::Max(y, y + height); }

    // Edges keep the opposite edge in place.
    void SetXMin(float v) {
        // The far edge has to be read before x moves: with x 2 and width 5, SetXMin(4) holds 7 and
        // leaves width 3.
        const float oldMax = x + width;
        x = v;
        width = oldMax - x;
    }
    void SetYMin(float v) {
        const float oldMax = y + height;
        y = v;
        height = oldMax - y;
    }
    void SetXMax(float v) { width = v - x; }
    void SetYMax(float v) { height = v - y; }

    // Min edges inclusive, max edges exclusive.
    bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    // Compares the fields exactly, unlike the vectors' tolerant ==.
    bool operator==(const Rect&) const = default;
};

}  // namespace Vell
