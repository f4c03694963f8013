#include <algorithm>
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Runtime/Battle/Logic/Buff/Buff.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Missile/Missile.h"
#include "App/Runtime/Battle/Logic/Missile/Pitfall.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Role/RoleAttr.h"
#include "App/Runtime/Battle/Logic/Scene/BattleInstance.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Skill/SkillEffectValues.h"
#include "App/Runtime/Battle/Logic/Stats/BattleDataCounter.h"
#include "App/Runtime/Battle/Logic/Utils/BattleLog.h"
#include "App/Runtime/Battle/Logic/Utils/MathUtil.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

using SE = cfg::Combat::FFSkillEffectCfg;
using AT = cfg::Role::AttrType;

namespace {

const cfg::Combat::FFSkillEffect* EffectTable(const Battle::Logic* logic) {
    if (logic != nullptr && logic->skillEffectTable != nullptr) return logic->skillEffectTable;
    const auto* tables = ::Oru::App::Config::ConfigManager::Tables();
    return tables != nullptr ? tables->FFSkillEffect() : nullptr;
}

void Cover(Battle::Logic* logic, RuleKind kind, int id) {
    if (logic != nullptr) logic->Coverage.Hit(kind, id);
}

std::int64_t Scaled(std::int64_t v, std::int64_t bp) {
    const Vell::Int128 r = static_cast<Vell::Int128>(v) * bp / 10000;
    return r > INT64_MAX ? INT64_MAX : (r < INT64_MIN ? INT64_MIN : static_cast<std::int64_t>(r));
}

bool IsOperationAttack(const Skill* skill) {
    const int p = skill != nullptr && skill->Cfg != nullptr ? skill->Cfg->TriggerParam : 0;
    return skill != nullptr && skill->Cfg != nullptr && (p == -1 || p == -2 || p == -3);
}

void TenFight(Battle::Logic* logic, Role* hurt, Role* actor, int skillId, int kind, std::int64_t amount) {
    if (logic == nullptr || hurt == nullptr || logic->MainGamePlayer() != hurt) return;
    logic->SetTenFightData(actor != nullptr ? actor->ID : 0, skillId, kind, -amount, hurt->HP - amount);
}

// The hurt of the acting effect types: no skill, the plain popup flags.
void Hurt(Role* hurt, std::int64_t amount, Role* caster) {
    if (hurt != nullptr) hurt->UpdateHP(-amount, caster, nullptr, false, true, true, false, false);
}

// The frame record of one acting effect's damage, kept under the effect's
// kind code while the caster's damage is collected; handed back when the
// effect is done, and kept by the frame only when it holds entries.
class FrameHurts {
public:
    FrameHurts(Role* caster, int kind) {
        if (!Skill::needSkillCol(caster)) return;
        logic_ = caster->Logic;
        process_ = LocalFrameManager::Instance().openSkillProcess(kind, logic_->LogicFrameCount);
    }
    FrameHurts(const FrameHurts&) = delete;
    FrameHurts& operator=(const FrameHurts&) = delete;
    ~FrameHurts() {
        if (process_ != nullptr) logic_->KeepSkillProcess(process_);
    }

    void Add(const Role& hurt, std::int64_t amount) {
        if (process_ == nullptr) return;
        LocalFrameManager::Instance().addFrameDamage(process_, hurt.TeamIdx, amount, hurt.HeroInfo.heroTid,
                                                     logic_->LogicFrameCount);
    }

private:
    Battle::Logic* logic_ = nullptr;
    SkillProcess* process_ = nullptr;
};

}  // namespace

std::int64_t Role::ApplyCasterAdditiveEffect(Skill* skill, SkillEffectPoint effectType, Role* target,
                                             std::int64_t orig) {
    std::int64_t result = orig;
    const std::size_t n = SkillEffectList.size();
    for (std::size_t i = 0; i < n && i < SkillEffectList.size(); ++i) {
        const SE* rec = SkillEffectList[i].cfg;
        if (rec == nullptr || rec->OccursNode != static_cast<int>(effectType) || rec->Holder == 2) continue;
        result = ApplyAdditiveEffect(skill, rec, this, target, orig);
    }
    return result;
}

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
    // Chains that loop back through earlier records end at the bound.
    for (int step = 0; applied && step < SkillEffectValues::kMaxFollowChain; ++step) {
        if (cur->FollowSkillEffect < 1 || cur->FollowSkillEffect == cur->ID || table == nullptr) break;
        const SE* next = table->GetOrDefault(cur->FollowSkillEffect);
        if (next == nullptr) break;
        value = finalDoSkillEffect(skill, next, caster, target, value, applied);
        cur = next;
    }
    return value;
}

