#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/Logic/Skill/SkillDefine.h"
#include "Vell/Math/FixedPoint.h"

namespace App::Runtime::Battle {

class BattleRandom;

class AttributeDataBase;
class AttributeDataRoleBase;
class Skill;
class Role;

// The attribute reads of one hit: a role's own values plus the skill's
// overlays. Missing stores read 0.
struct SkillHitAttributes {
    const AttributeDataRoleBase* caster = nullptr;
    const AttributeDataRoleBase* target = nullptr;
    const AttributeDataBase* casterAddAttrs = nullptr;
    const AttributeDataBase* targetAddAttrs = nullptr;
    const AttributeDataBase* casterSkillAddAttr = nullptr;
    const AttributeDataBase* targetSkillAddAttr = nullptr;
    bool haveCasterAdditiveEffect = false;
    bool haveTargetAdditiveEffect = false;
    bool casting = false;
    // The battle generator the hit's rolls draw from.
    BattleRandom* random = nullptr;

    std::int64_t Caster(cfg::Role::AttrType attr) const;
    std::int64_t Target(cfg::Role::AttrType attr) const;
};

// The skill's additive effects at each point of the formula; none leave the
// value unchanged.
class ISkillAdditiveEffects {
public:
    virtual ~ISkillAdditiveEffects() = default;
    virtual std::int64_t CalculateAdditiveEffect(SkillEffectPoint point, std::int64_t origValue) = 0;
};

// One skill's additive effects on one target.
class SkillTargetEffects final : public ISkillAdditiveEffects {
public:
    SkillTargetEffects(Skill& skill, Role* target) : skill_(skill), target_(target) {}
    std::int64_t CalculateAdditiveEffect(SkillEffectPoint point, std::int64_t origValue) override;

private:
    Skill& skill_;
    Role* target_;
};

struct SkillHurtInput {
    const cfg::Combat::FFSkillCfg* data = nullptr;
    int BaseRatio = 0;
    cfg::HurtType hurtType = cfg::HurtType::None;
    int attackIdx = 0;
    bool targetIsBoss = false;
    bool casterIsBoss = false;
    std::int64_t casterMaxHP = 0;
};

struct SkillHurtResult {
    std::int64_t hurt = 0;
    std::int64_t suck = 0;
};

// The damage and healing formula: integer arithmetic in basis points over
// signed 64-bit values, every division truncating toward zero. The crit and
// life-steal draws come from the battle generator in a fixed order.
class SkillHurt {
public:
    // isCrit may already be set on entry; it is set when the crit draw hits.
    static SkillHurtResult CalculateHurt(const SkillHurtInput& in, const SkillHitAttributes& attrs,
                                         bool& isCrit, ISkillAdditiveEffects* effects);
    static std::int64_t CalculateSuck(std::int64_t hurt, std::int64_t casterMaxHP,
                                      const SkillHitAttributes& attrs);

    // One heal repetition up to the ADDITIVE_HEAL point, with the skill's own
    // ratios and base number, so run-time changes of them reach the heal.
    static std::int64_t CalculateHeal(const Skill& skill, cfg::HurtType hurtType,
                                      const SkillHitAttributes& attrs, std::int64_t targetMaxHP,
                                      ISkillAdditiveEffects* effects);
    // The same with the record's ratios and base number.
    static std::int64_t CalculateHeal(const cfg::Combat::FFSkillCfg& data, int baseRatio,
                                      cfg::HurtType hurtType, const SkillHitAttributes& attrs,
                                      std::int64_t targetMaxHP, ISkillAdditiveEffects* effects);

    // The dodge chance clamped to [0, 1]; a draw is made only when both stores exist.
    static bool TargetDodge(const cfg::Combat::FFSkillCfg& data, const SkillHitAttributes& attrs);

    // hurt x factor, floored. Computed on 128 bits, so damage of 2^31 and more
    // does not wrap.
    static std::int64_t ApplyDamageFactor(std::int64_t hurt, Vell::FP factor);

    // The hit detail of a hit mode by target size (1 small, 2 middle, 3 big).
    static int GetHitDetailId(const cfg::Combat::FFHitModeCfg& mode, int targetSize, bool isCrit,
                              bool isKill);

    struct HealValues {
        const cfg::Combat::FFSkillCfg* data = nullptr;
        std::int64_t baseRatio = 0;
        std::int64_t basicNum = 0;
        std::span<const int> baseRatios;
    };
    static std::int64_t CalculateHeal(const HealValues& v, cfg::HurtType hurtType,
                                      const SkillHitAttributes& attrs, std::int64_t targetMaxHP,
                                      ISkillAdditiveEffects* effects);

    // A camera shake text: time, x and y separated by ","; anything else gives no shake.
    static bool ParseShake(std::string_view text, float out[3]);

    // A probability of basis points as a battle number clamped to [0, 1].
    static Vell::FP Chance(std::int64_t basisPoints);
};

}  // namespace App::Runtime::Battle
