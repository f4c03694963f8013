/*
 * Applies skill effect records to a hit: extra damage, splash, buffs, triggered skills, traps,
 * cooldowns and changes to the hit's own value. A role's list is walked by
 * ApplyCasterAdditiveEffect or ApplyTargetAdditiveEffect; ApplyAdditiveEffect filters a record by
 * the kind of attack and follows its chain; finalDoSkillEffect checks chance and condition, then
 * finds the handler by record type in kEffectKinds. Handlers return the hit value, changed or not,
 * and it feeds the next record of the chain. Scratch lists on the role and in the battle context
 * are shared and effects can nest, so several loops recheck sizes as they go.
 */
#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Runtime/Battle/Logic/Buff/Buff.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Missile/Missile.h"
#include "App/Runtime/Battle/Logic/Missile/Pitfall.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Scene/IBattleScene.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Skill/SkillEffectValues.h"
#include "App/Runtime/Battle/Logic/Stats/BattleDataCounter.h"
#include "App/Runtime/Battle/Logic/Utils/BattleLog.h"
#include "App/Runtime/Battle/Logic/Utils/MathUtil.h"
#include "App/Runtime/Battle/Logic/Utils/RecordKind.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

using SE = cfg::Combat::FFSkillEffectCfg;
using AT = cfg::Role::AttrType;

