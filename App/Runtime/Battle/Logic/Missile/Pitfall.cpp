#include "App/Runtime/Battle/Logic/Missile/Pitfall.h"

#include <cmath>

#include "App/Config/ConfigManager.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Scene/BattleInstance.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/BattleLog.h"
#include "App/Runtime/Battle/Logic/Utils/BattleNumber.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "Vell/Core/Log.h"
#include "Vell/Math/FixedQuaternion.h"

namespace App::Runtime::Battle {

namespace {

TSVector FromTable(const cfg::Vector3& v) {
    return {BattleNumber::FromTableFloat(v.x), BattleNumber::FromTableFloat(v.y),
            BattleNumber::FromTableFloat(v.z)};
}

FP MsAsDouble(int ms) {
    return FP::FromDouble(static_cast<double>(ms) / 1000.0);
}

template <class T>
const T* As(const cfg::followType* f) {
    return dynamic_cast<const T*>(f);
}

TSVector Euler(const TSVector& e, const TSVector& v) {
    return Vell::TSQuaternion::Euler(e.x, e.y, e.z) * v;
}

}  // namespace

const cfg::Combat::FFPitfallCfg* Pitfall::Record(const Battle::Logic* logic, int id) {
    const cfg::Combat::FFPitfall* table = logic != nullptr ? logic->pitfallTable : nullptr;
    if (table == nullptr && ::Oru::App::Config::ConfigManager::Tables() != nullptr) {
        table = ::Oru::App::Config::ConfigManager::Tables()->FFPitfall();
    }
    return table != nullptr ? table->GetOrDefault(id) : nullptr;
}

Pitfall* Pitfall::Create(Battle::Logic* logic, int trapId, Battle::Skill* skill, const TSVector& position,
                         Element* target, Element* parent) {
    const cfg::Combat::FFPitfallCfg* record = Record(logic, trapId);
    if (record == nullptr) {
        Vell::Log::Error("No Trap Data Found for TrapID: " + std::to_string(trapId));
        return nullptr;
    }
    if (skill == nullptr) {
        Vell::Log::Error("Trap without a skill refused: " + std::to_string(trapId));
        return nullptr;
    }
    if (Global::BattleLog) {
        Vell::Log::Info("Create Pitfall: " + std::to_string(trapId) + " At Position: " + position.ToString());
    }
    Pitfall* p = SpawnFromPool<Pitfall>();
    p->InitPitfall(logic, *record, skill, position, target, parent);
    return p;
}

void Pitfall::InitPitfall(Battle::Logic* logic, const cfg::Combat::FFPitfallCfg& r, Battle::Skill* skill,
                          const TSVector& position, Element* target, Element* parent) {
    Logic = logic;
    ElemType = cfg::ElementType::Pitfall;
    Skill = skill;
    skill->childNum += 1;
    CasterRole = skill->Caster;
    if (CasterRole != nullptr) Side = CasterRole->Side;
    AffectedSide = skill->AffectedSide();
    BattleInstance = logic != nullptr ? logic->BattleInstance : nullptr;
    trapId = r.ID;
    TargetElem = target;
    ParentCaster = parent;
    pitfallData = &r;
    if (CasterRole != nullptr) CasterRole->childNum += 1;
    lifeTime = r.DuringTime < 1 ? FP::Zero : MsAsDouble(r.DuringTime);
    isSpeedEff = true;
    shapeType = r.ShapeType;
    WithinAreaParam = FromTable(r.WithinAreaParam);
    showPos = {r.EffectOffset.x, r.EffectOffset.y, r.EffectOffset.z};
    rotateSpeed = r.RotateSpeed;
    Radius = r.CollideRadius;
    followType = r.FollowType.get();
    EffectName = r.EffectName;
    EffectSpeedUp = static_cast<float>(r.EffectSpeedUp) / 1000.0f;
    EffectScale = std::fabs(r.EffectSize) < 0.001f ? 1.0f : r.EffectSize;
    childPitfallList = r.APitfal;
    childPitfallTimeList = r.APitfalTime;
    childPitfallIndex = 0;
    pitfallTime = 0;
    InitialFacing(r, target);
    SetPosition(position, false);
    SpeedXY = FP(r.Speed);
    MoveVelocity = FaceDirection * SpeedXY;
    startDelay = MsAsDouble(r.StartDelay);
    startAction = r.StartAction;
    startActionRange = r.StartActionRange;
    enterAction = r.EnterAction;
    triggerAction = r.TriggerAction;
    triggerActionRange = r.TriggerActionRange;
    leaveAction = r.LeaveAction;
    endAction = r.EndAction;
    endActionRange = r.EndActionRange;
    endEffect = r.EndEffect;
    interruptEnd = r.InterruptEnd;
    casterDeadEnd = r.CasterDeadEnd;
    triggerInterval = static_cast<double>(r.TriggerInterval) / 1000.0;
    triggerTimer = FP::Zero;
    if (!r.StartEffect.empty()) {
        if (auto* scene = dynamic_cast<Battle::BattleInstance*>(BattleInstance)) {
            scene->PlayEffect(r.StartEffect, BattleMapManager::LogicToWorldPos(CurrPosition),
                              BattleMapManager::LogicToWorldDir(FaceDirection), {1, 1, 1});
        }
    }
    started = false;
    Running = true;
    enabled_ = true;
}

TSVector Pitfall::CalculatePitfallPos(Battle::Logic* logic, int pitfallId, const Element* caster,
                                      const Element* target) {
    const cfg::Combat::FFPitfallCfg* r = Record(logic, pitfallId);
    if (r == nullptr) {
        Vell::Log::Error("No Pitfall Data Found by PitfallID: " + std::to_string(pitfallId));
        return TSVector::zero;
    }
    return CalculatePitfallPos(r, caster, target);
}

TSVector Pitfall::CalculatePitfallPos(const cfg::Combat::FFPitfallCfg* r, const Element* caster,
                                      const Element* target) {
    if (r == nullptr) return TSVector::zero;
    const TSVector offset = FromTable(r->PosOffset);
    TSVector pos = offset;
    switch (r->PosType) {
        case 0:
            if (caster != nullptr)
                pos = caster->CurrPosition + MathUtil::RotatePosition(offset, caster->FaceDirection);
            break;
        case 1:
            if (target != nullptr)
                pos = target->CurrPosition + MathUtil::RotatePosition(offset, target->FaceDirection);
            break;
        case 3:
            if (target != nullptr && caster != nullptr) {
                const int a = offset.x.AsInt(), b = offset.y.AsInt(), c = offset.z.AsInt();
                const int r3 = RandomUtil::TSRandInRange(std::max(0, a - c), std::min(0, c - b));
                const int dx = c < 1 ? r3 : (r3 >= 1 ? r3 + c : r3 - c);
                pos = {caster->CurrPosition.x + FP(dx), caster->CurrPosition.y, caster->CurrPosition.z};
            }
            break;
        default:
            break;
    }
    if (!r->InAir && !MathUtil::IsZero(pos.z)) pos.z = FP::Zero;
    return pos;
}

void Pitfall::InitialFacing(const cfg::Combat::FFPitfallCfg& r, const Element* target) {
    TSVector base{1, 0, 0};
    switch (r.FaceMode) {
        case 0:
            if (ParentCaster != nullptr) {
                base = ParentCaster->FaceDirection;
            } else if (CasterRole != nullptr) {
                base = CasterRole->FaceDirection;
            }
            break;
        case 1:
            if (target != nullptr) {
                base = target->FaceDirection;
            } else {
                Vell::Log::Error("Pitfall Face Mode is Target Face, but have no target");
            }
            break;
        case 3:
        case 5:
        case 6:
            break;
        case 4:
            if (r.FaceAngle.size() >= 2) {
                // In fixed point rather than libm floats, so every build agrees.
                const FP theta =
                    FP(r.FaceAngle[1] + RandomUtil::TSRandInRange(r.RandomRotate, 180 - r.RandomRotate));
                const FP rad = theta * FP::Deg2Rad;
                base = {Vell::FixedMath::Cos(rad), FP::Zero, Vell::FixedMath::Sin(rad)};
            }
            break;
        default:
            Vell::Log::Error("Unknown Pitfall Face Mode: " + std::to_string(r.FaceMode));
            break;
    }
    const TSVector e = MathUtil::ListToTSVector(&r.FaceAngle);
    TSVector facing = base;
    if (!MathUtil::IsZero(e))
        facing = TSVector::Dot(base, TSVector::right) > FP::Zero ? Euler(e, base) : Euler(-e, base);
    FaceDirection = TSVector::zero;  // so the set below always takes
    SetFaceDirection(facing, false);
    if (r.RandomRotate >= 1) SetFaceDirection(base, false);
}

bool Pitfall::WithinArea(const TSVector& pos) const {
    const TSVector offset = pos - CurrPosition;
    const FP param[3] = {WithinAreaParam.x, WithinAreaParam.y, WithinAreaParam.z};
    const bool in = MathUtil::HitTest(offset, FaceDirection, shapeType, param, EPivotType::Center);
    if (Global::BattleLog) {
        const char* n = cfg::NameOf(shapeType);
        Vell::Log::Info(std::string("Pitfall Within Area: ") + (in ? "True" : "False") +
                        ", Offset: " + offset.ToString() + ", Param: " + WithinAreaParam.ToString() +
                        ", Shape Type: " + (n != nullptr ? n : "") +
                        ", Pitfall ID: " + std::to_string(trapId));
    }
    return in;
}

void Pitfall::TakeStartOffset() {
    posOffset = TSVector::zero;
    if (As<cfg::followType1>(followType) != nullptr && TargetElem != nullptr) {
        posOffset = CurrPosition - TargetElem->CurrPosition;
    } else if (const auto* f2 = As<cfg::followType2>(followType); f2 != nullptr && CasterRole != nullptr) {
        posOffset = CurrPosition - CasterRole->CurrPosition;
        if (!f2->HasPosOffset) posOffset.x = FP::Zero;
    }
}

void Pitfall::Move(FP dt) {
    const FP step = SpeedXY * dt;
    TSVector next = CurrPosition;
    const auto chase = [&](const Element* e) {
        if (e == nullptr) return;
        const TSVector d = e->CurrPosition - CurrPosition;
        if (d.magnitude() <= step) {
            next = e->CurrPosition;
        } else {
            MoveVelocity = d.normalized() * SpeedXY;
            next = CurrPosition + MoveVelocity * dt;
        }
    };
    if (As<cfg::followType0>(followType) != nullptr) {
        next = CurrPosition + MoveVelocity * dt;
    } else if (As<cfg::followType1>(followType) != nullptr) {
        if (TargetElem != nullptr) next = TargetElem->CurrPosition + posOffset;
    } else if (As<cfg::followType2>(followType) != nullptr) {
        if (CasterRole != nullptr) next = CasterRole->CurrPosition + posOffset;
    } else if (As<cfg::followType3>(followType) != nullptr) {
        chase(TargetElem);
    } else if (As<cfg::followType4>(followType) != nullptr) {
        chase(CasterRole);
    } else if (const auto* f5 = As<cfg::followType5>(followType)) {
        if ((followTargetRole == nullptr || followTargetRole->IsDead()) && Logic != nullptr) {
            followTargetRole = nullptr;
            const FP range(f5->FollowRange);
            FP best = FP::MaxValue;
            Logic->GetSurvivorNewRoles(AffectedSide, roleList);
            for (std::size_t i = roleList.size(); i-- > 0;) {
                const FP dist =
                    MathUtil::TSMagnitude(roleList[i]->CurrPosition - CurrPosition, MathUtil::MagnThreshold);
                if (dist <= range && dist < best) {
                    best = dist;
                    followTargetRole = roleList[i];
                }
            }
        }
        if (followTargetRole != nullptr) {
            const TSVector d = followTargetRole->CurrPosition - CurrPosition;
            next = MathUtil::IsGreater(d, step) ? CurrPosition + MathUtil::TSNormalized(d) * SpeedXY * dt
                                                : followTargetRole->CurrPosition;
        }
    } else if (const auto* f6 = As<cfg::followType6>(followType)) {
        if (TargetElem != nullptr && !MathUtil::IsEqual(TargetElem->CurrPosition, CurrPosition)) {
            const TSVector want = MathUtil::TSNormalized(TargetElem->CurrPosition - CurrPosition);
            if (!MathUtil::IsEqual(FaceDirection, want)) {
                const FP maxTurn = FP(f6->RotateSpeed) * dt;
                const FP a = MathUtil::VectorToAngle(FaceDirection, want);
                if (FP::Abs(a) <= maxTurn) {
                    SetFaceDirection(want, true);
                } else {
                    SetFaceDirection(MathUtil::RotateAngle(FaceDirection, a > FP::Zero ? maxTurn : -maxTurn),
                                     true);
                }
            }
        }
    }
    if (pitfallData != nullptr && !pitfallData->InAir) next.z = CurrPosition.z;
    SetPosition(next, true);
    if (rotateSpeed != 0)
        SetFaceDirection(MathUtil::RotateAngle(FaceDirection, FP(rotateSpeed) * Const::FixedDeltaTime), true);
}

void Pitfall::Turn(FP) {
    if (pitfallData == nullptr) return;
    const int mode = pitfallData->FaceMode;
    if (mode == 5 || mode == 6) {
        // The aim follows the trigger skill's caster or target (the trap's
        // actions supply the trigger skill).
        const Element* aim = mode == 5 ? static_cast<const Element*>(CasterRole) : TargetElem;
        if (aim != nullptr) SetFaceDirection(aim->CurrPosition - CurrPosition, false);
    }
    const TSVector d = FromTable(pitfallData->RotateDeflection);
    if (!(d == TSVector::zero)) SetFaceDirection(Euler(d / FP(10), FaceDirection), true);
}

void Pitfall::OnLogicUpdate(FP dt) {
    if (Logic != nullptr) FixedUpdateTime = Logic->FixedLogicTime;
    if (!Running || !enabled_) return;
    if (Logic != nullptr && Logic->BattleEnd) {
        Vell::Log::Info("Battle already end, Pitfall will not update");
        Element::Stop();
        return;
    }
    if (casterDeadEnd && CasterRole != nullptr && CasterRole->IsDead()) {
        Stop(false);
        return;
    }
    if (IsPause) return;
    if (!started) {
        if (startDelay > FP::Zero) {
            startDelay -= dt;
            return;
        }
        started = true;
        TakeStartOffset();
        if (actions.onStart) actions.onStart(*this);
        // The start update only starts; the trap acts from the next one.
        return;
    }
    Move(dt);
    Turn(dt);
    if (actions.onActive) actions.onActive(*this, dt);
    if (!Running) return;
    if (triggerAction > 0) {
        triggerTimer += dt;
        if (triggerTimer >= FP::FromDouble(triggerInterval)) {
            triggerTimer = FP::Zero;
            if (actions.onTrigger) actions.onTrigger(*this);
            if (!Running) return;
        }
    }
    UpdateChildPitfall();
    if (lifeTime > FP::Zero) {
        lifeTime -= dt;
        UpdateEffectSpeed();
        if (lifeTime <= FP::Zero) Stop(false);
    }
}

void Pitfall::UpdateEffectSpeed() {
    if (EffectSpeedUp <= 0.0f) return;
    // Raw 0.8 s; the flag starts set so the first update resets the speed.
    static const FP kSpeedUpWindow = FP(4) / FP(5);
    const bool last = lifeTime <= kSpeedUpWindow;
    if (last == isSpeedEff) return;
    isSpeedEff = last;
    if (actions.onEffectSpeed) actions.onEffectSpeed(*this, last ? EffectSpeedUp : 1.0f);
}

void Pitfall::UpdateChildPitfall() {
    const std::size_t ids = childPitfallList.size();
    const std::size_t end = std::min(ids, childPitfallTimeList.size());
    if (static_cast<std::size_t>(childPitfallIndex) >= end) return;
    int n = pitfallData != nullptr ? pitfallData->RemoveAPitfalNum : 0;
    // Counted in whole tick milliseconds, whatever dt is.
    pitfallTime += 34;
    while (static_cast<std::size_t>(childPitfallIndex) < end &&
           pitfallTime >= childPitfallTimeList[childPitfallIndex]) {
        bool keep = true;
        if (n >= 1) {
            if (static_cast<std::size_t>(n) < ids - static_cast<std::size_t>(childPitfallIndex)) {
                const int r = RandomUtil::TSRandInRange(0, static_cast<int>(ids));
                if (pitfallData->RemoveAPitfalNum >= r) {
                    keep = false;
                    n -= 1;
                }
            } else {
                n -= 1;
                keep = false;
            }
        }
        const int id = childPitfallList[childPitfallIndex];
        if (keep && id > 0) {
            const TSVector pos = CalculatePitfallPos(Logic, id, this, TargetElem);
            Pitfall* child = Create(Logic, id, Skill, pos, nullptr, this);
            if (child != nullptr) {
                child->TargetElem = TargetElem;
                child->TargetPos = TargetPos;
                if (Logic != nullptr) Logic->AddTrap(child);
            }
        }
        childPitfallIndex += 1;
    }
}

bool Pitfall::Interrupt(bool casterDead) {
    if (!Running) return true;
    if (casterDead ? casterDeadEnd : interruptEnd) {
        Element::Stop();
        return true;
    }
    return false;
}

void Pitfall::Stop(bool) {
    if (!Running) return;
    Element::Stop();
    if (actions.onEnd) actions.onEnd(*this);
}

void Pitfall::Recycle() {
    Missile::Recycle();
    ElemType = cfg::ElementType::Pitfall;
    shapeType = cfg::EShape::None;
    WithinAreaParam = TSVector::zero;
    showPos = {};
    rotateSpeed = 0;
    followType = nullptr;
    EffectName.clear();
    EffectSpeedUp = 0.0f;
    EffectScale = 1.0f;
    startAction = startActionRange = enterAction = enterNumCounter = 0;
    triggerAction = triggerActionRange = 0;
    triggerInterval = 0.0;
    leaveAction = endAction = endActionRange = 0;
    endEffect.clear();
    trapId = 0;
    started = false;
    startDelay = lifeTime = triggerTimer = FP::Zero;
    posOffset = TSVector::zero;
    followTargetRole = nullptr;
    childPitfallList.clear();
    childPitfallTimeList.clear();
    childPitfallIndex = pitfallTime = 0;
    interruptEnd = casterDeadEnd = false;
    pitfallData = nullptr;
    isSpeedEff = true;
    enabled_ = true;
}

}  // namespace App::Runtime::Battle
