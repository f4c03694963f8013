/*
 * Does the arithmetic of skill effects on plain numbers, with no role or skill objects and no
 * state of its own. Rates are basis points, 10000 being the whole. Products are formed on 128 bits
 * and narrowed once at the end through Sat, so oversized results stop at the 64-bit limits.
 * Effects whose condition fails hand back the original value unchanged.
 */
#include "App/Runtime/Battle/Logic/Skill/SkillEffectValues.h"

#include <algorithm>

#include "App/Runtime/Battle/Logic/Skill/SkillHurt.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "Vell/Math/FixedMath.h"

namespace App::Runtime::Battle {

using Vell::FP;
using I128 = Vell::Int128;

namespace {

// Clamps instead of casting directly, since a plain narrowing would wrap a huge damage value into
// a negative one.
std::int64_t Sat(I128 v) {
    if (v > INT64_MAX) return INT64_MAX;
    if (v < INT64_MIN) return INT64_MIN;
    return static_cast<std::int64_t>(v);
}

// orig + orig x bp / 10000
std::int64_t AddShare(std::int64_t orig, std::int64_t bp) {
    // The share is cut toward zero before it is added: 99 with bp 150 gains 1 (from 1.485) and
    // gives 100. A negative bp lowers the value.
    return Sat(static_cast<I128>(orig) + static_cast<I128>(orig) * bp / 10000);
}

}  // namespace

bool SkillEffectValues::RandomHit(BattleRandom& random, int probability) {
    // The early return takes nothing from the random sequence; a draw added here would shift the
    // results of later ones.
    if (probability < 1 || probability > 9999) return true;
    return random.TSRandInRange(0, 10000) <= probability;
}

bool SkillEffectValues::HPRateHolds(std::int64_t hp, std::int64_t maxHp, int lowerRate, int upperRate) {
    // With lowerRate 7000 and upperRate 3000, 750 of 1000 HP gives 7500 and holds, while 500 of
    // 1000 gives 5000 and does not.
    const std::int64_t ratio = maxHp == 0 ? 0 : Sat(static_cast<I128>(hp) * 10000 / maxHp);
    return lowerRate <= ratio || ratio <= upperRate;
}

bool SkillEffectValues::CampHolds(int campId, bool sameSide, bool sameRole) {
    switch (campId) {
        case 1:
            return !sameSide;
        case 2:
            return sameSide;
        case 3:
            return sameRole;
        case 4:
            return !sameRole;
        default:
            return false;
    }
}

FP SkillEffectValues::Ratio(std::int64_t a, std::int64_t b) {
    if (b == 0) return FP::Zero;
    const bool negative = (a < 0) != (b < 0);
    // Widened before the negation, because INT64_MIN has no positive 64-bit counterpart. The shift
    // supplies the 32 fraction bits of the raw value.
    const I128 num = (a < 0 ? -static_cast<I128>(a) : static_cast<I128>(a)) << 32;
    const I128 den = b < 0 ? -static_cast<I128>(b) : static_cast<I128>(b);
    I128 q = num / den;
    // Compares the remainder with its complement to round without doubling it: 2 / 3 leaves
    // remainder 2 against 1, so the raw value rounds up.
    if (num % den >= den - num % den) ++q;  // halves away from zero
    return FP::FromRaw(Sat(negative ? -q : q));
}

std::int64_t SkillEffectValues::HurtAddition(int side, int maxRate, int rate, std::int64_t casterValue,
                                             std::int64_t targetValue, std::int64_t orig, bool& applied) {
    applied = false;
    FP ratio;
    if (side == 1) {
        if (targetValue == 0) return orig;
        ratio = Ratio(casterValue, targetValue);
    } else if (side == 2) {
        if (casterValue == 0) return orig;
        ratio = Ratio(targetValue, casterValue);
    } else {
        return orig;
    }
    // With values 300 and 200 for side 1 and a rate of 1000, x is 1 + 0.5 x 1000 = 501 basis
    // points. A maxRate of 400 cuts that to 400, and 10000 becomes 10400.
    const FP x = FP::One + (ratio - FP::One) * FP(rate);
    // A negative maxRate is raised to 0, since std::clamp needs its lower bound not above its
    // upper one.
    const std::int64_t k = std::clamp<std::int64_t>(x.Floor().RawValue() >> 32, 0, std::max(maxRate, 0));
    if (k <= 0) return orig;
    applied = true;
    return AddShare(orig, k);
}

std::int64_t SkillEffectValues::CorrectCalculate(int mode, int param2, int param3, std::int64_t subjectHp,
                                                 std::int64_t subjectMaxHp, std::int64_t targetMaxHp,
                                                 std::int64_t targetFieldValue, std::int64_t orig) {
    const I128 hp = subjectHp;
    const I128 max = subjectMaxHp;
    switch (mode) {
        case 1:
        case 2: {
            // A role without maximum HP counts as having lost it all: the full bonus.
            const I128 m = param2 - (max == 0 ? 0 : hp * param2 / max);
            // The bonus grows with missing HP: param2 3000 at 25 of 100 HP gives m = 3000 - 750 =
            // 2250, so with param3 0 a value of 1000 becomes 1225.
            return Sat(static_cast<I128>(static_cast<double>(m + 10000 + param3) * static_cast<double>(orig) /
                                         10000.0));
        }
        // The threshold modes multiply crosswise instead of dividing, so a maximum of 0 is
        // harmless and no fraction is lost. Exactly on the threshold neither pair applies.
        case 3:
        case 4:
            return hp * 10000 < max * param2 ? AddShare(orig, param3) : orig;
        case 5:
        case 6:
            return hp * 10000 > max * param2 ? AddShare(orig, param3) : orig;
        case 7:
            // Adds a share of the target's maximum HP rather than scaling orig, so it contributes
            // even when orig is 0.
            return Sat(static_cast<I128>(orig) + static_cast<I128>(targetMaxHp) * param2 / 10000 +
                       targetFieldValue);
        case 8:
            return Sat(static_cast<I128>(orig) + static_cast<I128>(targetMaxHp) * param2 / 10000);
        default:
            return orig;
    }
}

std::int64_t SkillEffectValues::HurtCorrection(int param1, int param2, std::int64_t targetHp,
                                               std::int64_t targetMaxHp, std::int64_t orig) {
    // A param1 of 0 switches the effect off. With param1 2000 and param2 3000, a target at 290 of
    // 1000 HP takes 600 instead of 500.
    if (param1 != 0 && static_cast<I128>(targetHp) * 10000 < static_cast<I128>(param2) * targetMaxHp) {
        return Sat(static_cast<I128>(orig) * (param1 + 10000) / 10000);
    }
    return orig;
}

std::int64_t SkillEffectValues::DamageStability(int param1, int param2, std::int64_t targetMaxHp,
                                                std::int64_t orig) {
    // Also keeps the division by orig below from meeting 0.
    if (orig <= 0) return orig;
    // The base is the wanted hit over the actual one, and param2 sets how strongly it pulls: 0
    // leaves the hit alone, 10000 moves it fully. With maximum HP 10000, param1 1000, param2 5000
    // and a hit of 4000, the base is 0.25 and the factor 0.25^0.5 = 0.5.
    const FP base =
        FP::FromDouble(static_cast<double>(targetMaxHp) * param1 / 10000.0 / static_cast<double>(orig));
    const FP e = FP::FromFloat(static_cast<float>(param2) / 10000.0f);
    return SkillHurt::ApplyDamageFactor(orig, Vell::FixedMath::Pow(base, e));
}

std::int64_t SkillEffectValues::ScaledAttr(std::int64_t value, int scale, int add) {
    // add is not scaled: 1000 with scale 12000 and add 50 gives 1250.
    return Sat(static_cast<I128>(value) * scale / 10000 + add);
}

}  // namespace App::Runtime::Battle
