#pragma once
#include <cstdint>
#include <string_view>

namespace Vell::Lang {

// int.Parse, long.Parse, float.Parse and double.Parse with the invariant
// culture. Integers: optional white space, one sign, decimal digits. Reals:
// also a '.' fraction, ',' group separators in the integer part, an exponent,
// and "NaN", "Infinity", "-Infinity" in any case; a real beyond the range
// becomes an infinity, as the runtime does. Parse raises FormatError ("Input
// string was not in a correct format.") or OverflowError ("Value was either
// too large or too small for an Int32."); TryParse returns false and 0.
struct NumberParse {
    static std::int32_t ParseInt32(std::string_view text);
    static std::int64_t ParseInt64(std::string_view text);
    static float ParseSingle(std::string_view text);
    static double ParseDouble(std::string_view text);

    static bool TryParseInt32(std::string_view text, std::int32_t& result);
    static bool TryParseInt64(std::string_view text, std::int64_t& result);
    static bool TryParseSingle(std::string_view text, float& result);
    static bool TryParseDouble(std::string_view text, double& result);
};

}  // namespace Vell::Lang
