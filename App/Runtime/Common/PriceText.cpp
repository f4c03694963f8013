/*
 * Formats with integer arithmetic alone, so no floating-point rounding enters.
 */
#include "App/Runtime/Common/PriceText.h"

namespace App::Runtime::Common {

std::string PriceText(std::int64_t cents) {
    // Unsigned so that the smallest int64 negates without overflow.
    const bool negative = cents < 0;
    const std::uint64_t abs =
        negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    std::string text = negative ? "-" : "";
    text += std::to_string(abs / 100);
    const auto rest = static_cast<unsigned>(abs % 100);
    if (rest != 0) {
        text += '.';
        // The tenths digit is written even when zero: 605 leaves rest 5, giving "6.05", while -650
        // leaves 50 and stops at "-6.5".
        text += static_cast<char>('0' + rest / 10);
        if (rest % 10 != 0) text += static_cast<char>('0' + rest % 10);
    }
    return text;
}

}  // namespace App::Runtime::Common
