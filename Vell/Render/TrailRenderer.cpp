/*
 * Records where an object has been as timed points, appended at the back so that the oldest comes
 * first. LateUpdate drops expired points and then may add the current position.
 */
#include "Vell/Render/TrailRenderer.h"

#include <algorithm>

#include "Vell/Core/Exception.h"
#include "Vell/Core/Time.h"
#include "Vell/Core/Transform.h"

namespace Vell {

// points_ is left out of the list on purpose of the copy starting empty; a new setting must be
// added here by hand to be copied.
TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Cloneable<TrailRenderer, Renderer>(other),
      time(other.time),
      minVertexDistance(other.minVertexDistance),
      emitting(other.emitting),
      startWidth(other.startWidth),
      endWidth(other.endWidth),
      startColor(other.startColor),
      endColor(other.endColor) {}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) throw ArgumentOutOfRangeError::ForParameter("index");
    return points_[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::Clear() {
    points_.clear();
    calls.Record("Clear");
}

void TrailRenderer::OnEnable() {
    // The base call puts this renderer in the Enabled list; without it the trail would not be
    // listed.
    Renderer::OnEnable();
    // Room for a few seconds of frames, so a warm trail does not allocate.
    if (points_.capacity() < 256) points_.reserve(256);
}

void TrailRenderer::LateUpdate() {
    const float now = Time::time;
    // Finds the first point still young enough and erases those before it, relying on birth order.
    // With time 5 at now 12, a point born at 6 goes and one born at 7 stays.
    const auto old =
        std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born <= time; });
    points_.erase(points_.begin(), old);
    // Tested after the erase, so a trail that stops emitting still fades out.
    if (!emitting) return;
    const Vector3 here = transform()->position();
    // Distance is taken from the last kept point, not the last frame, so slow movement adds up: at
    // a minimum of 0.1, straight steps of 0.04 add a point on the third.
    if (!points_.empty() && Vector3::Distance(points_.back().position, here) < minVertexDistance) return;
    points_.push_back({here, now});
}

}  // namespace Vell
