/*
 * Runs a skill's cast from the choice of target to the clean-up, along with the casts set off by
 * lost HP and by movement. StartCast looks for a target if none is held, then turns the caster,
 * starts the cooldown and pays mana. An instant skill hits and ends inside that call, while any
 * other holds the caster's control flags until End, which Break also calls. FoundTarget,
 * TargetElem and TargetPos carry the choice between these steps, and OnSkillEndProcess drops it so
 * that the next cast searches again. HP-loss steps and movement go straight to OnAttackPoint,
 * without StartCast's cooldown and mana steps.
 */
#include <cmath>
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/DebugText.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Battle/Logic/Buff/Buff.h"
#include "App/Runtime/Battle/Logic/Core/BattleContext.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Missile/Pitfall.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/BattleLog.h"
#include "App/Runtime/Battle/Logic/Utils/BattleNumber.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

using Vell::FP;

namespace {

// Upper bound on the OnAttackPoint calls made by one OnHPChanged call. It also keeps the 128-bit
// step count within an int when it is narrowed.
constexpr int kMaxHPLossCasts = 100;

// The kinds whose choice is simply the candidate nearest the caster they are
// aimed at (each skill aims its selector at its own caster).
bool NearestFirst(cfg::TargetType kind) {
    return kind == cfg::TargetType::Nearest || kind == cfg::TargetType::BackNearest;
}

// TriggerType is a bit mask, so one skill can carry several triggers and each is tested on its
// own. A null record has no trigger, which is why OnMoveChanged needs no separate check of Cfg.
bool HasTrigger(const cfg::Combat::FFSkillCfg* data, cfg::TriggerType t) {
    return data != nullptr &&
           (static_cast<std::int32_t>(data->TriggerType) & static_cast<std::int32_t>(t)) != 0;
}

// A true result also guarantees a non-null Logic, which the callers rely on when they send events
// without checking it.
bool IsBattlePlayer(const Skill& s) {
    return s.Caster != nullptr && s.Logic != nullptr && s.Logic->MainGamePlayer() == s.Caster;
}

const cfg::Combat::FFBuffCfg* BuffRecord(int id) {
    const auto* tables = ::Oru::App::Config::ConfigManager::Tables();
    const cfg::Combat::FFBuff* table = tables != nullptr ? tables->FFBuff() : nullptr;
    return table != nullptr ? table->GetOrDefault(id) : nullptr;
}

// Does nothing when the target stands exactly where the caster does, since a zero vector has no
// direction to normalize.
void TurnTo(Role* caster, const Element* target) {
    if (caster == nullptr || target == nullptr || target == caster) return;
    const TSVector d = target->CurrPosition - caster->CurrPosition;
    if (MathUtil::IsZero(d)) return;
    caster->SetFaceDirection(d.normalized(), true);
}

// `MathUtil::TSMagnitude(v, MagnThreshold) > FP(r)` for r above 0, on the
// squares: the floor of a root passes a whole number exactly when the square
// reaches the square of the next step up.
bool LongerThan(const TSVector& v, int r) {
    // Once one axis alone passes the threshold, the threshold itself stands in for the length, so
    // r is compared with that and no square is taken.
    const FP t = MathUtil::MagnThreshold;
    if (FP::Abs(v.x) > t || FP::Abs(v.y) > t || FP::Abs(v.z) > t) return t > FP(r);
    // A distance of exactly r is still in range: with r at 5 the bound is one raw step above 5, so
    // a length of 5 gives false and the next representable length gives true.
    return !v.MagnitudeBelow(FP::FromRaw(FP(r).RawValue() + 1));
}

}  // namespace

