/*
 * Builds the numbers 0 to length-1 and exchanges some of them, so the result stays a permutation.
 */
#include "Oru/Core/Extensions/RandomExtension.h"

#include <numeric>
#include <utility>

#include "Vell/Lang/ArithmeticErrors.h"
#include "Vell/Math/Random.h"

namespace Oru::Core::Extensions::RandomExtension {

std::vector<int> ShuffledArray(int length) {
    // Must precede the cast below, which would turn a negative length into a huge size.
    if (length < 0) throw Vell::Lang::OverflowError();
    std::vector<int> values(static_cast<std::size_t>(length));
    std::iota(values.begin(), values.end(), 0);
    // Length 5 makes two swaps; lengths 0 and 1 make none and leave the generator untouched.
    for (int i = 0; i < length / 2; ++i) {
        const int j = Vell::Random::Range(0, length);
        std::swap(values[static_cast<std::size_t>(i)], values[static_cast<std::size_t>(j)]);
    }
    return values;
}

}  // namespace Oru::Core::Extensions::RandomExtension
