#include "App/Runtime/Arena/ArenaPower.h"

#include "Vell/Lang/Convert.h"

namespace App::Runtime::Arena {

namespace {

using A = cfg::Role::AttrType;
using Vell::Lang::Convert;

template <class V>
V ValueOf(const PowerInputs::AttrMap<V>& map, A kind) {
    V sum{};
    for (const auto& [k, v] : map)
        if (k == kind) sum += v;
    return sum;
}

}  // namespace

std::int64_t CalcPower(const PowerInputs& in) {
    // A vein value counts in whole points.
    const auto v = [&](A kind) { return static_cast<float>(Convert::CastToInt64(ValueOf(in.Vein, kind))); };
    const auto hero = [&](A kind) { return ValueOf(in.Hero, kind); };
    const auto deco = [&](A kind) { return ValueOf(in.Decoration, kind); };
    const auto artifact = [&](A kind) { return static_cast<float>(ValueOf(in.Artifact, kind)); };

    float cheatAttack = 0.0f;
    float cheatHp = 0.0f;
    for (const auto& [kind, value] : in.Cheats) {
        if (kind == A::AttackP) cheatAttack += value;
        if (kind == A::HPP) cheatHp += value;
    }
    const float critHurt =
        (ValueOf(in.Pet, A::CritHurtP) + hero(A::CritHurtP) + artifact(A::CritHurtP)) / 10000.0f;
    const float critRate = (v(A::CritRate) + deco(A::CritRate)) / 10000.0f;
    const float damageReduction = (v(A::DamageReductionP) + deco(A::DamageReductionP)) / 10000.0f;
    const float dodge = (v(A::Dodge) + deco(A::Dodge)) / 10000.0f;
    float resist = v(A::DissCritRate) / 10000.0f;
    resist += v(A::DissDamageReductionP) / 10000.0f;
    resist += v(A::DissDodge) / 10000.0f;
    std::int64_t stars = 0;
    for (const std::int32_t s : in.ArtifactStars) stars += s;
    float extra = hero(A::Heal);
    extra += hero(A::DissBossDamageReduction);
    extra += hero(A::DissMonsterDamageReduction);
    extra += hero(A::BossDamageEnhance);
    extra += hero(A::MonsterDamageEnhance);
    extra += v(A::NormalEnhance);
    extra += v(A::PSkillEnhance);
    extra /= 10000.0f;
    const float attack = static_cast<float>(in.Attack);
    const float hp = static_cast<float>(in.Hp);
    const float attackTerm = (cheatAttack / 10.0f + 1.0f) * attack;
    const float offense =
        ((1.0f - critRate) * attackTerm + (critHurt + 2.0f) * (critRate * attackTerm)) * 5.0f;
    const float hpTerm = (cheatHp / 10.0f + 1.0f) * hp;
    const float defense = 2.0f * ((dodge + 1.0f) * ((damageReduction + 1.0f) * hpTerm));
    const float growth = resist * 0.2f + static_cast<float>(stars) * 0.02f;
    const double factor = static_cast<double>(extra) * 0.05 + static_cast<double>(growth) + 1.0;
    return Convert::CastToInt64(static_cast<double>(offense + defense) * factor);
}

}  // namespace App::Runtime::Arena
