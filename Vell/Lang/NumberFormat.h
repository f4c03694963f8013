#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace Vell::Lang {

// Numbers as the C# runtime writes them with the invariant culture: standard
// formats ("F2", "N1", "D2", "X8", "P", "E", "G", "R") and custom patterns
// ("0.00", "0.##", "#,##0", "+#;-#;0", "0%"). A float or double is written
// from its shortest round-trip digits by ToString and "G"/"R", from its exact
// value by "F", "N", "P" and "E", and from 7 (float) or 15 (double)
// significant digits by custom patterns. Rounding on digits is half away
// from zero. An unknown standard specifier, or a precision above 999 (the
// runtime allows more, but patterns may come from design data), raises
// FormatError.
class NumberFormat {
public:
    static std::string Format(double value, std::string_view format);
    static std::string Format(float value, std::string_view format);

    template <std::integral T>
    requires(!std::same_as<T, bool>) static std::string Format(T value, std::string_view format) {
        if constexpr (std::is_signed_v<T>)
            return FormatInteger(static_cast<std::int64_t>(value), true, sizeof(T) * 8, format);
        else
            return FormatInteger(static_cast<std::int64_t>(static_cast<std::uint64_t>(value)), false,
                                 sizeof(T) * 8, format);
    }

    // The default text: shortest round-trip digits, exponent form beyond 17
    // (double) or 9 (float) integer digits and below 1E-05; "NaN",
    // "Infinity", "-Infinity"; negative zero is "-0".
    static std::string ToString(double value) { return Format(value, {}); }
    static std::string ToString(float value) { return Format(value, {}); }
    template <std::integral T>
    requires(!std::same_as<T, bool>) static std::string ToString(T value) { return Format(value, {}); }

private:
    // value holds the bits of the integer; bits is its width (two's
    // complement hex uses it).
    static std::string FormatInteger(std::int64_t value, bool isSigned, int bits, std::string_view format);
};

}  // namespace Vell::Lang
