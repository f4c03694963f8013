/*
 * Keeps the points of a line in a vector whose size is the position count. Set the count first:
 * SetPosition overwrites existing points and never adds one.
 */
#include "Vell/Render/LineRenderer.h"

#include "Vell/Core/Exception.h"

namespace Vell {

void LineRenderer::positionCount(int count) {
    // Tested before the cast, which would turn -1 into an enormous size.
    if (count < 0) throw ArgumentOutOfRangeError::ForParameter("value");
    positions_.resize(static_cast<std::size_t>(count));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) throw ArgumentOutOfRangeError::ForParameter("index");
    positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) throw ArgumentOutOfRangeError::ForParameter("index");
    return positions_[static_cast<std::size_t>(index)];
}

}  // namespace Vell
