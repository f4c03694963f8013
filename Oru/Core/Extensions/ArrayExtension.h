/*
 * Tests an int index against the bounds of a span, array or container. The size becomes an int
 * before 1 is subtracted, so an empty one gives -1, not an unsigned wraparound.
 */
#pragma once
#include <cstddef>
#include <span>

#include "Oru/Core/Extensions/MathExtension.h"

namespace Oru::Core::Extensions::ArrayExtension {

template <class T, std::size_t N>
bool HasIndex(std::span<T, N> array, int index) {
    return MathExtension::InRange(index, 0, static_cast<int>(array.size()) - 1);
}

template <class Array>
bool HasIndex(const Array& array, int index) {
    return MathExtension::InRange(index, 0, static_cast<int>(std::size(array)) - 1);
}

}  // namespace Oru::Core::Extensions::ArrayExtension