// A nearest-first choice for a caster whose range refuses far targets takes
// either a role within range or nobody, and a role well beyond the range
// never beats one within it; so the roles around the caster, a unit past the
// range, decide exactly as all of them do.
FP Skill::TargetReach() const {
    // Zero means that no reach is applied. The tests on the player, the radius and the Stage mode
    // mirror the range refusal in FindTarget, so the two have to change together. Caster, Cfg and
    // TargetSelector are read unchecked here because FindTarget has already tested them.
    if (Logic == nullptr || Caster->IsGamePlayer || Cfg->KillBullet || Caster->RangeRadius <= 0 ||
        Logic->BattleMode == BattleMode::Stage || !NearestFirst(TargetSelector->Type())) {
        return FP::Zero;
    }
    // A radius of 5 gives a reach of 6. A role at 5.5 is therefore still offered to the selector,
    // and it is LongerThan in FindTarget that refuses it.
    const FP reach = FP(Caster->RangeRadius) + FP::One;
    const TSVector& at = Caster->CurrPosition;
    // Within these bounds no difference of coordinates wraps.
    const FP bound = FP::FromRaw(FP::Raw{1} << 60);
    if (reach >= MathUtil::MagnThreshold || FP::Abs(at.x) >= bound || FP::Abs(at.y) >= bound) return FP::Zero;
    return reach;
}

// Leaves its answer in TargetElem, TargetPos and FoundTarget. The order decides: kinds with a
// fixed target come first and so ignore a taunt, then the taunter, then the selector, and last the
// parent caster.
bool Skill::FindTarget() {
    auto found = [&](Element* target, const TSVector& pos) {
        TargetElem = target;
        TargetPos = pos;
        FoundTarget = true;
        return true;
    };
    // TargetPos keeps its old value here, so it means something only while FoundTarget is true.
    auto none = [&] {
        TargetElem = nullptr;
        FoundTarget = false;
        return false;
    };
    if (Cfg == nullptr || Caster == nullptr) return none();
    switch (Cfg->TargetType) {
        case cfg::TargetType::SendSkillToMaster:
            // A role without master has nobody to send the skill to.
            if (Caster->MasterRole == nullptr) return none();
            return found(Caster->MasterRole, Caster->MasterRole->CurrPosition);
        case cfg::TargetType::Position: {
            // For this kind TargetPos holds the area shift turned to the caster's facing, without
            // the caster's own position added, and TargetElem stays null. A shift with fewer than
            // three values counts as no shift.
            TSVector offset{};
            if (Cfg->AreaShift.size() >= 3) {
                offset = MathUtil::RotatePosition(
                    TSVector{Cfg->AreaShift[0], Cfg->AreaShift[1], Cfg->AreaShift[2]},
                    Caster->FaceDirection());
            }
            return found(nullptr, offset);
        }
        case cfg::TargetType::Self:
            return found(Caster, Caster->CurrPosition);
        default:
            break;
    }
    // A taunted caster aims every other skill at its taunter, heals included.
    if (Caster->buffEffectData.BeTaunt()) {
        // The first living taunter in list order wins. If the taunt has no living caster left, the
        // warning is logged and the ordinary choice below applies.
        for (const Buff* b : Caster->BuffList) {
            if (b == nullptr || b->CasterRole == nullptr || !b->CasterRole->StillAlive()) continue;
            if (b->HaveControlEffect(cfg::ControlEffect::Taunt))
                return found(b->CasterRole, b->CasterRole->CurrPosition);
        }
        Vell::Log::Warning("Role Be Taunt, but no taunt caster found, Role: " + std::to_string(Caster->ID));
    }
    if (TargetSelector != nullptr) {
        Element* candidate = TargetSelector->FindTarget(
            FilterElements(Caster, TargetSide, TargetSelector->Type() == cfg::TargetType::DeadBody,
                           Cfg->KillBullet, TargetReach()));
        // A candidate refused from here on ends the search with no target; the next best one is
        // not tried.
        if (candidate == nullptr) return none();
        // The player's own role skips both refusals, so it may hold a target beyond its range
        // radius.
        if (!Caster->IsGamePlayer) {
            if (Caster->RangeRadius > 0 && Logic != nullptr && Logic->BattleMode != BattleMode::Stage &&
                LongerThan(candidate->CurrPosition - Caster->CurrPosition, Caster->RangeRadius)) {
                return none();
            }
            const Role* role = RoleOfElement(candidate);
            // A friendly pet does not take an enemy role whose record is marked NotPetAtt.
            if (Caster->IsPet() && Caster->Side == cfg::SideType::Friend && role != nullptr &&
                role->Side == cfg::SideType::Enemy && role->BaseData != nullptr &&
                role->BaseData->NotPetAtt) {
                return none();
            }
        }
        return found(candidate, candidate->CurrPosition);
    }
    // Reached only when the skill has no selector. A skill without a parent caster falls back to
    // its own caster.
    if (Cfg->TargetType == cfg::TargetType::ParentCaster) {
        Element* parent = ParentCaster != nullptr ? ParentCaster : Caster;
        return found(parent, parent->CurrPosition);
    }
    Vell::Log::Error(
        "No Target Selector Create for type: " +
        cfg::DebugText::Enum(cfg::NameOf(Cfg->TargetType), static_cast<std::int32_t>(Cfg->TargetType)));
    return none();
}

