#pragma once

namespace Vell::Lang {

enum class MidpointRounding {
    ToEven = 0,
    AwayFromZero = 1,
    ToZero = 2,
    ToNegativeInfinity = 3,
    ToPositiveInfinity = 4
};

// The runtime's Math rounding. Round to digits scales by a power of ten in
// double precision first, as the runtime does, so 1.005 to two digits gives
// 1 even away from zero (1.005 * 100 is 100.49999999999999) and 12.25 to one
// digit gives 12.2 with ties to even.
struct Math {
    // Ties to even, the runtime's default.
    static double Round(double value);
    static double Round(double value, MidpointRounding mode);
    // digits 0 to 15; others raise ArgumentOutOfRangeError.
    static double Round(double value, int digits, MidpointRounding mode = MidpointRounding::ToEven);

    static double Floor(double value);
    static double Ceiling(double value);
    static double Truncate(double value);
};

}  // namespace Vell::Lang