bool Role::SkillEffectRandomHit(const Skill* skill, const SE* seData) const {
    int p = seData->Probability;
    if (skill != nullptr && seData->ControlEffects >= 1) {
        const Element* subject = nullptr;
        if (seData->ControlHolder < 1) {
            subject = skill->Caster;
        } else if (skill->TargetElem != nullptr && skill->TargetElem->ElemType == cfg::ElementType::Role) {
            subject = skill->TargetElem;
        }
        const auto* role = static_cast<const Role*>(subject);
        if (role != nullptr && role->buffEffectData.Get(seData->ControlEffects) >= 1)
            p = seData->Probability2;
    }
    return SkillEffectValues::RandomHit(p);
}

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
            subject = caster != nullptr && caster->MasterRole != nullptr ? caster->MasterRole : caster;
            break;
        case cfg::DecisionTarget::TargetMasterRole:
            subject = target != nullptr && target->MasterRole != nullptr ? target->MasterRole : target;
            break;
        default:
            break;
    }
    if (subject == nullptr) return false;
    if (const auto* bl = dynamic_cast<const cfg::DecisionTypeBuffLayer*>(d)) {
        Cover(Logic, RuleKind::Decision, 1);
        return subject->FindBuffCountWithId(bl->CheckBuffId) >= bl->CheckBuffLayer;
    }
    if (const auto* hr = dynamic_cast<const cfg::DecisionTypeHPRate*>(d)) {
        Cover(Logic, RuleKind::Decision, 2);
        return SkillEffectValues::HPRateHolds(subject->HP, subject->MaxHP, hr->LowerRate, hr->UpperRate);
    }
    if (const auto* camp = dynamic_cast<const cfg::DecisionTypeCamp*>(d)) {
        Cover(Logic, RuleKind::Decision, 3);
        if (caster == nullptr || target == nullptr) return false;
        return SkillEffectValues::CampHolds(camp->CampID, caster->Side == target->Side, caster == target);
    }
    return false;
}