// The depth bounds casts that set off further casts and is handed on to CheckOnAttackTrigger. Both
// refusals come before any state is touched, so a refused cast needs no End.
void Skill::StartCast(int depth) {
    if (depth > kMaxCastDepth) {
        Vell::Log::Error("Too depth of CastSkill: " + std::to_string(ID));
        return;
    }
    if (Cfg == nullptr) {
        Vell::Log::Error("Skill Data Is NULL, Cast Failed");
        return;
    }
    Casting = true;
    if (IsBattlePlayer(*this)) Logic->Events().Send(PlayerStartSkillEvent{ID});
    // OnSkillEndProcess takes this count back, so each started cast has to reach End once or the
    // count drifts.
    if (Cfg->NotContinueCombat && Logic != nullptr) Logic->IncContinueSkillCount();
    if (Global::BattleLog) Vell::Log::Info("Skill: " + std::to_string(ID) + " Start Cast");

    // A held position without an element counts as a valid target. The result of the search is not
    // checked: the cast goes on without a target, which is why later steps test TargetElem.
    if (!FoundTarget || (TargetElem != nullptr && !TargetElem->StillAlive())) FindTarget();

    if (Cfg->SkillStartAddBuff != 0 && Caster != nullptr) {
        if (const cfg::Combat::FFBuffCfg* b = BuffRecord(Cfg->SkillStartAddBuff); b != nullptr) {
            skillStartBuff = Caster->AddBuff(b, Caster, this, true);
        } else {
            Vell::Log::Error("No Buff Data Found by BuffID: " + std::to_string(Cfg->SkillStartAddBuff));
        }
    }

    // The turn comes before the effect because the effect is placed along the caster's facing. The
    // hit happens right here, ahead of the cooldown, the mana cost and the start buffs.
    if (IsInstant()) {
        if (!Cfg->NotTurnRound) TurnTo(Caster, TargetElem);
        AddSkillCastingEffect();
        OnAttackPoint(nullptr);
    } else if (Caster != nullptr) {
        // Both flags stay set for the whole cast and are released in End.
        Caster->PreCastingSkill = true;
        Caster->ForbideSkillControl = true;
        if (!Cfg->NotTurnRound) TurnTo(Caster, TargetElem);
        if (needSkillCol(Caster)) {
            createSkillProcess();
            if (Global::BattleLog) Vell::Log::Info("开始技能： " + std::to_string(ID));
        }
    }
    CurrActionElapsed = FP::Zero;
    CurrActionIndex = 0;
    actionEvent = nullptr;

    cooldown.ResetCDTime(false, Caster != nullptr ? Caster->Attributes : nullptr);
    if (!IsInstant() && Caster != nullptr) {
        // The shared cooldown of a cast is cut down to whole tenths of a second.
        const float tenths = std::floor(static_cast<float>(Cfg->GCD) / 100.0f);
        Caster->CommonCooldown = FP::FromFloat(tenths / 10.0f);
    }
    // Break reads this to tell whether the cast has landed a hit yet.
    HitTimes = 0;
    IsEnabled = true;

    Role* target = RoleOfElement(TargetElem);
    if (target != nullptr) CalculateAdditiveEffect(SkillEffectPoint::ADDITIVE_START, target, 0);
    if (Cfg->UnfreezeTarget && TargetElem != nullptr) TargetElem->Resume();

    if (Caster != nullptr && Cfg->CostMP > 0 && MatchTriggerCond(cfg::TriggerType::Manual)) {
        // The reduction is in thousandths and the negative divisor turns the cost into a loss.
        // With a reduction of 200 and a cost of 50 this is 800 * 50 / -1000, or -40. Division
        // truncates toward zero, so a fraction of a point is not charged.
        const std::int64_t reduction =
            Caster->Attributes != nullptr ? Caster->Attributes->ManaCostReduction : 0;
        Caster->UpdateMP((1000 - reduction) * Cfg->CostMP / -1000, Caster, 1, false);
    }
    if (target != nullptr && target->ElemType == cfg::ElementType::Role &&
        HasBuff(cfg::BuffTriggerCond::Start))
        CreateSkillBuffs(target, cfg::BuffTriggerCond::Start);
    if (Caster != nullptr) Caster->CheckOnAttackTrigger(this, TargetElem, depth);
    if (!Cfg->StartSound.empty()) PlaySound(Cfg->StartSound);

    // An instant skill ends only now, after the start buffs and the attack triggers have used its
    // target. Its casting effect was already added before the hit, so only the other skills add
    // one here.
    if (IsInstant()) {
        End();
    } else {
        AddSkillCastingEffect();
    }

    // Counts casts that went through StartCast. OnHPChanged compares it with TriggerCountLimit to
    // stop the low-HP trigger.
    ++_triggerCount;
    if (Cfg->TriggerCountLimit > 0 && Caster != nullptr && Caster->IsGamePlayer) {
        Caster->RecordSkillTriggerCount(ID, _triggerCount);
    }
    // A skill with no follow-up clears the caster's delayed skill only if that is this very skill,
    // so a follow-up queued by another one survives.
    if (Cfg->NextSkill < 1 || Cfg->NextSkillDelay < 1) {
        if (Caster != nullptr && Caster->DelaySkill == this) Caster->SetDelaySkill(0, 0);
    } else if (Caster != nullptr) {
        const FP rate = NextSkillRate();
        // The rate is tested first, so that a chance of zero cannot succeed on a roll of exactly
        // zero and draws no random number.
        if (rate > FP::Zero && Logic->Random().TSRand() <= rate)
            Caster->SetDelaySkill(Cfg->NextSkill, Cfg->NextSkillDelay);
    }
}