namespace {

// A table set on the battle wins over the loaded configuration. The result can be null, which
// ApplyAdditiveEffect takes as having no chains to follow.
const cfg::Combat::FFSkillEffect* EffectTable(const Battle::Logic* logic) {
    if (logic != nullptr && logic->skillEffectTable != nullptr) return logic->skillEffectTable;
    const auto* tables = ::Oru::App::Config::ConfigManager::Tables();
    return tables != nullptr ? tables->FFSkillEffect() : nullptr;
}

void Cover(Battle::Logic* logic, RuleKind kind, int id) {
    if (logic != nullptr) logic->Coverage.Hit(kind, id);
}

// HP over maximum HP in single precision; at a maximum of 0 the quotient the
// division would give (NaN for 0 HP, which no comparison passes).
float HPRatio(std::int64_t hp, std::int64_t maxHP) {
    if (maxHP == 0) {
        if (hp == 0) return std::numeric_limits<float>::quiet_NaN();
        return hp > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(hp) / static_cast<float>(maxHP);
}

// Takes bp ten-thousandths of v. The product is formed in 128 bits so it cannot overflow, the
// division drops the fraction toward zero, and the result is clamped to 64 bits: 150 at 2500 gives
// 37, and -150 gives -37.
std::int64_t Scaled(std::int64_t v, std::int64_t bp) {
    const Vell::Int128 r = static_cast<Vell::Int128>(v) * bp / 10000;
    return r > INT64_MAX ? INT64_MAX : (r < INT64_MIN ? INT64_MIN : static_cast<std::int64_t>(r));
}

// A missing skill or record leaves p at 0, which is none of the three accepted values, so the
// answer is false.
bool IsOperationAttack(const Skill* skill) {
    const int p = skill != nullptr && skill->Cfg != nullptr ? skill->Cfg->TriggerParam : 0;
    return skill != nullptr && skill->Cfg != nullptr && (p == -1 || p == -2 || p == -3);
}

// Records damage only when the role hurt is the main player's. It must run before the HP is
// changed, because it works out the remaining HP itself: at 1000 HP an amount of 300 is passed on
// as -300 with 700 left.
void TenFight(Battle::Logic* logic, Role* hurt, Role* actor, int skillId, int kind, std::int64_t amount) {
    if (logic == nullptr || hurt == nullptr || logic->MainGamePlayer() != hurt) return;
    logic->SetTenFightData(actor != nullptr ? actor->ID : 0, skillId, kind, -amount, hurt->HP - amount);
}

// The hurt of the acting effect types: no skill, the plain popup flags.
void Hurt(Role* hurt, std::int64_t amount, Role* caster) {
    // The amount counts as damage when positive, so it is negated for UpdateHP; a negative amount
    // raises the HP.
    if (hurt != nullptr) hurt->UpdateHP(-amount, caster, nullptr, false, true, true, false, false);
}

// The frame record of one acting effect's damage, taken under the effect's
// kind code by the holder while the caster's damage is collected; handed
// back when the effect is done, and kept by the frame only when it holds
// entries.
class FrameHurts {
public:
    // When the caster's damage is not being collected, process_ stays null and both Add and the
    // destructor do nothing, so callers need no check of their own.
    FrameHurts(Role& holder, Role* caster, int kind) {
        if (!Skill::needSkillCol(caster)) return;
        holder_ = &holder;
        process_ = holder.createSkillProcess(kind);
    }
    // A copy would hand the same process back twice, once from each destructor.
    FrameHurts(const FrameHurts&) = delete;
    FrameHurts& operator=(const FrameHurts&) = delete;
    ~FrameHurts() {
        if (process_ != nullptr) holder_->recySkillProcess(process_);
    }

    // Files the amount under the team and hero of the role that was hurt, not of the one that
    // dealt it.
    void Add(const Role& hurt, std::int64_t amount) {
        if (process_ != nullptr)
            holder_->addFrameDamage(process_, hurt.TeamIdx, amount, hurt.HeroInfo.heroTid);
    }

private:
    Role* holder_ = nullptr;
    SkillProcess* process_ = nullptr;
};

// A trigger condition of an effect record, asked of its subject.
struct DecisionCall {
    // The subject is a reference because MatchTriggerDecision has already turned away a null one;
    // caster and target may still be null.
    const Role& subject;
    const Role* caster;
    const Role* target;

    bool BuffLayer(const cfg::DecisionTypeBuffLayer& d) {
        // The layer count is a minimum: a check for 3 layers holds at 3 and at 5, but not at 2.
        return subject.FindBuffCountWithId(d.CheckBuffId) >= d.CheckBuffLayer;
    }
    bool HPRate(const cfg::DecisionTypeHPRate& d) {
        return SkillEffectValues::HPRateHolds(subject.HP, subject.MaxHP, d.LowerRate, d.UpperRate);
    }
    // Compares caster with target and leaves the subject aside, so it fails when either of them is
    // missing, even though a subject was found.
    bool Camp(const cfg::DecisionTypeCamp& d) {
        if (caster == nullptr || target == nullptr) return false;
        return SkillEffectValues::CampHolds(d.CampID, caster->Side == target->Side, caster == target);
    }
};

// Each code ties a condition record type to its member, and the same code is reported to the
// coverage count. A condition type without an entry is treated as not met, so a new type needs
// both a member and a line here.
constexpr KindTable kDecisionKinds{std::array{
    Kind<&DecisionCall::BuffLayer>(1),
    Kind<&DecisionCall::HPRate>(2),
    Kind<&DecisionCall::Camp>(3),
}};

// The damage of an acting effect of `holder` on `hurt`: counted for the
// ten-fight statistics as `tenKind`, kept in the frame under `frameKind`,
// dealt and shown.
void DealAndShow(Role& holder, const SE* seData, Role* hurt, std::int64_t amount, Role* caster, int frameKind,
                 int tenKind) {
    // The frame lives to the end of the function, so its entry is in before the process is handed
    // back. TenFight has to come before Hurt, as it subtracts the amount from the HP still
    // standing. The hurt role must not be null here; the callers check it.
    FrameHurts frame(holder, caster, frameKind);
    TenFight(holder.Logic, hurt, caster, 0, tenKind, amount);
    frame.Add(*hurt, amount);
    Hurt(hurt, amount, caster);
    holder.PlaySkillEffectTargetEffect(seData, hurt);
    holder.PlaySkillEffectCasterEffect(seData, caster);
}

}  // namespace

// Deals a share of the hit to other roles and returns the hit's own value untouched. With a buff
// id, the holders of that buff on the chosen side take the damage; without one, a single role
// does.
std::int64_t Role::ApplyHurtReflect(const SE* seData, const cfg::EffectType101& effectType101, Role* caster,
                                    Role* target, std::int64_t orig) {
    const cfg::EffectType101& e = effectType101;
    // For a hit of 800, a PlusValue of 2500 and an AddValue of 50, this is 200 + 50 = 250. In the
    // buff branch each holder takes the full 250; it is not divided among them.
    const std::int64_t dmg = Scaled(orig, e.PlusValue) + e.AddValue;
    if (e.BuffId != 0) {
        if (caster == nullptr || Logic == nullptr) return orig;
        cfg::SideType side{};
        // Side is relative to the caster: 1 is its own side and 2 the opposing one. Any other
        // value ends the effect with nothing dealt.
        if (e.Side == 1) {
            side = caster->Side;
        } else if (e.Side == 2) {
            side = caster->AntiSide();
        } else {
            return orig;
        }
        const RoleListLease holders = Logic->FindRolesWithBuff(side, e.BuffId);
        // One frame record serves the whole group and is handed back once, after the loop and the
        // caster's effect.
        FrameHurts frame(*this, caster, 3);
        for (Role* r : holders) {
            TenFight(Logic, r, caster, e.BuffId, 2, dmg);
            Hurt(r, dmg, caster);
            frame.Add(*r, dmg);
            PlaySkillEffectTargetEffect(seData, r);
        }
        PlaySkillEffectCasterEffect(seData, caster);
    } else {
        // Here the same Side field names one role instead of a side: 1 the caster, 2 the target. A
        // hidden role is spared.
        Role* r = e.Side == 1 ? caster : (e.Side == 2 ? target : nullptr);
        if (r == nullptr || r->IsHiden()) return orig;
        DealAndShow(*this, seData, r, dmg, caster, 3, 6);
    }
    return orig;
}

// Picks one role from the living roles of the side opposing the caster, the nearest that passes
// the tests below, and deals it a share of the hit. The hit's own value comes back unchanged, also
// when no role qualifies.
std::int64_t Role::ApplyHurtReflect2(const SE* seData, const cfg::EffectType121& effectType121, Role* caster,
                                     Role* /*target*/, std::int64_t orig, bool AttackInAir) {
    if (caster == nullptr || Logic == nullptr) return orig;
    Role* best = nullptr;
    FP bestDist{};
    for (Role* r : Logic->AliveRoles(caster->AntiSide())) {
        if (r == nullptr || r->IsHiden()) continue;
        TSVector off = caster->CurrPosition - r->CurrPosition;
        // Height is left out of the facing test, so a difference in z alone cannot decide it. A
        // role on the caster's own spot gives a dot of zero and is passed over.
        const TSVector flat{off.x, off.y, FP::Zero};
        if (TSVector::Dot(flat, caster->FaceDirection()) <= FP::Zero) continue;
        // The offset is divided by 100 before it is limited and measured, so an axis may differ by
        // at most 100000 position units. The limit is checked before the magnitude is taken. The
        // scaled distance serves only to compare candidates with each other.
        const TSVector scaled = off / FP(100);
        const FP lim(1000);
        if (FP::Abs(scaled.x) > lim || FP::Abs(scaled.y) > lim || FP::Abs(scaled.z) > lim) continue;
        // Unless the hitting skill reaches into the air, the role must also overlap the caster's
        // height range.
        if (!AttackInAir && !caster->HeightRangeCollide(r)) continue;
        const FP dist = scaled.magnitude();
        // Strictly smaller, so the first role in list order wins a tie: of distances 5, 3 and 3
        // the second entry is kept.
        if (best == nullptr || dist < bestDist) {
            best = r;
            bestDist = dist;
        }
    }
    if (best == nullptr) return orig;
    // For a hit of 600 and a Param4 of 3000 the chosen role takes 180.
    const std::int64_t dmg = Scaled(orig, effectType121.Param4);
    FrameHurts frame(*this, caster, 3);
    TenFight(Logic, best, caster, 0, 6, dmg);
    Hurt(best, dmg, caster);
    frame.Add(*best, dmg);
    PlaySkillEffectTargetEffect(seData, best);
    PlaySkillEffectCasterEffect(seData, caster);
    return orig;
}

// Spreads part of a hit to roles around the target. Candidates are tested against the shape, kept
// sorted by distance in hitRoleList, and the nearest ones up to the record's count are hurt. The
// target itself takes nothing from the splash.
void Role::DoSplash(Skill* skill, const SE* seData, const cfg::EffectType117& effectType117, Role* caster,
                    Role* target, std::int64_t hurtValue) {
    const cfg::EffectType117& e = effectType117;
    if (target == nullptr || Logic == nullptr || skill == nullptr) return;
    // A splash that would round down to nothing ends here: 30 damage at a Param5 of 300 gives
    // 9000, under 10000, while 40 damage gives 12000 and a splash of 1. Zero or negative damage
    // with a positive share stops here too.
    if (static_cast<Vell::Int128>(hurtValue) * e.Param5 < 10000) return;
    const std::int64_t splash = Scaled(hurtValue, e.Param5);
    hitRoleList.clear();
    std::vector<Role*>& cands = Logic->GetSurvivorNewRoles(skill->AffectedSide(), attackSkillRoleList);
    // This list runs parallel to hitRoleList: entry k is the distance of role k. Both are members
    // that are reused, so both must be cleared before a fill.
    std::vector<FP>& dists = splashDists;
    dists.clear();
    for (std::size_t i = cands.size(); i-- > 0;) {
        Role* c = cands[i];
        if (c == nullptr || c == target || c->IsHiden()) continue;
        const TSVector d = c->CurrPosition - target->CurrPosition;
        const TSVector f{d.x, d.y, FP::Zero};
        TSVector near{};
        // The shape is tested against the near edge of the body, not its centre. A role 300 away
        // with radius 50 is tested at 250; one 40 away with the same radius covers the centre of
        // the splash, so its point stays at zero and counts as no horizontal distance at all.
        if (MathUtil::IsGreater(f, FP(c->Radius))) near = f - f.normalized() * FP(c->Radius);
        const TSVector test{near.x, near.y, d.z};
        // The shape takes its two sizes from the record and its height from the target's own data,
        // or 0 when the target has none.
        const FP param[3] = {FP(e.Param2), FP(e.Param3),
                             FP(target->BaseData != nullptr ? target->BaseData->RoleHeight : 0)};
        if (!MathUtil::HitTest(test, FaceDirection(), static_cast<cfg::EShape>(e.Param1), param,
                               EPivotType::Edge)) {
            continue;
        }
        // Sorting uses the full distance between the two positions, height included and radius
        // ignored, unlike the shape test above.
        const FP dist = MathUtil::TSMagnitude(d, MathUtil::MagnThreshold);
        // Finds the place that keeps the lists ascending. A role farther than the last goes to the
        // end; otherwise the scan runs back to the first entry it exceeds and goes right after it.
        // With 100, 200 and 300 stored, a new 200 lands at index 1, ahead of the older 200.
        std::size_t at = hitRoleList.size();
        if (at > 0 && !MathUtil::IsGreater(dist, dists.back())) {
            at = 0;
            for (std::size_t k = hitRoleList.size(); k-- > 0;) {
                if (MathUtil::IsGreater(dist, dists[k])) {
                    at = k + 1;
                    break;
                }
            }
        }
        // Both inserts use the same index, or the distances would no longer belong to their roles.
        hitRoleList.insert(hitRoleList.begin() + static_cast<std::ptrdiff_t>(at), c);
        dists.insert(dists.begin() + static_cast<std::ptrdiff_t>(at), dist);
    }
    if (hitRoleList.empty()) return;
    // A Param4 of zero or less lets no role be hurt; otherwise it caps the list, so with 5 roles
    // found and a Param4 of 3 the three nearest are taken.
    const std::size_t count = std::min<std::size_t>(hitRoleList.size(), e.Param4 > 0 ? e.Param4 : 0);
    FrameHurts frame(*this, caster, 5);
    // A death passive of a role hurt here may splash again and refill the list.
    for (std::size_t i = 0; i < count && i < hitRoleList.size(); ++i) {
        Role* r = hitRoleList[i];
        TenFight(Logic, r, this, skill->ID, 1, splash);
        frame.Add(*r, splash);
        // Unlike the Hurt helper, this names the holder as the source and passes the skill along,
        // so the splash counts as that skill's damage.
        r->UpdateHP(-splash, this, skill, false, true, true, false, false);
        PlaySkillEffectTargetEffect(seData, r);
    }
    PlaySkillEffectCasterEffect(seData, caster);
}

// Turns an attribute of one role into an HP change. ChangeTo names who is changed and ChangeFrom
// whose attribute is read, 1 for the caster. seData must not be null; finalDoSkillEffect has
// checked it by then.
void Role::HandleHPModify(const SE* seData, const cfg::EffectType107& effectType107, Role* caster,
                          Role* target) {
    const cfg::EffectType107& e = effectType107;
    Role* source = nullptr;
    Role* hurt = nullptr;
    bool cap = true;
    if (e.ChangeTo == 1) {
        // A caster changing itself can only draw on its own attribute, and the cap below does not
        // apply to it.
        if (e.ChangeFrom != 1) return;
        source = hurt = caster;
        cap = false;
    } else if (e.ChangeTo == 2) {
        source = e.ChangeFrom == 1 ? caster : target;
        hurt = target;
    } else {
        return;
    }
    if (source == nullptr || hurt == nullptr) return;
    // An attribute of 2000 with a PlusValue of 1500 and an AddValue of 20 gives 320. Positive
    // values hurt; a negative one raises the HP through the same path and is never capped.
    std::int64_t v = Scaled(source->GetAttributeValue(seData->EffectField), e.PlusValue) + e.AddValue;
    if (cap && e.DemagePlusValue >= 1 && v >= 1 && caster != nullptr) {
        // The cap is a share of one of the caster's attributes, EffectField2 when set and the
        // damage attribute otherwise. With 1000 there and a DemagePlusValue of 2000 the cap is
        // 200, so the 320 above becomes 200.
        const AT capField = seData->EffectField2 != AT::NU ? seData->EffectField2 : seData->EffectField;
        v = std::min(v, Scaled(caster->GetAttributeValue(capField), e.DemagePlusValue));
    }
    // A zero result leaves no record, popup or effect behind.
    if (v == 0) return;
    DealAndShow(*this, seData, hurt, v, caster, 4, 7);
}

// Adds or removes layers of one buff. Op encodes two choices: 1 and 3 put it on the caster, 2 and
// 4 on the target; 1 and 2 make the caster the giver, 3 and 4 the target.
void Role::HandleBuffAddition(const SE* seData, const cfg::EffectType104& effectType104, Role* caster,
                              Role* target) {
    const cfg::EffectType104& e = effectType104;
    if (e.Op == 0 || e.Id == 0 || (e.Layer == 0 && e.LayerRate == 0) || e.Op < 1 || e.Op > 4) return;
    Role* holder = e.Op == 1 || e.Op == 3 ? caster : target;
    Role* giver = e.Op <= 2 ? caster : target;
    if (holder == nullptr || e.ForStamp) return;
    std::int64_t n = e.Layer;
    const int have = holder->FindBuffCountWithId(e.Id);
    if (e.LayerRate != 0 && have >= 1) {
        // The rate adds a share of the layers already there, rounded down: a Layer of 1, 3 layers
        // held and a LayerRate of 5000 give 1 + 1 = 2. With no layers held the rate adds nothing.
        n += (FP(have) * FP(e.LayerRate) / FP(10000)).Floor().AsInt64();
    }
    int changed = 0;
    // The signs in the record choose between adding and removing, not the sign of n. When a
    // positive Layer meets a negative rate that brings n to zero or below, the add loop does not
    // run and nothing changes.
    if (e.Layer > 0 || e.LayerRate >= 1) {
        for (std::int64_t i = 0; i < n; ++i) {
            if (Global::BattleLog) Vell::Log::Info("Add Buff Addition: " + std::to_string(e.Id));
            if (holder->AddBuff(e.Id, giver, false, 0) != nullptr) ++changed;
        }
    } else {
        for (std::int64_t i = 0; i < -n; ++i) {
            // Removal stops when the last layer is gone, so asking for more than the role holds
            // takes only what is there.
            if (holder->FindBuffCountWithId(e.Id) < 1) break;
            holder->RemoveOneBuff(e.Id, false);
            ++changed;
        }
    }
    // The attributes are rebuilt once after all layers rather than per layer, and only when a
    // layer really went on or off; AddBuff returning null does not count.
    if (changed > 0) {
        holder->InitAttributes();
        PlaySkillEffectTargetEffect(seData, holder);
        PlaySkillEffectCasterEffect(seData, caster);
    }
}

// Gives a role a buff and then passes it an attribute amount measured on a role of choice. Param1
// names the role that is read and Param2 the one that receives, 1 for caster and 2 for target; any
// other value ends the effect.
void Role::HandleDynamicAttrBuff(const SE* seData, const cfg::EffectType108& effectType108, Role* caster,
                                 Role* target) {
    const cfg::EffectType108& e = effectType108;
    Role* source = e.Param1 == 1 ? caster : (e.Param1 == 2 ? target : nullptr);
    Role* holder = e.Param2 == 1 ? caster : (e.Param2 == 2 ? target : nullptr);
    if (source == nullptr || holder == nullptr) return;
    holder->AddBuff(e.Param4, caster, true, 0);
    // The field read and the field changed may differ: EffectField on the source feeds
    // EffectField2 on the holder. A value of 4000 at a Param3 of 500 passes 200.
    holder->UpdateAttribute(seData->EffectField2,
                            Scaled(source->GetAttributeValue(seData->EffectField), e.Param3), caster, false);
    PlaySkillEffectTargetEffect(seData, target);
    PlaySkillEffectCasterEffect(seData, caster);
}

// Gives a buff depending on the target's share of HP, even when the buff goes to the caster.
void Role::HandleHPRatioBuff(const SE* seData, const cfg::EffectType109& effectType109, Role* caster,
                             Role* target) {
    const cfg::EffectType109& e = effectType109;
    Role* holder = e.Param4 == 1 ? caster : (e.Param4 == 2 ? target : nullptr);
    if (target == nullptr || holder == nullptr) return;
    const float r = HPRatio(target->HP, target->MaxHP);
    const float t = static_cast<float>(e.Param2) / 10000.0f;
    // Mode 1 needs the share at or below the bound, mode 2 at or above. At 250 of 1000 HP the
    // share is 0.25, so a Param2 of 3000 (0.3) gives the buff in mode 1 and not in mode 2. The NaN
    // for 0 of 0 HP passes neither.
    const bool give = (e.Param1 == 1 && r <= t) || (e.Param1 == 2 && r >= t);
    if (give && holder->AddBuff(e.Param3, caster, true, 0) != nullptr)
        PlaySkillEffectTargetEffect(seData, holder);
}

// Casts a skill when the target's MP or HP meets a bound. Modes 1 and 2 compare MP, below and at
// least; modes 3 and 4 compare the HP share the same way.
void Role::HandleMPSkill(const SE* seData, const cfg::EffectType110& effectType110, Role* caster,
                         Role* target) {
    const cfg::EffectType110& e = effectType110;
    // The role that casts follows the record's Holder, while Param4 separately names the role the
    // skill is cast at.
    Role* from = seData->Holder == 1 ? caster : target;
    Role* at = e.Param4 == 1 ? caster : (e.Param4 == 2 ? target : nullptr);
    // The condition reads the effect's target, whoever the skill is cast at.
    if (at == nullptr || target == nullptr || e.Param1 < 1 || e.Param1 > 4) return;
    // The share is brought to ten-thousandths to match Param2: 250 of 1000 HP gives 2500, which is
    // under a bound of 3000 and meets mode 3.
    const float ratio = HPRatio(target->HP, target->MaxHP) * 10000.0f;
    const float bound = static_cast<float>(e.Param2);
    bool holds = false;
    switch (e.Param1) {
        case 1:
            holds = target->MP < e.Param2;
            break;
        case 2:
            holds = target->MP >= e.Param2;
            break;
        case 3:
            holds = ratio < bound;
            break;
        default:
            holds = ratio >= bound;
            break;
    }
    if (holds && from != nullptr) from->CastTriggeredSkill(e.Param3, at, nullptr);
    // These play whether or not the condition held.
    PlaySkillEffectTargetEffect(seData, at);
    PlaySkillEffectCasterEffect(seData, caster);
}

// Casts one of three skills, chosen by how the two roles stand to each other. IsSwitch first
// exchanges them, so the target casts at the caster.
void Role::HandleSkillAddition(const SE* seData, const cfg::EffectType106& effectType106, Role* caster,
                               Role* target) {
    const cfg::EffectType106& e = effectType106;
    if (caster == nullptr || target == nullptr) return;
    Role* from = e.IsSwitch ? target : caster;
    Role* at = e.IsSwitch ? caster : target;
    // Identity is tested before sides, since a role is also on its own side: SkillId1 is for a
    // cast on oneself, SkillId2 for a role of the same side, SkillId3 for the other side. An id of
    // 0 means nothing for that case.
    const int id = from == at ? e.SkillId1 : (from->Side == at->Side ? e.SkillId2 : e.SkillId3);
    if (id == 0) return;
    from->CastTriggeredSkill(id, at, nullptr);
    if (e.IsSwitch) PlaySkillEffectTargetEffect(seData, caster);
    PlaySkillEffectCasterEffect(seData, from);
}

// Tries up to four skills in order, one for each pairing of caster and target as the one who casts
// and the one cast at. Without a target the caster fills both places.
void Role::HandleSkillAddition2(const SE* seData, const cfg::EffectType111& effectType111, Role* caster,
                                Role* target, Element* subsidiary) {
    const cfg::EffectType111& e = effectType111;
    if (caster == nullptr) return;
    Role* tgt = target != nullptr ? target : caster;
    bool cast = false;
    const std::pair<int, std::pair<Role*, Role*>> plan[4] = {{e.Param1, {caster, caster}},
                                                             {e.Param2, {caster, tgt}},
                                                             {e.Param3, {tgt, caster}},
                                                             {e.Param4, {tgt, tgt}}};
    for (const auto& [id, who] : plan) {
        if (id == 0) continue;
        // The readiness is the holder's skill, whoever casts.
        const Skill* s = GetSkillById(id, false);
        // A skill the holder does not have, or one still cooling down, is passed over without
        // stopping the others.
        if (s == nullptr || s->cooldown.CDTime > FP::Zero) continue;
        // The cast stands on the left of the or, so it is attempted even after an earlier one
        // succeeded; swapped round, the first success would suppress the rest.
        cast = who.first->CastTriggeredSkill(id, who.second, subsidiary) || cast;
    }
    if (cast) {
        PlaySkillEffectTargetEffect(seData, target);
        PlaySkillEffectCasterEffect(seData, caster);
    }
}

// Places an extra trap beside the hit. Param1 decides who counts as its caster: with 1 the
// effect's caster aims at the target, with 2 the roles are reversed.
void Role::CreateExtraPitfall(Skill* skill, const SE* seData, const cfg::EffectType115& effectType115,
                              Role* caster, Role* target) {
    const cfg::EffectType115& e = effectType115;
    const cfg::Combat::FFPitfallCfg* rec = Pitfall::Record(Logic, e.Param2);
    if (rec == nullptr || Logic == nullptr) return;
    Role* trapCaster = e.Param1 == 1 ? caster : (e.Param1 == 2 ? target : nullptr);
    Role* trapTarget = e.Param1 == 1 ? target : (e.Param1 == 2 ? caster : nullptr);
    const TSVector pos = Pitfall::CalculatePitfallPos(rec, trapCaster, trapTarget);
    // Create can return null, and then no effect is shown. A trap that was made is handed to the
    // battle by AddTrap below.
    Pitfall* trap = Pitfall::Create(Logic, e.Param2, skill, pos, trapTarget,
                                    skill != nullptr ? skill->ParentCaster : nullptr);
    if (trap != nullptr) {
        Logic->AddTrap(trap);
        PlaySkillEffectTargetEffect(seData, target);
        PlaySkillEffectCasterEffect(seData, caster);
    }
}

// Shifts the cooldown of the hitting skill. A Param3 other than 0 limits the effect to skills of
// that type.
void Role::UpdateSkillCDTime(Skill* skill, const SE* seData, const cfg::EffectType116& effectType116) {
    const cfg::EffectType116& e = effectType116;
    if (skill == nullptr || skill->Cfg == nullptr) return;
    if (e.Param3 != 0 && e.Param3 != skill->Cfg->SkillType) return;
    // Whole seconds, as the milliseconds truncate.
    const std::int64_t ms = e.Param2 + static_cast<std::int64_t>(skill->CD()) * e.Param1 / 10000;
    // A cooldown of 8000 with a Param1 of -2500 and a Param2 of -500 gives -2000 - 500 = -2500 ms,
    // which truncates toward zero to -2 seconds. Changes under one second become 0.
    const auto seconds = static_cast<std::int32_t>(ms / 1000);
    skill->cooldown.UpdateCDTime(FP(seconds), true);
    PlaySkillEffectTargetEffect(seData, this);
}

// Clears traps, buffs and missiles of a chosen group of roles. Param1 picks the group into
// roleList; Param2, Param3 and Param5 each switch on one kind of clearing when they are 1.
void Role::ClearSomethingByYourMind(const SE* /*seData*/, const cfg::EffectType120& effectType120,
                                    Skill* /*skill*/, Role* caster, Role* target) {
    const cfg::EffectType120& e = effectType120;
    roleList.clear();
    switch (e.Param1) {
        case 1:
            if (caster != nullptr) roleList.push_back(caster);
            break;
        case 2:
            if (target != nullptr) roleList.push_back(target);
            break;
        case 3:
            if (target != nullptr && Logic != nullptr) {
                const auto& alive = Logic->AliveRoles(target->Side);
                // The living roles are copied, so the loops below do not walk the battle's own
                // list while stopping things may change it.
                roleList.assign(alive.begin(), alive.end());
            }
            break;
        case 4:
            if (caster != nullptr && Logic != nullptr) {
                const auto& alive = Logic->AliveRoles(caster->Side);
                roleList.assign(alive.begin(), alive.end());
            }
            break;
        default:
            break;
    }
    if (Logic == nullptr) return;
    if (e.Param2 == 1) {
        for (Role* r : roleList) {
            // Walks from the end and checks the index again each time, because OnStop may take
            // entries out of the list, and possibly more than one. Only traps whose record allows
            // it are stopped.
            for (std::size_t i = Logic->CastTraps.size(); i-- > 0;) {
                Pitfall* p = i < Logic->CastTraps.size() ? Logic->CastTraps[i] : nullptr;
                if (p != nullptr && p->CasterRole == r && p->pitfallData != nullptr &&
                    p->pitfallData->AllowBeKilled) {
                    p->OnStop();
                }
            }
        }
    }
    if (e.Param3 == 1) {
        for (Role* r : roleList) {
            for (std::size_t i = r->BuffList.size(); i-- > 0;) {
                Buff* b = i < r->BuffList.size() ? r->BuffList[i] : nullptr;
                // Buffs not marked as removable stay, whatever their giver.
                if (b != nullptr && b->AllowBeKilled()) r->RemoveBuff(b, true, true);
            }
        }
    }
    if (e.Param5 == 1) {
        for (Role* r : roleList) {
            for (std::size_t i = Logic->CastEffects.size(); i-- > 0;) {
                Missile* m = i < Logic->CastEffects.size() ? Logic->CastEffects[i] : nullptr;
                // The permission to be stopped sits on the missile's skill, so a missile without a
                // skill is left alone.
                if (m != nullptr && m->CasterRole == r && m->Skill != nullptr && m->Skill->AllowBeKilled) {
                    m->Stop(true);
                }
            }
        }
    }
}

namespace {

// One effect record applied by `self`: the hit it belongs to and the value
// it may change. Each kind of effect is one member.
struct EffectCall {
    Role& self;
    Skill* skill;
    const SE* seData;
    Role* caster;
    Role* target;
    // Members that only act, such as those for buffs or triggered skills, return this value
    // unchanged, so the chain goes on with the same hit value.
    std::int64_t origValue;
    Battle::Logic* logic;
    // Taken from the record's own OccursNode, so a record reached through a chain carries its own
    // point, not that of the record that led to it.
    SkillEffectPoint point;