std::int64_t Role::finalDoSkillEffect(Skill* skill, const SE* seData, Role* caster, Role* target,
                                      std::int64_t origValue, bool& applied) {
    applied = false;
    if (seData == nullptr || !SkillEffectRandomHit(skill, seData)) return origValue;
    const cfg::DecisionType* d = seData->DecisionType.get();
    if (dynamic_cast<const cfg::DecisionTypeNone*>(d) != nullptr) {
        Cover(Logic, RuleKind::Decision, 0);
    } else if (!MatchTriggerDecision(seData, caster, target)) {
        return origValue;
    }
    const cfg::EffectType* t = seData->EffectType.get();
    const auto point = static_cast<SkillEffectPoint>(seData->OccursNode);
    applied = true;
    Battle::Logic* logic = Logic;
    auto play = [&](Role* onTarget, Role* onCaster) {
        PlaySkillEffectTargetEffect(seData, onTarget);
        PlaySkillEffectCasterEffect(seData, onCaster);
    };
    if (const auto* e101 = dynamic_cast<const cfg::EffectType101*>(t)) {
        Cover(logic, RuleKind::SkillEffect, 101);
        const std::int64_t dmg = Scaled(origValue, e101->PlusValue) + e101->AddValue;
        if (e101->BuffId != 0) {
            if (caster == nullptr || logic == nullptr) return origValue;
            cfg::SideType side{};
            if (e101->Side == 1) {
                side = caster->Side;
            } else if (e101->Side == 2) {
                side = caster->AntiSide();
            } else {
                return origValue;
            }
            const std::vector<Role*> holders = logic->FindRolesWithBuff(side, e101->BuffId);
            if (holders.empty()) return origValue;
            FrameHurts frame(caster, 3);
            for (Role* r : holders) {
                TenFight(logic, r, caster, e101->BuffId, 2, dmg);
                Hurt(r, dmg, caster);
                frame.Add(*r, dmg);
                PlaySkillEffectTargetEffect(seData, r);
            }
            PlaySkillEffectCasterEffect(seData, caster);
        } else {
            Role* r = e101->Side == 1 ? caster : (e101->Side == 2 ? target : nullptr);
            if (r == nullptr || r->IsHiden()) return origValue;
            FrameHurts frame(caster, 3);
            TenFight(logic, r, caster, 0, 6, dmg);
            frame.Add(*r, dmg);
            Hurt(r, dmg, caster);
            play(r, caster);
        }
        return origValue;
    }
    if (const auto* e102 = dynamic_cast<const cfg::EffectType102*>(t)) {
        Cover(logic, RuleKind::SkillEffect, 102);
        if (seData->EffectField == AT::NU) return origValue;
        const std::int64_t a = caster != nullptr ? caster->GetAttributeValue(seData->EffectField) : 0;
        const std::int64_t b = target != nullptr ? target->GetAttributeValue(seData->EffectField) : 0;
        bool plays = false;
        const std::int64_t v =
            SkillEffectValues::HurtAddition(e102->Side, e102->MaxRate, e102->Rate, a, b, origValue, plays);
        if (plays) play(target, caster);
        return v;
    }
    if (const auto* e104 = dynamic_cast<const cfg::EffectType104*>(t)) {
        Cover(logic, RuleKind::SkillEffect, 104);
        if (e104->Op == 0 || e104->Id == 0 || (e104->Layer == 0 && e104->LayerRate == 0) || e104->Op < 1 ||
            e104->Op > 4) {
            return origValue;
        }
        Role* holder = e104->Op == 1 || e104->Op == 3 ? caster : target;
        Role* giver = e104->Op <= 2 ? caster : target;
        if (holder == nullptr || e104->ForStamp) return origValue;
        std::int64_t n = e104->Layer;
        const int have = holder->FindBuffCountWithId(e104->Id);
        if (e104->LayerRate != 0 && have >= 1) {
            n += (FP(have) * FP(e104->LayerRate) / FP(10000)).Floor().AsInt64();
        }
        int changed = 0;
        // Design data can name any count; one record adds or removes at most a buff list's worth.
        constexpr std::int64_t kMaxLayers = 256;
        if (e104->Layer > 0 || e104->LayerRate >= 1) {
            for (std::int64_t i = 0; i < n && i < kMaxLayers; ++i) {
                if (Global::BattleLog) Vell::Log::Info("Add Buff Addition: " + std::to_string(e104->Id));
                if (holder->AddBuff(e104->Id, giver, false, 0) != nullptr) ++changed;
            }
        } else {
            for (std::int64_t i = 0; i < -n && i < kMaxLayers; ++i) {
                if (holder->FindBuffCountWithId(e104->Id) < 1) break;
                holder->RemoveOneBuff(e104->Id, false);
                ++changed;
            }
        }
        if (changed > 0) {
            holder->InitAttributes();
            play(holder, caster);
        }
        return origValue;
    }
    if (const auto* e105 = dynamic_cast<const cfg::EffectType105*>(t)) {
        Cover(logic, RuleKind::SkillEffect, 105);
        if (point != SkillEffectPoint::ADDITIVE_HURT && point != SkillEffectPoint::ADDITIVE_HEAL)
            return origValue;
        const Role* subject = e105->Param1 % 2 == 1 ? caster : target;
        const std::int64_t v = SkillEffectValues::CorrectCalculate(
            e105->Param1, e105->Param2, e105->Param3, subject != nullptr ? subject->HP : 0,
            subject != nullptr ? subject->MaxHP : 0, target != nullptr ? target->MaxHP : 0,
            target != nullptr ? target->GetAttributeValue(seData->EffectField) : 0, origValue);
        play(target, caster);
        return v;
    }
    if (const auto* e106 = dynamic_cast<const cfg::EffectType106*>(t)) {
        Cover(logic, RuleKind::SkillEffect, 106);
        if (caster == nullptr || target == nullptr) return origValue;
        Role* from = e106->IsSwitch ? target : caster;
        Role* at = e106->IsSwitch ? caster : target;
        const int id =
            from == at ? e106->SkillId1 : (from->Side == at->Side ? e106->SkillId2 : e106->SkillId3);
        if (id == 0) return origValue;
        from->CastTriggeredSkill(id, at, nullptr);
        if (e106->IsSwitch) PlaySkillEffectTargetEffect(seData, caster);
        PlaySkillEffectCasterEffect(seData, from);
        return origValue;
    }
    if (const auto* e107 = dynamic_cast<const cfg::EffectType107*>(t)) {
        Cover(logic, RuleKind::SkillEffect, 107);
        Role* source = nullptr;
        Role* hurt = nullptr;
        bool cap = true;
        if (e107->ChangeTo == 1) {
            if (e107->ChangeFrom != 1) return origValue;
            source = hurt = caster;
            cap = false;
        } else if (e107->ChangeTo == 2) {
            source = e107->ChangeFrom == 1 ? caster : target;
            hurt = target;
        } else {
            return origValue;
        }
        if (source == nullptr || hurt == nullptr) return origValue;
        std::int64_t v =
            Scaled(source->GetAttributeValue(seData->EffectField), e107->PlusValue) + e107->AddValue;
        if (cap && e107->DemagePlusValue >= 1 && v >= 1 && caster != nullptr) {
            const AT capField = seData->EffectField2 != AT::NU ? seData->EffectField2 : seData->EffectField;
            v = std::min(v, Scaled(caster->GetAttributeValue(capField), e107->DemagePlusValue));
        }
        if (v == 0) return origValue;
        FrameHurts frame(caster, 4);
        TenFight(logic, hurt, caster, 0, 7, v);
        frame.Add(*hurt, v);
        Hurt(hurt, v, caster);
        play(hurt, caster);
        return origValue;
    }
    if (const auto* e108 = dynamic_cast<const cfg::EffectType108*>(t)) {
        Cover(logic, RuleKind::SkillEffect, 108);
        Role* source = e108->Param1 == 1 ? caster : (e108->Param1 == 2 ? target : nullptr);
        Role* holder = e108->Param2 == 1 ? caster : (e108->Param2 == 2 ? target : nullptr);
        if (source == nullptr || holder == nullptr) return origValue;
        holder->AddBuff(e108->Param4, caster, true, 0);
        holder->UpdateAttribute(seData->EffectField2,
                                Scaled(source->GetAttributeValue(seData->EffectField), e108->Param3), caster,
                                false);
        play(target, caster);
        return origValue;
    }
    if (const auto* e109 = dynamic_cast<const cfg::EffectType109*>(t)) {
        Cover(logic, RuleKind::SkillEffect, 109);
        Role* holder = e109->Param4 == 1 ? caster : (e109->Param4 == 2 ? target : nullptr);
        if (target == nullptr || holder == nullptr) return origValue;
        // r <= t and r >= t compared exactly: HP x 10000 against max x Param2.
        const Vell::Int128 lhs = static_cast<Vell::Int128>(target->HP) * 10000;
        const Vell::Int128 rhs = static_cast<Vell::Int128>(target->MaxHP) * e109->Param2;
        const bool give = (e109->Param1 == 1 && lhs <= rhs) || (e109->Param1 == 2 && lhs >= rhs);
        if (give && holder->AddBuff(e109->Param3, caster, true, 0) != nullptr)
            PlaySkillEffectTargetEffect(seData, holder);
        return origValue;
    }
    if (const auto* e110 = dynamic_cast<const cfg::EffectType110*>(t)) {
        Cover(logic, RuleKind::SkillEffect, 110);
        Role* from = seData->Holder == 1 ? caster : target;
        Role* at = e110->Param4 == 1 ? caster : (e110->Param4 == 2 ? target : nullptr);
        if (at == nullptr || e110->Param1 < 1 || e110->Param1 > 4) return origValue;
        const Vell::Int128 ratio = static_cast<Vell::Int128>(at->HP) * 10000;
        const Vell::Int128 bound = static_cast<Vell::Int128>(at->MaxHP) * e110->Param2;
        bool holds = false;
        switch (e110->Param1) {
            case 1:
                holds = at->MP < e110->Param2;
                break;
            case 2:
                holds = at->MP >= e110->Param2;
                break;
            case 3:
                holds = ratio < bound;
                break;
            default:
                holds = ratio >= bound;
                break;
        }
        if (holds && from != nullptr) from->CastTriggeredSkill(e110->Param3, at, nullptr);
        play(at, caster);
        return origValue;
    }
    if (const auto* e111 = dynamic_cast<const cfg::EffectType111*>(t)) {
        Cover(logic, RuleKind::SkillEffect, 111);
        if (skill == nullptr || caster == nullptr) return origValue;
        Role* tgt = target != nullptr ? target : caster;
        bool cast = false;
        const std::pair<int, std::pair<Role*, Role*>> plan[4] = {{e111->Param1, {caster, caster}},
                                                                 {e111->Param2, {caster, tgt}},
                                                                 {e111->Param3, {tgt, caster}},
                                                                 {e111->Param4, {tgt, tgt}}};
        for (const auto& [id, who] : plan) {
            if (id == 0) continue;
            // The readiness is the holder's skill, whoever casts.
            const Skill* s = GetSkillById(id, false);
            if (s == nullptr || s->cooldown.CDTime > FP::Zero) continue;
            cast = who.first->CastTriggeredSkill(id, who.second, skill->BulletSubsidiary) || cast;
        }
        if (cast) play(target, caster);
        return origValue;
    }
    if (const auto* e112 = dynamic_cast<const cfg::EffectType112*>(t)) {
        Cover(logic, RuleKind::SkillEffect, 112);
        if (target == nullptr) return origValue;
        const std::int64_t v = SkillEffectValues::HurtCorrection(e112->Param1, e112->Param2, target->HP,
                                                                 target->MaxHP, origValue);
        play(target, caster);
        return v;
    }
    if (const auto* e113 = dynamic_cast<const cfg::EffectType113*>(t)) {
        Cover(logic, RuleKind::SkillEffect, 113);
        const std::int64_t v = SkillEffectValues::DamageStability(
            e113->Param1, e113->Param2, target != nullptr ? target->MaxHP : 0, origValue);
        play(target, caster);
        return v;
    }
    if (const auto* e115 = dynamic_cast<const cfg::EffectType115*>(t)) {
        Cover(logic, RuleKind::SkillEffect, 115);
        const cfg::Combat::FFPitfallCfg* rec = Pitfall::Record(logic, e115->Param2);
        if (rec == nullptr || logic == nullptr) return origValue;
        Role* trapCaster = e115->Param1 == 1 ? caster : (e115->Param1 == 2 ? target : nullptr);
        Role* trapTarget = e115->Param1 == 1 ? target : (e115->Param1 == 2 ? caster : nullptr);
        const TSVector pos = Pitfall::CalculatePitfallPos(rec, trapCaster, trapTarget);
        Pitfall* trap = Pitfall::Create(logic, e115->Param2, skill, pos, trapTarget,
                                        skill != nullptr ? skill->ParentCaster : nullptr);
        if (trap != nullptr) {
            logic->AddTrap(trap);
            play(target, caster);
        }
        return origValue;
    }
    if (const auto* e116 = dynamic_cast<const cfg::EffectType116*>(t)) {
        Cover(logic, RuleKind::SkillEffect, 116);
        if (skill == nullptr || skill->Cfg == nullptr) return origValue;
        if (e116->Param3 != 0 && e116->Param3 != skill->Cfg->SkillType) return origValue;
        // Whole seconds, as the milliseconds truncate.
        const std::int64_t ms = e116->Param2 + static_cast<std::int64_t>(skill->CD()) * e116->Param1 / 10000;
        const auto seconds = static_cast<std::int32_t>(ms / 1000);
        skill->cooldown.UpdateCDTime(FP(seconds), true);
        PlaySkillEffectTargetEffect(seData, this);
        return origValue;
    }
    if (const auto* e117 = dynamic_cast<const cfg::EffectType117*>(t)) {
        Cover(logic, RuleKind::SkillEffect, 117);
        if (target == nullptr || logic == nullptr || skill == nullptr) return origValue;
        if (static_cast<Vell::Int128>(origValue) * e117->Param5 < 10000) return origValue;
        const std::int64_t splash = Scaled(origValue, e117->Param5);
        hitRoleList.clear();
        std::vector<Role*>& cands = logic->GetSurvivorNewRoles(skill->AffectedSide(), roleList);
        std::vector<FP>& dists = splashDists;
        dists.clear();
        for (std::size_t i = cands.size(); i-- > 0;) {
            Role* c = cands[i];
            if (c == nullptr || c == target || c->IsHiden()) continue;
            const TSVector d = c->CurrPosition - target->CurrPosition;
            const TSVector f{d.x, d.y, FP::Zero};
            TSVector near{};
            if (MathUtil::IsGreater(f, FP(c->Radius))) near = f - f.normalized() * FP(c->Radius);
            const TSVector test{near.x, near.y, d.z};
            const FP param[3] = {FP(e117->Param2), FP(e117->Param3),
                                 FP(target->RoleData != nullptr ? target->RoleData->RoleHeight : 0)};
            if (!MathUtil::HitTest(test, FaceDirection, static_cast<cfg::EShape>(e117->Param1), param,
                                   EPivotType::Edge)) {
                continue;
            }
            const FP dist = MathUtil::TSMagnitude(d, MathUtil::MagnThreshold);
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
            hitRoleList.insert(hitRoleList.begin() + static_cast<std::ptrdiff_t>(at), c);
            dists.insert(dists.begin() + static_cast<std::ptrdiff_t>(at), dist);
        }
        if (hitRoleList.empty()) return origValue;
        const std::size_t count =
            std::min<std::size_t>(hitRoleList.size(), e117->Param4 > 0 ? e117->Param4 : 0);
        FrameHurts frame(caster, 5);
        // A death passive of a role hurt here may splash again and refill the list.
        for (std::size_t i = 0; i < count && i < hitRoleList.size(); ++i) {
            Role* r = hitRoleList[i];
            TenFight(logic, r, this, skill->ID, 1, splash);
            frame.Add(*r, splash);
            r->UpdateHP(-splash, this, skill, false, true, true, false, false);
            PlaySkillEffectTargetEffect(seData, r);
        }
        PlaySkillEffectCasterEffect(seData, caster);
        return origValue;
    }
    if (const auto* e119 = dynamic_cast<const cfg::EffectType119*>(t)) {
        Cover(logic, RuleKind::SkillEffect, 119);
        if (seData->EffectField == AT::NU || skill == nullptr) return origValue;
        // The per-hit overlays: the change lasts for the hit it is made in.
        if (e119->Param1 == 1) {
            if (caster != nullptr) {
                skill->casterSkillAddAttr.SetValue(
                    seData->EffectField,
                    SkillEffectValues::ScaledAttr(caster->GetAttributeValue(seData->EffectField),
                                                  e119->Param2, e119->Param3));
            }
        } else if (target != nullptr) {
            skill->targetSkillAddAttr.SetValue(
                seData->EffectField,
                SkillEffectValues::ScaledAttr(target->GetAttributeValue(seData->EffectField), e119->Param2,
                                              e119->Param3));
        }
        return origValue;
    }
    if (const auto* e120 = dynamic_cast<const cfg::EffectType120*>(t)) {
        Cover(logic, RuleKind::SkillEffect, 120);
        roleList.clear();
        switch (e120->Param1) {
            case 1:
                if (caster != nullptr) roleList.push_back(caster);
                break;
            case 2:
                if (target != nullptr) roleList.push_back(target);
                break;
            case 3:
                if (target != nullptr && logic != nullptr) {
                    const auto& alive = logic->AliveRoles(target->Side);
                    roleList.assign(alive.begin(), alive.end());
                }
                break;
            case 4:
                if (caster != nullptr && logic != nullptr) {
                    const auto& alive = logic->AliveRoles(caster->Side);
                    roleList.assign(alive.begin(), alive.end());
                }
                break;
            default:
                break;
        }
        if (logic == nullptr) return origValue;
        if (e120->Param2 == 1) {
            for (Role* r : roleList) {
                for (std::size_t i = logic->CastTraps.size(); i-- > 0;) {
                    Pitfall* p = i < logic->CastTraps.size() ? logic->CastTraps[i] : nullptr;
                    if (p != nullptr && p->CasterRole == r && p->pitfallData != nullptr &&
                        p->pitfallData->AllowBeKilled) {
                        p->OnStop();
                    }
                }
            }
        }
        if (e120->Param3 == 1) {
            for (Role* r : roleList) {
                for (std::size_t i = r->BuffList.size(); i-- > 0;) {
                    Buff* b = i < r->BuffList.size() ? r->BuffList[i] : nullptr;
                    if (b != nullptr && b->AllowBeKilled()) r->RemoveBuff(b, true, true);
                }
            }
        }
        if (e120->Param5 == 1) {
            for (Role* r : roleList) {
                for (std::size_t i = logic->CastEffects.size(); i-- > 0;) {
                    Missile* m = i < logic->CastEffects.size() ? logic->CastEffects[i] : nullptr;
                    if (m != nullptr && m->CasterRole == r && m->Skill != nullptr &&
                        m->Skill->AllowBeKilled) {
                        m->Stop(true);
                    }
                }
            }
        }
        return origValue;
    }
    if (const auto* e121 = dynamic_cast<const cfg::EffectType121*>(t)) {
        Cover(logic, RuleKind::SkillEffect, 121);
        if (skill == nullptr || skill->Cfg == nullptr || caster == nullptr || logic == nullptr)
            return origValue;
        Role* best = nullptr;
        FP bestDist{};
        for (Role* r : logic->AliveRoles(caster->AntiSide())) {
            if (r == nullptr || r->IsHiden()) continue;
            TSVector off = caster->CurrPosition - r->CurrPosition;
            const TSVector flat{off.x, off.y, FP::Zero};
            if (TSVector::Dot(flat, caster->FaceDirection) <= FP::Zero) continue;
            const TSVector scaled = off / FP(100);
            const FP lim(1000);
            if (FP::Abs(scaled.x) > lim || FP::Abs(scaled.y) > lim || FP::Abs(scaled.z) > lim) continue;
            if (!skill->Cfg->AttackInAir && !caster->HeightRangeCollide(r)) continue;
            const FP dist = scaled.magnitude();
            if (best == nullptr || dist < bestDist) {
                best = r;
                bestDist = dist;
            }
        }
        if (best == nullptr) return origValue;
        const std::int64_t dmg = Scaled(origValue, e121->Param4);
        FrameHurts frame(caster, 3);
        TenFight(logic, best, caster, 0, 6, dmg);
        Hurt(best, dmg, caster);
        frame.Add(*best, dmg);
        play(best, caster);
        return origValue;
    }
    applied = false;
    return origValue;
}