void Skill::AddSkillCastingEffect() {
    if (Cfg == nullptr || Cfg->CastingEffect.empty() || Caster == nullptr || Caster->View() == nullptr)
        return;
    ObjectAgent* agent =
        Caster->AddEffect(Cfg->CastingEffect + Caster->weapSkinSuffix, "e_Body", {},
                          BattleMapManager::LogicToWorldDir(Caster->FaceDirection()), true, nullptr);
    // Remembered so that OnSkillEndProcess can take the effect off the caster again.
    if (agent != nullptr) castingObjectList.push_back(agent);
}

// Releases what StartCast took. Each release first checks that this skill is the one holding the
// state, because the caster may already have moved on to another skill.
void Skill::End() {
    if (Caster != nullptr && Caster->IsManualCasting() && Caster->CastingManualSkill == this) {
        if (Logic != nullptr) Logic->Resume(false);
        Caster->isManualCasting = false;
        Caster->CastingManualSkill = nullptr;
    }
    if (needSkillCol(Caster) && skillProcess != nullptr) {
        recySkillProcess();
        if (Global::BattleLog) Vell::Log::Info("结束技能： " + std::to_string(ID));
    }
    Casting = false;
    if (IsBattlePlayer(*this)) Logic->Events().Send(PlayerEndSkillEvent{ID});
    if (!IsInstant() && Caster != nullptr) {
        if (Caster->CurrentSkill == this) Caster->CurrentSkill = nullptr;
        Caster->PreCastingSkill = false;
        Caster->ForbideSkillControl = false;
        Caster->OnSkillPostPhase(ID);
    }
    OnSkillEndProcess();
    IRoleView* view = Caster != nullptr ? Caster->View() : nullptr;
    // A count-time bar still showing when the skill ends is closed, and its remaining time is
    // dropped.
    if (view != nullptr && Caster->CountTime > FP::Zero && view->IsInAkill()) {
        showCountTimeBar = false;
        Caster->CountTime = FP::Zero;
        view->ShowRoleBigEffTime(false, FP::Zero, 2);
    }
}

