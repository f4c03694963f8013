#pragma once
#include <cstdint>

namespace Vell::Lang {

// Numeric conversions with the C# runtime's results on x64.
struct Convert {
    // The cast operators (int)x and (long)x: truncation toward zero; NaN,
    // infinities and values out of range give the smallest value of the
    // target (so (long)float.PositiveInfinity is long.MinValue).
    static std::int32_t CastToInt32(double value);
    static std::int64_t CastToInt64(double value);
    static std::int32_t CastToInt32(float value) { return CastToInt32(static_cast<double>(value)); }
    static std::int64_t CastToInt64(float value) { return CastToInt64(static_cast<double>(value)); }

    // Convert.ToInt32 and Convert.ToInt64: rounded half to even; NaN or a
    // result out of range raises OverflowError with the runtime's text.
    static std::int32_t ToInt32(double value);
    static std::int64_t ToInt64(double value);
    static std::int32_t ToInt32(float value) { return ToInt32(static_cast<double>(value)); }
    static std::int64_t ToInt64(float value) { return ToInt64(static_cast<double>(value)); }
};

}  // namespace Vell::Lang