void Role::InitSkillAdditiveAttrs(const SE* seData) {
    if (seData == nullptr || seData->EffectField == AT::NU || Attributes == nullptr) return;
    if (skillAdditiveAttrs == nullptr) skillAdditiveAttrs = SpawnFromPool<AttributeDataBase>();
    if (skillAdditiveAttrs == nullptr) return;
    skillAdditiveAttrs->SetValue(seData->EffectField,
                                 SkillEffectValues::ScaledAttr(Attributes->GetValue(seData->EffectField),
                                                               seData->Param1, seData->Param2));
}

namespace {

void PlayOn(Role* on, const Role& holder, const std::string& name, const std::string& dummy) {
    if (name.empty() || on->Logic == nullptr) return;
    auto* scene = dynamic_cast<BattleInstance*>(on->Logic->BattleInstance);
    if (scene == nullptr) return;
    scene->RaisePlayEffectEvent(on, name + holder.weapSkinSuffix, dummy, Vell::Vector3{},
                                BattleMapManager::LogicToWorldDir(on->FaceDirection), FP::Half, 0, false);
}

void FlyArtifacts(const Role& on, const SE& seData) {
    if (seData.ArtifactModel.empty()) return;
    for (BattleArtifact* a : on.artis) {
        if (a != nullptr) a->PlayFlyPerform(seData.ArtifactModel, seData.ArtifactTime);
    }
}

}  // namespace

void Role::PlaySkillEffectTargetEffect(const SE* seData, Role* target) {
    if (seData == nullptr || target == nullptr) return;
    // Only the player's hero flies its artifacts when struck at.
    if (target->IsGamePlayer) FlyArtifacts(*target, *seData);
    PlayOn(target, *this, seData->Effect, seData->EffectDummy);
}

void Role::PlaySkillEffectCasterEffect(const SE* seData, Role* caster) {
    if (seData == nullptr || caster == nullptr) return;
    FlyArtifacts(*caster, *seData);
    PlayOn(caster, *this, seData->CastEffect, seData->CastEffectDummy);
}

}  // namespace App::Runtime::Battle