// The closing additive effect still needs TargetElem, which is not reset here. Clearing
// FoundTarget at the end is what makes the next StartCast search afresh.
void Skill::OnSkillEndProcess() {
    ClearCastingTrap(Caster != nullptr && Caster->IsDead());
    if (Caster != nullptr && Cfg != nullptr) {
        // A caster still in a jump keeps its dash time.
        if (HaveDashed && Caster->JumpState == JumpState::None) Caster->DashTime = FP::Zero;
        if (Cfg->SkillFinishDetachBuff != 0) Caster->RemoveBuff(Cfg->SkillFinishDetachBuff, true);
    }
    if (Role* target = RoleOfElement(TargetElem); target != nullptr) {
        CalculateAdditiveEffect(SkillEffectPoint::ADDITIVE_END, target, 0);
    }
    ClearSkillEffects();
    if (Cfg != nullptr && !Cfg->CastingEffect.empty()) {
        if (Caster != nullptr) {
            for (ObjectAgent* a : castingObjectList) Caster->RemoveEffect(a);
        }
        // Cleared even without a caster, so no agent pointer is carried over into the next cast.
        castingObjectList.clear();
    }
    if (Cfg != nullptr && Cfg->NotContinueCombat && Logic != nullptr) Logic->DecContinueSkillCount();
    FoundTarget = false;
}

void Skill::Break() {
    // Before the first hit, the cooldown starts again from the moment of the break. After a hit,
    // the one set by StartCast simply runs on.
    if (HitTimes == 0) {
        cooldown.ResetCDTime(false, Caster != nullptr ? Caster->Attributes : nullptr);
        // A break before the first hit keeps the exact shared cooldown.
        if (!IsInstant() && Caster != nullptr && Cfg != nullptr) {
            // A GCD of 1250 gives 1.25 seconds here, against 1.2 in StartCast.
            Caster->CommonCooldown = BattleNumber::MsToSeconds(Cfg->GCD);
        }
    }
    if (Caster != nullptr) {
        Caster->SkillBroken = true;
        Caster->lastBreakFrame = Logic != nullptr ? Logic->LogicFrameCount : 0;
    }
    End();
}

void Skill::ClearCastingTrap(bool casterDead) {
    // The trap is forgotten only when Interrupt reports true; otherwise the pointer stays for a
    // later call.
    if (castingTrap != nullptr && castingTrap->Interrupt(casterDead)) castingTrap = nullptr;
}

void Skill::ClearSkillEffects() {
    for (Missile* m : castingEffectList) {
        if (m != nullptr) m->Stop(true);
    }
    castingEffectList.clear();
}

void Skill::PlaySound(const std::string& name) const {
    if (name.empty() || Logic->Views().sound == nullptr) return;
    if (Logic != nullptr && Logic->BattleRunMode == BattleRunMode::IdleMode) return;
    Logic->Views().sound->PlayBattleSound(name);
}

