/*
 * Converts between milliseconds and 32.32 fixed-point seconds in 128-bit integers.
 */
#include "App/Runtime/Battle/Logic/Utils/BattleNumber.h"

namespace App::Runtime::Battle {

using Vell::FP;
using Vell::Int128;

FP BattleNumber::MsToSeconds(std::int64_t ms) {
    const Int128 num = static_cast<Int128>(ms) * (Int128{1} << 32);
    const Int128 mag = (num < 0 ? -num : num);
    // Rounding works on the magnitude, so both signs behave alike: 34 ms gives 146028888.064,
    // stored as 146028888.
    Int128 q = (mag + 500) / 1000;
    if (num < 0) q = -q;
    if (q > INT64_MAX) return FP::MaxValue;
    if (q < INT64_MIN) return FP::MinValue;
    return FP::FromRaw(static_cast<FP::Raw>(q));
}

std::int64_t BattleNumber::SecondsToMs(FP seconds) {
    const Int128 p = static_cast<Int128>(seconds.RawValue()) * 1000;
    const Int128 mag = p < 0 ? -p : p;
    // Shifting a negative product would floor it; the magnitude truncates instead.
    const Int128 q = mag >> 32;
    return static_cast<std::int64_t>(p < 0 ? -q : q);
}

}  // namespace App::Runtime::Battle
