/*
 * Turns a skill hit into numbers: damage with the life steal that goes with it, healing, dodge and
 * crit rolls, plus lookups for a hit-detail id and shake values. Attribute reads merge a role's
 * own store with optional overlay stores, and the results run through formulas in basis points,
 * where 10000 means 100%. Sums and products mostly go through helpers that saturate at the 64-bit
 * limits. An optional effects object can replace intermediate values at fixed points. The code
 * keeps no state of its own, but rolls draw from the caller's random source, so adding, dropping
 * or reordering a draw changes later results.
 */
#include "App/Runtime/Battle/Logic/Skill/SkillHurt.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/BattleLog.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

using cfg::Role::AttrType;
using Vell::FP;

namespace {

using I128 = Vell::Int128;

// Clamps a 128-bit value into the 64-bit range. The bounds must be tested before the cast, which
// would otherwise drop the high bits and could flip the sign.
std::int64_t Saturate(I128 v) {
    if (v > std::numeric_limits<std::int64_t>::max()) return std::numeric_limits<std::int64_t>::max();
    if (v < std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

// a x b / d with truncation, on 128 bits so large attribute values do not
// wrap. A product within 64 bits has the same quotient there, without the
// wide division.
inline std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t d) {
    std::int64_t p = 0;
    // A divisor of -1 takes the wide path because the minimum 64-bit value divided by -1 does not
    // fit in 64 bits. The divisor must not be 0 on either path.
    if (!__builtin_mul_overflow(a, b, &p) && d != -1) return p / d;
    return Saturate(static_cast<I128>(a) * static_cast<I128>(b) / d);
}

// -(a x b) / d with truncation, as MulDiv keeps it within 64 bits when the
// product and its negation fit there.
inline std::int64_t NegMulDiv(std::int64_t a, std::int64_t b, std::int64_t d) {
    std::int64_t p = 0;
    // The minimum value is excluded because it has no positive counterpart in 64 bits, so negating
    // it would overflow. Truncation is toward zero: 2000 x 1001 over 10000 gives -200, not -201.
    if (!__builtin_mul_overflow(a, b, &p) && p != std::numeric_limits<std::int64_t>::min() && d != -1)
        return -p / d;
    return Saturate(-(static_cast<I128>(a) * static_cast<I128>(b)) / d);
}

// Saturating sum: on overflow the sign of either operand tells which limit was passed, so the sign
// of the first one is enough.
inline std::int64_t Add(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (!__builtin_add_overflow(a, b, &r)) return r;
    // Only same signs overflow.
    return a < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

// Passes the value through the effects object at the given point and returns what it answers.
// Without an effects object the value comes back unchanged, so callers need no null check.
std::int64_t Effect(ISkillAdditiveEffects* effects, SkillEffectPoint point, std::int64_t value) {
    return effects != nullptr ? effects->CalculateAdditiveEffect(point, value) : value;
}

// The formula reads a dozen attributes a hit: inline, the tests of which
// stores there are are made once for all of them.
[[gnu::always_inline]] inline std::int64_t CasterValue(const SkillHitAttributes& a, AttrType attr) {
    // A missing skill overlay makes the whole read 0, even when the caster has a value of its own.
    // The target side differs: there a missing skill overlay is merely skipped.
    if (a.caster == nullptr || a.casterSkillAddAttr == nullptr) return 0;
    std::int64_t v = a.caster->GetValue(attr);
    // The additive overlay counts only while casting is set as well as its own flag; the target's
    // overlay has no such condition.
    if (a.haveCasterAdditiveEffect && a.casting && a.casterAddAttrs != nullptr)
        v = Add(v, a.casterAddAttrs->GetValue(attr));
    return Add(v, a.casterSkillAddAttr->GetValue(attr));
}

// Sums the target's own value and whichever overlays are present and enabled. A missing target
// reads as 0 for every attribute.
[[gnu::always_inline]] inline std::int64_t TargetValue(const SkillHitAttributes& a, AttrType attr) {
    if (a.target == nullptr) return 0;
    std::int64_t v = a.target->GetValue(attr);
    if (a.haveTargetAdditiveEffect && a.targetAddAttrs != nullptr)
        v = Add(v, a.targetAddAttrs->GetValue(attr));
    if (a.targetSkillAddAttr != nullptr) v = Add(v, a.targetSkillAddAttr->GetValue(attr));
    return v;
}

}  // namespace

std::int64_t SkillHitAttributes::Caster(AttrType attr) const {
    return CasterValue(*this, attr);
}

std::int64_t SkillHitAttributes::Target(AttrType attr) const {
    return TargetValue(*this, attr);
}

FP SkillHurt::Chance(std::int64_t basisPoints) {
    // The clamped ends need no double: nearly every dodge chance is 0.
    if (basisPoints <= 0) return FP::Zero;
    // From 10000 upwards the result is exactly One; in between, 2500 becomes 0.25.
    if (basisPoints >= 10000) return FP::One;
    return FP::Clamp(FP::FromDouble(static_cast<double>(basisPoints) / 10000.0), FP::Zero, FP::One);
}

namespace {

// Whether an overlay store adds anything: an empty one reads 0 for every kind.
bool Adds(const AttributeDataBase* s) {
    return s != nullptr && s->attrs.Count() != 0;
}

// The formula's attribute reads. Plain: no overlay adds anything and both
// roles have stores, so each read is the role's own value, as the general
// reads give it then.
template <bool kPlain>
struct HitReads {
    // Held by reference, so the attributes must outlive this reader. The plain variant
    // dereferences both roles without a check and may only be used once CalculateHurt has
    // established that they exist.
    const SkillHitAttributes& a;
    std::int64_t Caster(AttrType attr) const {
        if constexpr (kPlain) {
            return a.caster->GetValue(attr);
        } else {
            return CasterValue(a, attr);
        }
    }
    std::int64_t Target(AttrType attr) const {
        if constexpr (kPlain) {
            return a.target->GetValue(attr);
        } else {
            return TargetValue(a, attr);
        }
    }
};

// Computes one hit in a fixed order: skill ratio, attack, crit, enhancements, reductions, life
// steal, then flat damage and the final modifiers. Each step truncates and feeds the next, so
// swapping steps changes the result. It needs non-null data in the input and a non-null random
// source.
template <bool kPlain>
SkillHurtResult Hurt(const SkillHurtInput& in, const SkillHitAttributes& attrs, bool& isCrit,
                     ISkillAdditiveEffects* effects) {
    const HitReads<kPlain> reads{attrs};
    const cfg::Combat::FFSkillCfg& data = *in.data;
    const std::int64_t ratio = in.BaseRatio;
    // Stays 0 for any category other than the two below, which makes the base damage 0 and leaves
    // only the attached damage and the effects to contribute.
    std::int64_t a = 0;
    if (data.SkillCategory == cfg::SkillCategory::NORMAL_SKILL) {
        std::int64_t kind = 0;
        if (in.hurtType == cfg::HurtType::PAtt) {
            kind = reads.Caster(AttrType::PSkillEnhance);
        } else if (in.hurtType == cfg::HurtType::MAtt) {
            kind = reads.Caster(AttrType::MSkillEnhance);
        }
        // The enhancements are summed first and then raise the ratio: ratio 15000 with 2000 + 1000
        // gives 4500 + 15000 = 19500, so an attack of 1000 yields 1950.
        a = Add(MulDiv(ratio, Add(reads.Caster(AttrType::NormalEnhance), kind), 10000), ratio);
    } else if (data.SkillCategory == cfg::SkillCategory::HERO_SKILL) {
        a = Add(MulDiv(reads.Caster(AttrType::HeroSkillEnhance), ratio, 10000), ratio);
    }

    const std::int64_t attack = reads.Caster(AttrType::Attack);
    const std::int64_t critRate = reads.Caster(AttrType::CritRate);
    const std::int64_t critHurtP = reads.Caster(AttrType::CritHurtP);
    const std::int64_t healRate = reads.Caster(AttrType::HealRate);
    const std::int64_t damageEnhance = reads.Caster(AttrType::DamageEnhance);
    // The target's kind picks the caster's enhancement, while the caster's kind picks the target's
    // reduction below.
    const std::int64_t kindEnhance =
        reads.Caster(in.targetIsBoss ? AttrType::BossDamageEnhance : AttrType::MonsterDamageEnhance);
    const std::int64_t dissReduction = reads.Caster(AttrType::DissDamageReductionP);
    const std::int64_t kindReduction = reads.Target(in.casterIsBoss ? AttrType::DissBossDamageReduction
                                                                    : AttrType::DissMonsterDamageReduction);
    const std::int64_t finalEnhance = reads.Caster(AttrType::FinalDamageEnhance);
    const std::int64_t attach = reads.Caster(AttrType::AttachDamage);
    const std::int64_t reduction = reads.Target(AttrType::DamageReductionP);
    const std::int64_t finalReduction = reads.Target(AttrType::FinalDamageReduction);
    const std::int64_t dissCrit = reads.Target(AttrType::DissCritRate);

    std::int64_t hurt = MulDiv(a, attack, 10000);

    // The draw happens only when there is crit damage to apply and both roles exist, so the number
    // of random draws per hit varies with critHurtP.
    if (critHurtP > 0 && attrs.caster != nullptr && attrs.target != nullptr) {
        const FP p = SkillHurt::Chance(Add(critRate, -dissCrit));
        if (Global::BattleLog)
            Vell::Log::Info("Skill ID: " + std::to_string(data.ID) + " Crit Pro: " + p.ToString());
        // Only ever sets the flag: a true value passed in by the caller survives a failed roll and
        // still gets the crit multiplier.
        if (attrs.random->TSRand() <= p) isCrit = true;
    }
    // critHurtP is the full multiplier, not a bonus on top: 15000 turns 1950 into 2925.
    if (isCrit) hurt = MulDiv(critHurtP, hurt, 10000);

    // Both enhancements are pooled before scaling, so 2000 and 1000 give +30% rather than 1.2 x
    // 1.1.
    hurt = Add(hurt, MulDiv(hurt, Add(kindEnhance, damageEnhance), 10000));

    // Penetration only cancels reductions, and at most 99% is removed.
    std::int64_t g = Add(dissReduction, -Add(reduction, kindReduction));
    // With penetration 1000 against reductions of 3000, g is -2000 and 3510 becomes 2808.
    // Reductions of 12000 without penetration stop at -9900, so 5000 still deals 50.
    g = std::clamp<std::int64_t>(g, -9900, 0);
    hurt = std::max<std::int64_t>(0, Add(hurt, MulDiv(hurt, g, 10000)));

    std::int64_t suck = 0;
    // The draw is taken whatever the rate; a rate of 0 needs no double.
    const FP healChance = healRate == 0 ? FP::Zero : FP::FromDouble(static_cast<double>(healRate) / 10000.0);
    if (attrs.random->TSRand() <= healChance) {
        // Life steal uses the damage as it stands here, after reductions but before attached
        // damage, effects and final modifiers.
        suck = SkillHurt::CalculateSuck(hurt, in.casterMaxHP, attrs);
    }

    hurt = Effect(effects, SkillEffectPoint::ADDITIVE_HURT, Add(hurt, attach));
    // This effect point is reached only for attack index 0; later attacks of the skill skip it.
    if (in.attackIdx == 0) hurt = Effect(effects, SkillEffectPoint::ADDITIVE_HURT_EXT, hurt);
    hurt = Add(hurt, MulDiv(finalEnhance, hurt, 10000));
    hurt = Effect(effects, SkillEffectPoint::ADDITIVE_HURT_EXT2,
                  Add(hurt, NegMulDiv(finalReduction, hurt, 10000)));
    // The answer is not used, so this point sees the finished damage without changing what is
    // returned.
    Effect(effects, SkillEffectPoint::ADDITIVE_HURT_FINAL, hurt);
    return {hurt, suck};
}

}  // namespace

// Picks the faster reader when it gives the same numbers as the general one. The condition mirrors
// the checks in CasterValue and TargetValue: a new overlay or flag there must be added here too,
// or plain hits would ignore it. The null test on casterSkillAddAttr is needed because the general
// read returns 0 without it.
SkillHurtResult SkillHurt::CalculateHurt(const SkillHurtInput& in, const SkillHitAttributes& attrs,
                                         bool& isCrit, ISkillAdditiveEffects* effects) {
    // Most hits have no overlay on either side: they read the stores straight.
    const bool plain = attrs.caster != nullptr && attrs.target != nullptr &&
                       attrs.casterSkillAddAttr != nullptr && !Adds(attrs.casterSkillAddAttr) &&
                       !Adds(attrs.targetSkillAddAttr) &&
                       !(attrs.haveCasterAdditiveEffect && attrs.casting && Adds(attrs.casterAddAttrs)) &&
                       !(attrs.haveTargetAdditiveEffect && Adds(attrs.targetAddAttrs));
    return plain ? Hurt<true>(in, attrs, isCrit, effects) : Hurt<false>(in, attrs, isCrit, effects);
}

// Adds a share of the caster's maximum HP to a share of the damage, then scales by healing bonus
// minus the target's DissHeal. With rates 100 and 500, 50000 HP and 2000 damage, the base is 500 +
// 100 = 600; a bonus of 2000 against 4000 scales it by 8000 to 480.
std::int64_t SkillHurt::CalculateSuck(std::int64_t hurt, std::int64_t casterMaxHP,
                                      const SkillHitAttributes& attrs) {
    const std::int64_t a = CasterValue(attrs, AttrType::HPHealRate);
    const std::int64_t b = CasterValue(attrs, AttrType::DamageHealRate);
    if (a < 1 && b < 1) return 0;
    const std::int64_t h = CasterValue(attrs, AttrType::Heal);
    const std::int64_t d = TargetValue(attrs, AttrType::DissHeal);
    // Held at 0 or above, so a large DissHeal cancels the life steal instead of turning it
    // negative.
    const std::int64_t scale = std::max<std::int64_t>(0, Add(Add(h, -d), 10000));
    const std::int64_t base = Add(MulDiv(a, casterMaxHP, 10000), MulDiv(hurt, b, 10000));
    return MulDiv(scale, base, 10000);
}

// Takes the ratios and flat amount from the skill instance rather than from its configuration, and
// heals 0 when the skill has none.
std::int64_t SkillHurt::CalculateHeal(const Skill& skill, cfg::HurtType hurtType,
                                      const SkillHitAttributes& attrs, std::int64_t targetMaxHP,
                                      ISkillAdditiveEffects* effects) {
    if (skill.Cfg == nullptr) return 0;
    return CalculateHeal(HealValues{skill.Cfg, skill.BaseRatio, skill.BasicNum(), skill.BaseRatios()},
                         hurtType, attrs, targetMaxHP, effects);
}

// Variant without a skill instance: the flat amount and ratio list come straight from the
// configuration.
std::int64_t SkillHurt::CalculateHeal(const cfg::Combat::FFSkillCfg& data, int baseRatio,
                                      cfg::HurtType hurtType, const SkillHitAttributes& attrs,
                                      std::int64_t targetMaxHP, ISkillAdditiveEffects* effects) {
    return CalculateHeal(HealValues{&data, baseRatio, data.BasicNum, data.BaseRatios}, hurtType, attrs,
                         targetMaxHP, effects);
}

// Shared by the other overloads. The hurt type decides whose values form the base; an unlisted
// type, or a missing role that the type depends on, leaves that base at 0 and the later steps
// still run. The data pointer in the values must not be null.
std::int64_t SkillHurt::CalculateHeal(const HealValues& v, cfg::HurtType hurtType,
                                      const SkillHitAttributes& attrs, std::int64_t targetMaxHP,
                                      ISkillAdditiveEffects* effects) {
    const cfg::Combat::FFSkillCfg& data = *v.data;
    const std::int64_t baseRatio = v.baseRatio;
    const std::int64_t basicNum = v.basicNum;
    const std::span<const int> baseRatios = v.baseRatios;
    // From one role's store: the listed attributes, or the better attack.
    auto fromStore = [&](const AttributeDataRoleBase& store, std::int64_t healEffs) {
        if (!data.BaseAttrList.empty()) {
            std::int64_t sum = 0;
            // Ratios and attributes pair up by index, and the shorter list ends the sum, so
            // surplus entries on either side are ignored. Ratios 5000 and 2000 on values 1000 and
            // 300 give 500 + 60 = 560.
            const std::size_t n = std::min(baseRatios.size(), data.BaseAttrList.size());
            for (std::size_t i = 0; i < n; ++i) {
                sum = Add(sum, MulDiv(baseRatios[i], store.GetValue(data.BaseAttrList[i]), 10000));
            }
            return sum;
        }
        return Add(Add(MulDiv(std::max(store.PAtt(), store.MAtt()), baseRatio, 10000), basicNum), healEffs);
    };
    std::int64_t h = 0;
    if (hurtType == cfg::HurtType::Heal_a) {
        if (attrs.caster != nullptr) {
            const std::int64_t effs =
                attrs.caster->HealEff() + (attrs.target ? attrs.target->GetHealEff() : 0);
            // Here the base is the target's maximum HP: a ratio of 500 on 20000 HP contributes
            // 1000.
            h = Add(Add(MulDiv(targetMaxHP, baseRatio, 10000), basicNum), effs);
        }
    } else if (hurtType == cfg::HurtType::Heal) {
        if (attrs.caster != nullptr) {
            h = fromStore(*attrs.caster,
                          attrs.caster->HealEff() + (attrs.target ? attrs.target->GetHealEff() : 0));
        }
    } else if (hurtType == cfg::HurtType::Heal_b) {
        if (attrs.target != nullptr) {
            h = fromStore(*attrs.target,
                          attrs.target->GetHealEff() + (attrs.caster ? attrs.caster->HealEff() : 0));
        }
    }
    h = Add(h, basicNum);
    if (data.AmplifyAttr != AttrType::NU && attrs.caster != nullptr) {
        h = MulDiv(h, MulDiv(CasterValue(attrs, data.AmplifyAttr), data.AmplifyRatio, 10000), 1);
    }
    return Effect(effects, SkillEffectPoint::ADDITIVE_HEAL, h);
}

// Rolls whether the target avoids the hit. A NoDodge skill or a missing role returns before the
// roll and uses up no random number.
bool SkillHurt::TargetDodge(const cfg::Combat::FFSkillCfg& data, const SkillHitAttributes& attrs) {
    if (data.NoDodge) {
        if (Global::BattleLog) Vell::Log::Info("Skill: " + std::to_string(data.ID) + " Is No Dodge");
        return false;
    }
    if (attrs.target == nullptr || attrs.caster == nullptr) return false;
    // The caster's DissDodge is subtracted before clamping: 1500 against 500 leaves 0.1, and a
    // caster advantage becomes 0 rather than a negative chance.
    const FP p = Chance(Add(TargetValue(attrs, AttrType::Dodge), -CasterValue(attrs, AttrType::DissDodge)));
    if (Global::BattleLog)
        Vell::Log::Info("Skill ID: " + std::to_string(data.ID) + ", Dodge Prob: " + p.ToString());
    return attrs.random->TSRand() <= p;
}

// Multiplies by the fixed-point factor's raw value on 128 bits, then shifts out its 32 fraction
// bits. 101 with a factor of 0.5 gives 50.
std::int64_t SkillHurt::ApplyDamageFactor(std::int64_t hurt, FP factor) {
    const I128 product = static_cast<I128>(hurt) * static_cast<I128>(factor.RawValue());
    return Saturate(product >> 32);
}

int SkillHurt::GetHitDetailId(const cfg::Combat::FFHitModeCfg& mode, int targetSize, bool isCrit,
                              bool isKill) {
    // A positive Any overrides size, crit and kill altogether. Otherwise sizes 1 to 3 select the
    // small, middle and big entries, and any other size yields 0.
    if (mode.Any > 0) return mode.Any;
    switch (targetSize) {
        case 1:
            return isCrit ? (isKill ? mode.CritSmallKill : mode.CritSmall)
                          : (isKill ? mode.AtkSmallKill : mode.AtkSmall);
        case 2:
            return isCrit ? (isKill ? mode.CritMidKill : mode.CritMid)
                          : (isKill ? mode.AtkMidKill : mode.AtkMid);
        case 3:
            return isCrit ? (isKill ? mode.CritBigKill : mode.CritBig)
                          : (isKill ? mode.AtkBigKill : mode.AtkBig);
        default:
            return 0;
    }
}

// Reads three comma-separated numbers, allowing spaces around each. On failure, entries of out
// parsed before the bad piece have already been overwritten, so callers should use out only when
// the result is true.
bool SkillHurt::ParseShake(std::string_view text, float out[3]) {
    // Split at commas: the first three pieces must each be a number; what follows them is not read.
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), out[i]);
        // The number must fill the whole piece: "2x" stops early and fails, as does the empty
        // middle piece of "1,,3".
        if (ec != std::errc{} || item.empty() || end != item.data() + item.size()) return false;
        // Running out of commas is fine only on the third piece, so "1,2" fails and "1,2,3"
        // succeeds.
        if (comma == std::string_view::npos) return i == 2;
        text.remove_prefix(comma + 1);
    }
    // Reached when a comma follows the third number, as in "1,2,3,x".
    return true;
}

}  // namespace App::Runtime::Battle