void Skill::OnHPChanged(std::int64_t currentHP, std::int64_t maxHP) {
    if (Cfg == nullptr) return;
    // KeepHp and KeepHpHundredths together form the mark from which lost HP is counted.
    if (currentHP < 0) currentHP = 0;
    const bool perPct = HasTrigger(Cfg, cfg::TriggerType::HPLostPerPct);
    const bool pctIncr = HasTrigger(Cfg, cfg::TriggerType::HPLostPctIncr);
    if (perPct || pctIncr) {
        // In hundredths of HP, where a step (TriggerParam percent of the
        // maximum) is whole, so neither large HP nor the steps' fractions are lost.
        const Vell::Int128 keep = static_cast<Vell::Int128>(KeepHp) * 100 + KeepHpHundredths;
        const Vell::Int128 current = static_cast<Vell::Int128>(currentHP) * 100;
        // HP above the mark, as after healing, lifts the mark to the new value and casts nothing.
        if (current > keep) {
            KeepHp = currentHP;
            KeepHpHundredths = 0;
            return;
        }
        const Vell::Int128 lost = keep - current;
        // With a maximum of 1000 and a TriggerParam of 5, a step is 5000 hundredths, or 50 HP.
        // Falling from a mark of 1000 to 880 loses 12000 hundredths, which makes two casts.
        const Vell::Int128 step = static_cast<Vell::Int128>(maxHP) * Cfg->TriggerParam;
        if (lost >= step) {
            // A step of no width would cast without end: it casts nothing.
            const Vell::Int128 n = step > 0 ? lost / step : 0;
            // The casts of one change are bounded (a maximum cut far below the
            // mark asks for many); the stepped mark drops only by the steps
            // cast, so the rest of the loss counts at the next change.
            const int casts = n > kMaxHPLossCasts ? kMaxHPLossCasts : static_cast<int>(n);
            // Asked once, before any cast, and the answer holds for all casts of this change.
            const bool usable =
                Caster != nullptr && Caster->SkillCanUse(this, TargetElem) == ResultCode::Success;
            // This kind moves the mark to the current HP even when the skill cannot be used, so
            // that loss and any part of a step left over are not counted again.
            if (perPct) {
                KeepHp = currentHP;
                KeepHpHundredths = 0;
                if (usable) {
                    AddSkillCastingEffect();
                    for (int i = 0; i < casts; ++i) OnAttackPoint(nullptr);
                }
            } else if (usable && casts >= 1) {
                // An unusable skill never gets here, so its loss stays on the mark for later. With
                // a maximum of 1050 and 5 percent, a step is 52.5 HP: one cast from a full mark
                // leaves 99750 hundredths, stored as 997 and 50.
                const Vell::Int128 left = keep - casts * step;
                KeepHp = static_cast<std::int64_t>(left / 100);
                KeepHpHundredths = static_cast<std::int32_t>(left % 100);
                AddSkillCastingEffect();
                for (int i = 0; i < casts; ++i) OnAttackPoint(nullptr);
            }
        }
    }
    if (HasTrigger(Cfg, cfg::TriggerType::HPUnder)) {
        // The limit is cut to whole HP: 30 percent of 999 is 299, so 299 triggers and 300 does
        // not. A positive TriggerCountLimit is required, and StartCast raises the count, so the
        // trigger runs out.
        const Vell::Int128 limit = static_cast<Vell::Int128>(maxHP) * Cfg->TriggerParam / 100;
        if (currentHP <= limit && Cfg->TriggerCountLimit > 0 && _triggerCount < Cfg->TriggerCountLimit) {
            StartCast(0);
        }
    }
}

void Skill::OnMoveChanged(FP moveDistance) {
    if (!HasTrigger(Cfg, cfg::TriggerType::Move)) return;
    totalMove += moveDistance;
    // FlyTime is the length of the measuring window. When it is over, TriggerParam 1 casts if at
    // least FlyRange was covered, and 2 casts if at most that much was.
    if (cooldown.moveTime >= FP(Cfg->FlyTime)) {
        const bool far = Cfg->TriggerParam == 1 && totalMove >= FP(Cfg->FlyRange);
        const bool near = Cfg->TriggerParam == 2 && totalMove <= FP(Cfg->FlyRange);
        if (far || near) {
            AddSkillCastingEffect();
            OnAttackPoint(nullptr);
            totalMove = FP::Zero;
        }
        // The window starts again whether or not it cast, while the distance is cleared only by a
        // cast.
        cooldown.moveTime = FP::Zero;
    }
}

}  // namespace App::Runtime::Battle