    void play(Role* onTarget, Role* onCaster) const {
        self.PlaySkillEffectTargetEffect(seData, onTarget);
        self.PlaySkillEffectCasterEffect(seData, onCaster);
    }

    std::int64_t Effect101(const cfg::EffectType101& e) {
        return self.ApplyHurtReflect(seData, e, caster, target, origValue);
    }
    std::int64_t Effect102(const cfg::EffectType102& e);
    std::int64_t Effect104(const cfg::EffectType104& e) {
        self.HandleBuffAddition(seData, e, caster, target);
        return origValue;
    }
    std::int64_t Effect105(const cfg::EffectType105& e);
    std::int64_t Effect106(const cfg::EffectType106& e) {
        self.HandleSkillAddition(seData, e, caster, target);
        return origValue;
    }
    std::int64_t Effect107(const cfg::EffectType107& e) {
        self.HandleHPModify(seData, e, caster, target);
        return origValue;
    }
    std::int64_t Effect108(const cfg::EffectType108& e) {
        self.HandleDynamicAttrBuff(seData, e, caster, target);
        return origValue;
    }
    std::int64_t Effect109(const cfg::EffectType109& e) {
        self.HandleHPRatioBuff(seData, e, caster, target);
        return origValue;
    }
    std::int64_t Effect110(const cfg::EffectType110& e) {
        self.HandleMPSkill(seData, e, caster, target);
        return origValue;
    }
    std::int64_t Effect111(const cfg::EffectType111& e) {
        // The cast's bullet element is the hitting skill's.
        if (skill == nullptr) return origValue;
        self.HandleSkillAddition2(seData, e, caster, target, skill->BulletSubsidiary);
        return origValue;
    }
    std::int64_t Effect112(const cfg::EffectType112& e);
    std::int64_t Effect113(const cfg::EffectType113& e);
    std::int64_t Effect115(const cfg::EffectType115& e) {
        self.CreateExtraPitfall(skill, seData, e, caster, target);
        return origValue;
    }
    std::int64_t Effect116(const cfg::EffectType116& e) {
        self.UpdateSkillCDTime(skill, seData, e);
        return origValue;
    }
    std::int64_t Effect117(const cfg::EffectType117& e) {
        self.DoSplash(skill, seData, e, caster, target, origValue);
        return origValue;
    }
    std::int64_t Effect119(const cfg::EffectType119& e);
    std::int64_t Effect120(const cfg::EffectType120& e) {
        self.ClearSomethingByYourMind(seData, e, skill, caster, target);
        return origValue;
    }
    std::int64_t Effect121(const cfg::EffectType121& e) {
        // Whether the reflection reaches the air is the hitting skill's.
        if (skill == nullptr || skill->Cfg == nullptr) return origValue;
        return self.ApplyHurtReflect2(seData, e, caster, target, origValue, skill->Cfg->AttackInAir);
    }
};

// Changes the hit value by an attribute of caster and target. A missing role counts as 0, and
// HurtAddition reports through plays whether the effects are to be shown.
std::int64_t EffectCall::Effect102(const cfg::EffectType102& e) {
    if (seData->EffectField == AT::NU) return origValue;
    const std::int64_t a = caster != nullptr ? caster->GetAttributeValue(seData->EffectField) : 0;
    const std::int64_t b = target != nullptr ? target->GetAttributeValue(seData->EffectField) : 0;
    bool plays = false;
    const std::int64_t v = SkillEffectValues::HurtAddition(e.Side, e.MaxRate, e.Rate, a, b, origValue, plays);
    if (plays) play(target, caster);
    return v;
}

std::int64_t EffectCall::Effect105(const cfg::EffectType105& e) {
    // The correction applies at the two additive points only; a record set to another point
    // returns the value as it came and shows nothing.
    if (point != SkillEffectPoint::ADDITIVE_HURT && point != SkillEffectPoint::ADDITIVE_HEAL)
        return origValue;
    // Odd Param1 values read the caster's HP and even ones the target's: 3 takes the caster, 4 the
    // target. A missing subject is passed on as 0 of 0 HP.
    const Role* subject = e.Param1 % 2 == 1 ? caster : target;
    const std::int64_t v = SkillEffectValues::CorrectCalculate(
        e.Param1, e.Param2, e.Param3, subject != nullptr ? subject->HP : 0,
        subject != nullptr ? subject->MaxHP : 0, target != nullptr ? target->MaxHP : 0,
        target != nullptr ? target->GetAttributeValue(seData->EffectField) : 0, origValue);
    play(target, caster);
    return v;
}

std::int64_t EffectCall::Effect112(const cfg::EffectType112& e) {
    // The correction rests on the target's HP, so without a target the value stands and nothing is
    // played.
    if (target == nullptr) return origValue;
    const std::int64_t v =
        SkillEffectValues::HurtCorrection(e.Param1, e.Param2, target->HP, target->MaxHP, origValue);
    play(target, caster);
    return v;
}

std::int64_t EffectCall::Effect113(const cfg::EffectType113& e) {
    // A missing target is passed on as a maximum HP of 0 rather than ending the effect.
    const std::int64_t v = SkillEffectValues::DamageStability(
        e.Param1, e.Param2, target != nullptr ? target->MaxHP : 0, origValue);
    play(target, caster);
    return v;
}

std::int64_t EffectCall::Effect119(const cfg::EffectType119& e) {
    // The changed attribute is stored on the skill, so without a skill there is nowhere to put it.
    // The hit value itself is returned unchanged.
    if (seData->EffectField == AT::NU || skill == nullptr) return origValue;
    // The per-hit overlays: the change lasts for the hit it is made in.
    if (e.Param1 == 1) {
        if (caster != nullptr) {
            skill->casterSkillAddAttr.SetValue(
                seData->EffectField, SkillEffectValues::ScaledAttr(
                                         caster->GetAttributeValue(seData->EffectField), e.Param2, e.Param3));
        }
    } else if (target != nullptr) {
        // Only a Param1 of 1 selects the caster; every other value lands here, on the target.
        skill->targetSkillAddAttr.SetValue(
            seData->EffectField, SkillEffectValues::ScaledAttr(target->GetAttributeValue(seData->EffectField),
                                                               e.Param2, e.Param3));
    }
    return origValue;
}

// Maps each effect record type to its member and its code. A type without an entry leaves the hit
// value alone and ends its chain, so a new effect needs a member in EffectCall and a line here.
constexpr KindTable kEffectKinds{std::array{
    Kind<&EffectCall::Effect101>(101),
    Kind<&EffectCall::Effect102>(102),
    Kind<&EffectCall::Effect104>(104),
    Kind<&EffectCall::Effect105>(105),
    Kind<&EffectCall::Effect106>(106),
    Kind<&EffectCall::Effect107>(107),
    Kind<&EffectCall::Effect108>(108),
    Kind<&EffectCall::Effect109>(109),
    Kind<&EffectCall::Effect110>(110),
    Kind<&EffectCall::Effect111>(111),
    Kind<&EffectCall::Effect112>(112),
    Kind<&EffectCall::Effect113>(113),
    Kind<&EffectCall::Effect115>(115),
    Kind<&EffectCall::Effect116>(116),
    Kind<&EffectCall::Effect117>(117),
    Kind<&EffectCall::Effect119>(119),
    Kind<&EffectCall::Effect120>(120),
    Kind<&EffectCall::Effect121>(121),
}};

}  // namespace

void Role::ReserveEffectScratch(Battle::Logic& logic) {
    logic.ReserveRoleListLeases();
}

// Runs this role's own records with the role as caster. Records with Holder 2 belong to the
// target's pass and are skipped.
std::int64_t Role::ApplyCasterAdditiveEffect(Skill* skill, SkillEffectPoint effectType, Role* target,
                                             std::int64_t orig) {
    std::int64_t result = orig;
    // The count is fixed before the loop, so entries an effect appends wait for the next pass,
    // while the second test in the loop covers a list that has become shorter.
    const std::size_t n = SkillEffectList.size();
    for (std::size_t i = 0; i < n && i < SkillEffectList.size(); ++i) {
        const SE* rec = SkillEffectList[i].cfg;
        if (rec == nullptr || rec->OccursNode != static_cast<int>(effectType) || rec->Holder == 2) continue;
        result = ApplyAdditiveEffect(skill, rec, this, target, orig);
    }
    return result;
}

// The mirror of the caster's pass: this role is the target and Holder 1 is skipped. A record whose
// Holder is neither 1 nor 2 is accepted by both passes.
std::int64_t Role::ApplyTargetAdditiveEffect(Skill* skill, SkillEffectPoint effectType, Role* caster,
                                             std::int64_t orig) {
    std::int64_t result = orig;
    const std::size_t n = SkillEffectList.size();
    for (std::size_t i = 0; i < n && i < SkillEffectList.size(); ++i) {
        const SE* rec = SkillEffectList[i].cfg;
        if (rec == nullptr || rec->OccursNode != static_cast<int>(effectType) || rec->Holder == 1) continue;
        result = ApplyAdditiveEffect(skill, rec, caster, this, orig);
    }
    return result;
}

// Applies one record if its WorkType fits the attack, then the records it leads to, each starting
// from the value the one before it returned. WorkType is checked for the first record only.
std::int64_t Role::ApplyAdditiveEffect(Skill* skill, const SE* seData, Role* caster, Role* target,
                                       std::int64_t orig) {
    if (seData == nullptr) return orig;
    const bool normal = skill != nullptr && skill->IsNormalAttack();
    switch (seData->WorkType) {
        case 0:
            break;
        case 1:
            if (!normal) return orig;
            break;
        case 2:
            // A missing skill counts as not normal, so it passes WorkType 2 and fails WorkType 1.
            if (normal) return orig;
            break;
        case 3:
            if (!IsOperationAttack(skill)) return orig;
            break;
        default:
            return orig;
    }
    bool applied = false;
    std::int64_t value = finalDoSkillEffect(skill, seData, caster, target, orig, applied);
    const cfg::Combat::FFSkillEffect* table = EffectTable(Logic);
    const SE* cur = seData;
    // A chain that comes back to a record it has applied would run for ever:
    // it ends there, each record applied once. The records seen are kept as a
    // stack (a record's effect may start another chain), one per battle.
    std::vector<std::int32_t> outsideBattle;
    std::vector<std::int32_t>& seen = Logic != nullptr ? Logic->Context().effectChainSeen : outsideBattle;
    // Entries below base belong to chains still running further out. The search starts at base, so
    // an inner chain may use a record that an outer one has already applied.
    const std::size_t base = seen.size();
    seen.push_back(seData->ID);
    // A record that fails its chance or condition leaves applied false and ends the chain. One
    // that names itself as its follower ends it quietly, without the warning below.
    while (applied && cur->FollowSkillEffect >= 1 && cur->FollowSkillEffect != cur->ID && table != nullptr) {
        const std::int32_t id = cur->FollowSkillEffect;
        // Record 7 leading to 8 and 8 back to 7: both are applied once, then 7 is found among the
        // seen ones and the loop stops with the value from 8.
        if (std::find(seen.begin() + static_cast<std::ptrdiff_t>(base), seen.end(), id) != seen.end()) {
            Vell::Log::Warning("Skill effect chain: " + std::to_string(id) + " repeats after " +
                               std::to_string(cur->ID) + ", the chain ends");
            break;
        }
        const SE* next = table->GetOrDefault(id);
        if (next == nullptr) break;
        seen.push_back(id);
        value = finalDoSkillEffect(skill, next, caster, target, value, applied);
        cur = next;
    }
    // Cuts the stack back to this chain's start, leaving the outer chains' entries in place. Each
    // way out of the loop must pass here.
    seen.resize(base);
    return value;
}

// Rolls the record's chance. When ControlEffects names a buff effect that is active on the chosen
// role, Probability2 replaces Probability.
bool Role::SkillEffectRandomHit(const Skill* skill, const SE* seData) const {
    int p = seData->Probability;
    if (skill != nullptr && seData->ControlEffects >= 1) {
        const Element* subject = nullptr;
        // A ControlHolder below 1 looks at the skill's caster, anything else at its target. A
        // target that is not a role is left out, and the plain chance then stands.
        if (seData->ControlHolder < 1) {
            subject = skill->Caster;
        } else if (skill->TargetElem != nullptr && skill->TargetElem->ElemType == cfg::ElementType::Role) {
            subject = skill->TargetElem;
        }
        const auto* role = static_cast<const Role*>(subject);
        if (role != nullptr && role->buffEffectData.Get(seData->ControlEffects) >= 1)
            p = seData->Probability2;
    }
    return SkillEffectValues::RandomHit(Logic->Random(), p);
}

// Finds the role the condition is asked of, then the member that checks it. Without a role, or
// with an unknown condition type, the effect does not happen.
bool Role::MatchTriggerDecision(const SE* seData, Role* caster, Role* target) const {
    const cfg::DecisionType* d = seData->DecisionType.get();
    Role* subject = nullptr;
    switch (seData->DecisionTarget) {
        case cfg::DecisionTarget::Caster:
            subject = caster;
            break;
        case cfg::DecisionTarget::Target:
            subject = target;
            break;
        case cfg::DecisionTarget::CasterMasterRole:
            // A role without a master answers for itself.
            subject = caster != nullptr && caster->MasterRole != nullptr ? caster->MasterRole : caster;
            break;
        case cfg::DecisionTarget::TargetMasterRole:
            subject = target != nullptr && target->MasterRole != nullptr ? target->MasterRole : target;
            break;
        default:
            break;
    }
    if (subject == nullptr) return false;
    const auto* kind = kDecisionKinds.Find(d);
    if (kind == nullptr) return false;
    // Counted before the check, so a condition that turns out false is still marked as exercised.
    Cover(Logic, RuleKind::Decision, kind->code);
    DecisionCall call{*subject, caster, target};
    return kind->handler(call, *d);
}

// Applies a single record: first the chance, then the condition, then the handler. If one of these
// steps fails, the value comes back as it was and applied is false.
std::int64_t Role::finalDoSkillEffect(Skill* skill, const SE* seData, Role* caster, Role* target,
                                      std::int64_t origValue, bool& applied) {
    applied = false;
    // The roll comes before the condition, so it is made even for a record whose condition will
    // fail; exchanging the two would change how often RandomHit runs.
    if (seData == nullptr || !SkillEffectRandomHit(skill, seData)) return origValue;
    const cfg::DecisionType* d = seData->DecisionType.get();
    if (RecordIs<cfg::DecisionTypeNone>(d)) {
        Cover(Logic, RuleKind::Decision, 0);
    } else if (!MatchTriggerDecision(seData, caster, target)) {
        return origValue;
    }
    const auto* kind = kEffectKinds.Find(seData->EffectType.get());
    if (kind == nullptr) return origValue;
    // Means that the record passed its checks and has a handler, not that the handler changed
    // anything. A handler that returns early still lets the chain continue.
    applied = true;
    Cover(Logic, RuleKind::SkillEffect, kind->code);
    EffectCall call{*this,  skill,     seData, caster,
                    target, origValue, Logic,  static_cast<SkillEffectPoint>(seData->OccursNode)};
    return kind->handler(call, *seData->EffectType);
}

// Writes one scaled attribute into the role's additive set, which is taken from the pool the first
// time it is needed.
void Role::InitSkillAdditiveAttrs(const SE* seData) {
    if (seData == nullptr || seData->EffectField == AT::NU || Attributes == nullptr) return;
    if (skillAdditiveAttrs == nullptr) skillAdditiveAttrs = SpawnFromPool<AttributeDataBase>(Logic->Pools());
    if (skillAdditiveAttrs == nullptr) return;
    // The base is read from Attributes, not from the additive set, so a second record for the same
    // field does not build on the first.
    skillAdditiveAttrs->SetValue(seData->EffectField,
                                 SkillEffectValues::ScaledAttr(Attributes->GetValue(seData->EffectField),
                                                               seData->Param1, seData->Param2));
}

namespace {

// Raises a play event on one role under an asset name that ends in the holder's weapon skin
// suffix, so the look follows the effect's holder while the facing is that of the role it plays
// on.
void PlayOn(Role* on, const Role& holder, const std::string& name, const std::string& dummy) {
    if (name.empty() || on->Logic == nullptr) return;
    IBattleScene* scene = on->Logic->BattleInstance;
    if (scene == nullptr) return;
    scene->RaisePlayEffectEvent(on, name + holder.weapSkinSuffix, dummy, Vell::Vector3{},
                                BattleMapManager::LogicToWorldDir(on->FaceDirection()), FP::Half, 0, false);
}

// A record without an artifact model moves none; otherwise each of the role's artifacts is given
// the same model and time.
void FlyArtifacts(const Role& on, const SE& seData) {
    if (seData.ArtifactModel.empty()) return;
    for (BattleArtifact* a : on.artis) {
        if (a != nullptr) a->PlayFlyPerform(seData.ArtifactModel, seData.ArtifactTime);
    }
}

}  // namespace

// Here this role is the effect's holder and target is where it shows. Null arguments are ignored,
// so handlers can pass an optional role without checking it first.
void Role::PlaySkillEffectTargetEffect(const SE* seData, Role* target) {
    if (seData == nullptr || target == nullptr) return;
    // Only the player's hero flies its artifacts when struck at.
    if (target->IsGamePlayer) FlyArtifacts(*target, *seData);
    PlayOn(target, *this, seData->Effect, seData->EffectDummy);
}

void Role::PlaySkillEffectCasterEffect(const SE* seData, Role* caster) {
    if (seData == nullptr || caster == nullptr) return;
    // Unlike the target's side, the artifacts fly for whichever role is the caster, not just the
    // player's hero.
    FlyArtifacts(*caster, *seData);
    PlayOn(caster, *this, seData->CastEffect, seData->CastEffectDummy);
}

}  // namespace App::Runtime::Battle
