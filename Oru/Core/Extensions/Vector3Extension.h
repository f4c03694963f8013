/*
 * Helpers that return a changed copy of a vector, plus a set of axis flags that tells Flatten
 * which coordinates to zero.
 */
#pragma once
#include <cstdint>

#include "Oru/Core/Extensions/EnumExtension.h"
#include "Vell/Math/Vector3.h"

namespace Oru::Core::Extensions {

// Each axis has its own bit, so values combine with |: X | Z is 5.
enum class Vector3Axis : std::int32_t { X = 1, Y = 2, Z = 4 };

constexpr Vector3Axis operator|(Vector3Axis a, Vector3Axis b) {
    return static_cast<Vector3Axis>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

template <>
struct EnumTable<Vector3Axis> {
    static constexpr std::array<EnumMember<Vector3Axis>, 3> members{
        {{"X", Vector3Axis::X}, {"Y", Vector3Axis::Y}, {"Z", Vector3Axis::Z}}};
};

namespace Vector3Extension {

inline Vell::Vector3 SetX(Vell::Vector3 v, float x) {
    return {x, v.y, v.z};
}
inline Vell::Vector3 SetY(Vell::Vector3 v, float y) {
    return {v.x, y, v.z};
}
inline Vell::Vector3 SetZ(Vell::Vector3 v, float z) {
    return {v.x, v.y, z};
}

// Sets the chosen axes to zero and keeps the others: (1, 2, 3) with X | Z, which is 5, gives (0,
// 2, 0), because 5 & 2 is 0.
inline Vell::Vector3 Flatten(Vell::Vector3 vector, Vector3Axis axis) {
    const auto has = [axis](Vector3Axis f) {
        return (static_cast<std::int32_t>(axis) & static_cast<std::int32_t>(f)) != 0;
    };
    return {has(Vector3Axis::X) ? 0.0f : vector.x, has(Vector3Axis::Y) ? 0.0f : vector.y,
            has(Vector3Axis::Z) ? 0.0f : vector.z};
}

}  // namespace Vector3Extension

}  // namespace Oru::Core::Extensions
