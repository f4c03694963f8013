/*
 * Launches, flies and ends pooled projectiles in fixed-point arithmetic. A factory takes a missile
 * from the pool and Init copies the skill and its data record into it, raising the child counts of
 * skill and caster that Recycle later gives back. Each update then runs in a fixed order: drop a
 * dead bullet target, compute NextPosition from the flight rule, advance lightning, sweep for hits
 * between CurrPosition and NextPosition, commit the move, and test range and ground. CurrPosition
 * must therefore stay at the old point until the hit test is over. A stopped missile no longer
 * flies; its updates only count down its grace frames.
 */
#include "App/Runtime/Battle/Logic/Missile/Missile.h"

#include <cmath>
#include <cstddef>

#include "App/Config/ConfigManager.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Missile/Pitfall.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Scene/IBattleScene.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/BattleLog.h"
#include "App/Runtime/Battle/Logic/Utils/BattleNumber.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Vell/Core/Log.h"
#include "Vell/Math/FixedMath.h"

namespace App::Runtime::Battle {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(Missile, CasterRole) <= Missile::kStepBytes &&
                  offsetof(Missile, CasterRole) + 64 > Missile::kStepBytes,
              "the step's fields no longer end in the last of its lines");
#pragma GCC diagnostic pop

using Vell::FixedMath;

namespace {

TSVector FromTable(const cfg::Vector3& v) {
    return {BattleNumber::FromTableFloat(v.x), BattleNumber::FromTableFloat(v.y),
            BattleNumber::FromTableFloat(v.z)};
}

// The battle's own table wins; the global configuration is asked only when the battle has none.
// The result can be null, which Init turns into a refusal.
const cfg::Combat::FFMissileCfg* MissileRecord(const Logic* logic, int id) {
    const cfg::Combat::FFMissile* table = logic != nullptr ? logic->missileTable : nullptr;
    if (table == nullptr && ::Oru::App::Config::ConfigManager::Tables() != nullptr) {
        table = ::Oru::App::Config::ConfigManager::Tables()->FFMissile();
    }
    return table != nullptr ? table->GetOrDefault(id) : nullptr;
}

// A flight rule's type id read once, so that a step tests its kind with one
// virtual call rather than one per kind it passes over.
struct FlyKind {
    // A null rule gets id 0, so As also tests the pointer: the id alone could match a kind whose
    // type id is 0.
    explicit FlyKind(const cfg::FlyMode* m) : mode(m), id(m != nullptr ? m->GetTypeId() : 0) {}
    template <class T>
    const T* As() const {
        static_assert(std::is_final_v<T>);
        return mode != nullptr && id == T::kTypeId ? static_cast<const T*>(mode) : nullptr;
    }
    template <class T>
    bool Is() const {
        return As<T>() != nullptr;
    }
    // The record id, as the coverage counts it.
    int RecordId() const {
        if (Is<cfg::FlyMode0>()) return 0;
        if (Is<cfg::FlyMode1>()) return 1;
        if (Is<cfg::FlyMode2>()) return 2;
        if (Is<cfg::FlyMode3>()) return 3;
        if (Is<cfg::FlyMode100>()) return 100;
        if (Is<cfg::FlyMode101>()) return 101;
        return -1;
    }
    const cfg::FlyMode* mode;
    std::int32_t id;
};

// The step through single precision, as the flown distance has always been
// summed.
FP SinglePrecision(FP dt) {
    return FP::FromFloat(dt.AsFloat());
}

}  // namespace

Missile* Missile::CreateMissile(Battle::Skill* skill, cfg::MissileType type, const TSVector& castPos,
                                const TSVector& flyDir, Battle::Logic* logic) {
    Missile* m = SpawnFromPool<Missile>(logic->Pools());
    if (m == nullptr) return nullptr;
    if (!m->Init(skill, type, castPos, flyDir, logic)) {
        // Init refuses before it stores the skill or raises any count, so ReleaseCounts finds null
        // pointers here and leaves the skill and caster as they were.
        RecycleToPool(m);
        return nullptr;
    }
    if (Global::BattleLog) {
        Vell::Log::Info("Missile Created by Skill: " + std::to_string(skill->ID) + ", Missile Info: \n" +
                        m->ToString());
    }
    return m;
}

Missile* Missile::CreateLightning(Battle::Skill* skill, Element* fromElem, const TSVector& fromPos,
                                  Element* targetElem, const TSVector& targetPos, Battle::Logic* logic) {
    Missile* m = SpawnFromPool<Missile>(logic->Pools());
    if (!m->Init(skill, cfg::MissileType::Lightning, fromPos, TSVector::zero, logic)) {
        RecycleToPool(m);
        return nullptr;
    }
    // Init has just aimed the missile at the skill's own target; these lines replace that with the
    // ends of this one segment, so they must come after it.
    m->BeginElem = fromElem;
    m->BeginPos = fromPos;
    m->SetTarget(targetElem);
    m->TargetPos = targetPos;
    return m;
}

bool Missile::Init(Battle::Skill* skill, cfg::MissileType type, const TSVector& posIn, const TSVector& dir,
                   Battle::Logic* logic) {
    if (skill == nullptr || skill->Cfg == nullptr) {
        Vell::Log::Error("Missile without a skill record refused");
        return false;
    }
    // The record comes from data: a missing one refuses the missile.
    const cfg::Combat::FFMissileCfg* record = MissileRecord(logic, skill->Cfg->MissileId);
    if (record == nullptr) {
        Vell::Log::Error("No Such Missile Data Found: " + std::to_string(skill->Cfg->MissileId) +
                         ", Skill: " + std::to_string(skill->ID));
        return false;
    }
    Logic = logic;
    Skill = skill;
    // Holds the latest missile only: a second one from the same skill overwrites it. The count
    // below is what tracks them all.
    skill->BulletSubsidiary = this;
    skill->childNum += 1;
    CasterRole = skill->Caster;
    if (CasterRole != nullptr) CasterRole->childNum += 1;

    missileType = type;
    // Sides are signed numbers, so negating the side the skill is against gives the missile's own
    // side.
    Side = static_cast<cfg::SideType>(-skill->AntiSide);
    AffectedSide = skill->AffectedSide();
    BattleInstance = CasterRole != nullptr && CasterRole->Logic != nullptr
                         ? CasterRole->Logic->BattleInstance
                         : (logic != nullptr ? logic->BattleInstance : nullptr);
    // Goes through SetTarget and not a plain assignment, so that a bullet target's life number is
    // noted with it.
    SetTarget(skill->TargetElem);
    TargetPos = skill->TargetPos;

    cfg = record;
    FlyMode = record->FlyMode.get();
    FlyHeight = record->FlyHeight;
    LeftAttackCount = record->LeftAttackCount;
    LightningTotalTime = record->LightningTotalTime;
    LightningStartTime = record->LightningStartTime;
    FlyWeek = FP(record->FlyWeek);
    FlyOffSet = FP(record->FlyOffSet);
    FlySpeed = FP(record->FlySpeed);
    WhiplashAngleSpeed = FP(record->WhiplashAngleSpeed);
    Gravity = FP(record->FlyGravity);
    // The record holds milliseconds and the flight works in seconds: 1500 becomes 1.5.
    FlyTime = FP::FromFloat(static_cast<float>(record->FlyTime) / 1000.0f);
    CollideMode = static_cast<cfg::CollideMode>(skill->CollideMode());
    canBeKilled = skill->Cfg->AllowBeKilled;
    // This only caps the distance measured below. OutOfLifeOrRange reads the record's FlyRange
    // itself, so a record with a range below 1 flies without a distance limit.
    maxRange = record->FlyRange < 1 ? 10000 : record->FlyRange;
    bounceMode = record->FlyBounceMode;
    HitTimes.clear();
    // Room for a crowd's worth of struck elements from the start, so a pooled
    // missile does not grow its list again each time it meets a denser lane.
    if (HitTimes.capacity() < 32) HitTimes.reserve(32);
    LastHitTarget = nullptr;

    TSVector pos = posIn;
    if (skill->IsInstant()) pos += MathUtil::RotatePosition(FromTable(record->CastOffset), dir);
    SetPosition(pos, false);
    // Read after the cast offset is applied, since the arcs compute their height from the point
    // where the missile really starts.
    initHeight = CurrPosition.z;
    startCenterPos = pos;
    SetFaceDirection(dir.normalized(), false);
    MoveVelocity = FaceDirection() * FlySpeed;
    Radius = skill->Cfg->MissileRadius;
    FlyElapsedTime = FP::Zero;

    if (type == cfg::MissileType::Boomerang) {
        boomerangFlyTime = FP::Zero;
        // The time to cover the range once, replacing the record's FlyTime. A range of 600 at
        // speed 300 turns back after 2 s, and OutOfLifeOrRange ends the flight at 4 s.
        FlyTime = FP(record->FlyRange) / FlySpeed;
        MoveVelocity = FaceDirection() * FlySpeed;
    } else if (type == cfg::MissileType::Missile) {
        if (FlyModeAs<cfg::FlyMode0>(FlyMode) != nullptr) {
            TSVector shift = FromTable(record->DropPointShift);
            if (skill->TargetElem != nullptr)
                shift = MathUtil::RotatePosition(shift, skill->TargetElem->FaceDirection());
            // Moves the skill's aim point, not the missile's TargetPos, which was copied earlier.
            // The distance and the warning effect below both read the skill's point, so the shifts
            // have to come before them.
            skill->TargetPos += shift;
        }
        if (record->RandomMigration.size() >= 2) {
            skill->TargetPos.x +=
                FP(Logic->Random().TSRandInRange(record->RandomMigration[0], record->RandomMigration[1]));
        }
        const FP dist = MathUtil::TSMagnitude(skill->TargetPos - CurrPosition, FP(maxRange));
        if (FlyModeAs<cfg::FlyMode1>(FlyMode) != nullptr) {
            // With a FlyTime of 0 the call fails and the face keeps the direction given at launch.
            if (SetTimedArcSpeeds(dist, skill->ID))
                SetFaceDirection(MathUtil::TSNormalized(skill->TargetPos - CurrPosition), true);
        } else if (FlyModeAs<cfg::FlyMode2>(FlyMode) != nullptr) {
            SetLobSpeeds(dist);
        } else if (FlyModeAs<cfg::FlyMode101>(FlyMode) != nullptr) {
            if (skill->TargetElem != nullptr) {
                // It leaves facing away from its target, a little off along
                // x, and the steering turns it round.
                TSVector d = MathUtil::TSNormalized(CurrPosition - skill->TargetElem->CurrPosition);
                const int r = Logic->Random().TSRandInRange(-1, 1);
                // The shift is never zero: -1 gives -0.2, 0 gives 0.1 and 1 gives 0.2. Steering
                // blends the face towards the target, and a blend of two exactly opposite vectors
                // stays on their common line, so without the shift the missile might never swing
                // round to the side.
                d.x += r < 0 ? FP(r - 1) / FP(10) : FP(r + 1) / FP(10);
                SetFaceDirection(d, true);
            }
        } else {
            SpeedXY = FlySpeed;
        }
        // Fly mode 101 sets no SpeedXY above, and does not need this velocity: its step moves
        // along the face at FlySpeed.
        MoveVelocity = FaceDirection() * SpeedXY;
    }
    if (!skill->Cfg->BulletWarningEffect.empty()) {
        if (IBattleScene* scene = BattleInstance) {
            // Logic units are a hundredth of a world unit here, so a target x of 250 shows the
            // warning at 2.5.
            warneff = scene->PlayEffect(skill->Cfg->BulletWarningEffect,
                                        Vell::Vector3{skill->TargetPos.x.AsFloat() / 100.0f, 1.0f, 0.0f},
                                        Vell::Vector3{1, 0, 0}, Vell::Vector3{1, 1, 1});
        }
    }
    return true;
}

// Half the time is spent rising and half falling, which fixes both gravity and launch speed; the
// record's gravity is overwritten. For a distance of 600, a FlyTime of 2 and a FlyHeight of 100,
// SpeedXY is 300 and Gravity and SpeedZ are both 200. The height gained is then 200 - 100 = 100
// after 1 s and 400 - 400 = 0 after 2 s.
bool Missile::SetTimedArcSpeeds(FP dist, int skillId) {
    if (MathUtil::IsZero(FlyTime)) {
        Vell::Log::Error("FlyTime Could not be 0 when FlyMode is 1, Skill: " + std::to_string(skillId));
        return false;
    }
    const FP half = FlyTime / FP(2);
    SpeedXY = dist / FlyTime;
    Gravity = FP(2 * FlyHeight) / (half * half);
    SpeedZ = Gravity * half;
    return true;
}

// The flight lasts dist / FlySpeed, and SpeedZ is chosen so that the height is 0 at that moment.
// With gravity 200, distance 600 and speed 300 that is 200 * 600 / 600 = 200, landing after 2 s. A
// start at height 100 takes off 100 * 300 / 600 = 50, and 100 + 150 * 2 - 400 is again 0.
void Missile::SetLobSpeeds(FP dist) {
    SpeedXY = FlySpeed;
    // Without gravity there is nothing to throw against, and a zero speed would divide by zero, so
    // both cases fly level.
    if (Gravity == FP::Zero || FlySpeed == FP::Zero) {
        SpeedZ = FP::Zero;
    } else {
        SpeedZ = Gravity * dist / (FP(2) * FlySpeed);
        if (CurrPosition.z != FP::Zero) SpeedZ -= CurrPosition.z * FlySpeed / dist;
    }
}

// Re-aims at a fixed point and works out the speeds again for the new distance. FlyElapsedTime and
// initHeight are left alone although the arc's height is computed from both, so the new speeds fit
// a missile that has not begun its flight. Modes other than 0, 1 and 2 keep the SpeedXY they had.
void Missile::SetFlyDestPos(const TSVector& destPos) {
    SetTarget(nullptr);
    TargetPos = destPos;
    const FP dist = MathUtil::TSMagnitude(destPos - CurrPosition, MathUtil::MagnThreshold);
    if (FlyModeAs<cfg::FlyMode0>(FlyMode) != nullptr) {
        SpeedXY = FlySpeed;
    } else if (FlyModeAs<cfg::FlyMode1>(FlyMode) != nullptr) {
        SetTimedArcSpeeds(dist, Skill != nullptr ? Skill->ID : 0);
    } else if (FlyModeAs<cfg::FlyMode2>(FlyMode) != nullptr) {
        SetLobSpeeds(dist);
    }
    const TSVector dir = MathUtil::TSNormalized(TargetPos - CurrPosition);
    MoveVelocity = dir * SpeedXY;
    SetFaceDirection(dir + TSVector{0, 0, 1} * SpeedZ, true);
}

// Sets the course once; later steps do not re-aim this velocity, and only fly mode 101 steers
// towards TargetElem as it flies. The tracking flag also narrows the hit test to the target.
// Without a target the missile follows the caster's facing and may hit any role its search allows.
void Missile::TrackTarget(Element* pTarget) {
    tracking = true;
    SetTarget(pTarget);
    const FP speed = cfg != nullptr ? FP(cfg->FlySpeed) : FlySpeed;
    if (pTarget != nullptr) {
        // A position marks the foot of a body, so half the height is added to aim at its middle.
        const TSVector aim = pTarget->CurrPosition + TSVector{FP::Zero, FP::Zero, pTarget->GetHalfHeight()};
        MoveVelocity = (aim - CurrPosition).normalized() * speed;
    } else if (CasterRole != nullptr) {
        MoveVelocity = CasterRole->FaceDirection() * speed;
    } else {
        Vell::Log::Error("Track Effect have neither Target nor Caster: " +
                         std::to_string(Skill != nullptr ? Skill->ID : 0));
        MoveVelocity = {0, 1, 0};
    }
    SetFaceDirection(MoveVelocity.normalized(), true);
}

// All changes of target should pass here, as the pointer, the lost flag and the life number belong
// together. If a bullet is aimed at in life 4 and returns to the pool, its number becomes 5, and
// CheckTargetLoss sees the mismatch even when it is already flying again.
void Missile::SetTarget(Element* target) {
    TargetElem = target;
    targetLost_ = false;
    targetLife_ = target != nullptr && target->ElemType == cfg::ElementType::Bullet
                      ? static_cast<const Missile*>(target)->life_
                      : 0;
}

void Missile::CheckTargetLoss() {
    if (TargetElem == nullptr || TargetElem->ElemType != cfg::ElementType::Bullet) return;
    const auto* bullet = static_cast<const Missile*>(TargetElem);
    if (bullet->Running && bullet->life_ == targetLife_) return;
    // A stopped bullet soon goes back to its pool and may fly again for
    // another skill, so it is let go at once.
    TargetElem = nullptr;
    // Only a tracking missile is marked lost and stops hitting. An untracked one merely forgets
    // the target and goes on striking whatever it meets.
    targetLost_ = tracking;
}

// Beyond the base stop this tells the skill that the bullet disappeared and ends the warning
// effect; calls to Element::Stop do neither. The counter is set to 1 for a grace tick, which the
// next update lowers to 0.
void Missile::Stop(bool immediate) {
    Element::Stop();
    if (Skill != nullptr) Skill->CalculateAdditiveEffect(SkillEffectPoint::BULLET_DISAPPEARED, nullptr, 0);
    StopFrameCounter = immediate ? 0 : 1;
    StopWarningEffect();
}

void Missile::StopWarningEffect() {
    if (warneff == nullptr) return;
    if (IEffectController* view = warneff->GetEffectController(false)) view->Stop();
    // Cleared so that a second Stop in the same life does not stop the effect again.
    warneff = nullptr;
}

void Missile::CheckPlayHitSound() {
    if (Skill == nullptr || Skill->Cfg == nullptr || Skill->Cfg->HitSound.empty()) return;
    if (auto* view = dynamic_cast<IEffectController*>(Controller()))
        view->PlayHitSound(Logic, Skill->Cfg->HitSound);
}

void Missile::OnLogicUpdate(FP dt) {
    if (Logic != nullptr) FixedUpdateTime = Logic->FixedLogicTime;
    // Comes before the test for a stopped missile, so a pause also freezes the grace counter.
    if (IsPause) return;
    if (!Running) {
        --StopFrameCounter;
        return;
    }
    CheckTargetLoss();
    // The default for flights that write no position of their own, such as lightning between
    // jumps; otherwise the last step's value would be committed again.
    NextPosition = CurrPosition;
    FlightStep(dt);
    UpdateLightningData(dt);
    // Must run before SetPosition, because the hit test sweeps the segment from CurrPosition to
    // NextPosition. A hit that stops the missile does not cut the update short: the move is still
    // committed and the range still tested.
    CheckMissileHitObject(dt);
    SetPosition(NextPosition, true);
    if (OutOfLifeOrRange(dt)) {
        // The base stop is used so that the grace counter stays as a Stop(false) in
        // OutOfLifeOrRange may have left it. LayEndTrap can be repeated freely, as it acts once
        // per life.
        Element::Stop();
        LayEndTrap();
    }
    if (Global::BattleLog) Vell::Log::Info("Missile Updated: \n" + ToString());
}

void Missile::FlightStep(FP dt) {
    // Returning before FlyElapsedTime advances also keeps lightning out of the sweep, since
    // CheckMissileHitObject does nothing while that time is zero. Its jumps are made in
    // UpdateLightningData.
    if (missileType == cfg::MissileType::Lightning) return;
    if (FlyDelayTime > FP::Zero) {
        FlyDelayTime -= dt;
        // Held at zero so that a waiting missile hits nothing. The step in which the delay runs
        // out is spent waiting too: 0.05 s at a tick of 0.034 s holds the missile for two steps.
        FlyElapsedTime = FP::Zero;
        NextPosition = CurrPosition;
        return;
    }
    FlyElapsedTime += dt;
    const FP t = FlyElapsedTime;
    const FlyKind kind(FlyMode);
    if (FlyMode != nullptr && Logic != nullptr)
        Logic->Coverage.Hit(RuleKind::MissileFlyMode, kind.RecordId());
    if (kind.Is<cfg::FlyMode0>()) {
        NextPosition = CurrPosition + MoveVelocity * dt;
        // A weave across the straight path, with FlyWeek as its wavelength and FlyOffSet as its
        // width. With 400 and 50 the missile is 50 to the side after 100 units and back on the
        // line after 200. The place is computed afresh from startCenterPos, so the sideways shifts
        // do not add up, and the remainder keeps the sine's argument within one turn.
        if (FlyWeek > FP::Zero) {
            const FP s = FlySpeed * t;
            const FP w = FixedMath::Sin((s % FlyWeek) / FlyWeek * FP::Pi * FP(2)) * FlyOffSet;
            const TSVector u = MoveVelocity.normalized();
            NextPosition = startCenterPos + u * s;
            if (!MathUtil::IsZero(w)) NextPosition += MathUtil::RotateAngle(u * w, FP(90));
        }
    } else if (kind.Is<cfg::FlyMode1>() || kind.Is<cfg::FlyMode2>()) {
        NextPosition = CurrPosition + MoveVelocity * dt;
        // Height comes from the total time and not from the last step, so rounding does not build
        // up over the arc. It replaces any vertical part MoveVelocity added above.
        NextPosition.z = initHeight + SpeedZ * t - Gravity * t * t / FP(2);
        TurnFaceAlong(MoveVelocity + TSVector{0, 0, 1} * (SpeedZ - Gravity * t), true);
    } else if (const auto* m3 = kind.As<cfg::FlyMode3>()) {
        // Distance under steady acceleration: speed 300 with FlyParam3 at 100 gives 600 + 200 =
        // 800 after 2 s. A negative FlyParam3 slows the missile and can bring it back.
        const FP s = FlySpeed * t + (FP(m3->FlyParam3) * t * t) / FP(2);
        if (WhiplashAngleSpeed > FP::Zero) {
            SetFaceDirection(
                MathUtil::RotateAngle(FaceDirection(), WhiplashAngleSpeed * Const::FixedDeltaTime), true);
            // A negative FlyParam2 wears the turning speed down until it is no longer above zero,
            // and the face then holds. Since the position is measured from startCenterPos along
            // the face, each turn swings the whole path round the start.
            WhiplashAngleSpeed += FP(m3->FlyParam2) * Const::FixedDeltaTime;
        }
        NextPosition = startCenterPos + FaceDirection().normalized() * s;
    } else if (const auto* m100 = kind.As<cfg::FlyMode100>()) {
        const FP a(m100->FlyParams1 / 10);
        // FlyParams0 works as a period in milliseconds: at 500, a time of 0.5 s gives 360 degrees,
        // one full wave. FlyParams2 is added after the conversion and so is a phase in radians.
        const FP phi = ((t / FP(m100->FlyParams0)) * FP(360000)) / FP(180) * FP::Pi + FP(m100->FlyParams2);
        NextPosition = CurrPosition + MoveVelocity * dt;
        // Added to the height already reached, so the sine is a climb or drop for this step and
        // not an offset from a base line.
        NextPosition.z += a * FixedMath::Sin(phi);
        SetFaceDirection(NextPosition - CurrPosition, true);
    } else if (const auto* m101 = kind.As<cfg::FlyMode101>()) {
        const Role* role = RoleOfElement(static_cast<const Element*>(TargetElem));
        if (role != nullptr) {
            TSVector aim = role->CurrPosition;
            if (role->BaseData != nullptr) aim.z += FP(role->BaseData->RoleHeight / 2);
            const TSVector want = MathUtil::TSNormalized(aim - CurrPosition);
            if (!(FaceDirection() == want)) {
                // The share of the remaining turn made in each step, whatever dt is: 200 closes a
                // fifth of it. Blending changes the vector's length, which is why the move below
                // normalises the face to keep the speed constant.
                const FP k = FP::FromFloat(static_cast<float>(m101->FlyParams0) / 1000.0f);
                SetFaceDirection(FaceDirection() + (want - FaceDirection()) * k, true);
            }
        }
        // Only a role is steered at; without one a homing missile flies straight on.
        NextPosition = CurrPosition + FaceDirection().normalized() * (FlySpeed * dt);
    }
    if (missileType == cfg::MissileType::Boomerang) {
        boomerangFlyTime += dt;
        if (boomerangFlyTime > FlyTime && !boomrangeReversed) {
            FaceDirection(-FaceDirection());
            MoveVelocity = FaceDirection() * FlySpeed;
            boomrangeReversed = true;
            // Lets the element struck last on the way out be struck again on the way back; the
            // search skips LastHitTarget.
            LastHitTarget = nullptr;
        }
    }
}

void Missile::TurnFaceAlong(const TSVector& v, bool lerp) {
    // Whether the face moves is decided from doubles when they leave no doubt:
    // for a vector of length 2 to 8192 (each part then below the normalising
    // cap), the normalised components are within 1.5 raw steps of the true
    // unit vector, and normalised twice within 8; the doubles' own error is
    // far below a step, and a part too wide for them squares beyond the range.
    constexpr double kMinSquare = 4.0 * 18446744073709551616.0;
    constexpr double kMaxSquare = 1237940039285380274899124224.0;  // 2^90
    constexpr double kSlack = 64.0;
    constexpr auto kEpsilon = static_cast<double>(FP::Epsilon.RawValue());
    // The comparison holds a component below the epsilon, strictly.
    constexpr double kMoves = kEpsilon + kSlack, kHolds = kEpsilon - 1.0 - kSlack;
    const auto dx = static_cast<double>(v.x.RawValue()), dy = static_cast<double>(v.y.RawValue()),
               dz = static_cast<double>(v.z.RawValue());
    const double sum = dx * dx + dy * dy + dz * dz;
    if (sum >= kMinSquare && sum < kMaxSquare) {
        const double scale = 4294967296.0 / std::sqrt(sum);
        const double ux = dx * scale, uy = dy * scale, uz = dz * scale;
        // While a face is still deferred, the stored doubles stand for it; reading the real face
        // would force the normalising this method puts off.
        double fx = faceAlong_[0], fy = faceAlong_[1], fz = faceAlong_[2];
        if (!FaceDeferred()) {
            const TSVector& f = SettledFace();
            fx = static_cast<double>(f.x.RawValue());
            fy = static_cast<double>(f.y.RawValue());
            fz = static_cast<double>(f.z.RawValue());
        }
        const double ax = std::fabs(ux - fx), ay = std::fabs(uy - fy), az = std::fabs(uz - fz);
        if (ax >= kMoves || ay >= kMoves || az >= kMoves) {
            DeferFace(v);
            faceAlong_[0] = ux;
            faceAlong_[1] = uy;
            faceAlong_[2] = uz;
            // Set by hand, because this path skips SetFaceDirection, which otherwise receives the
            // flag.
            LerpFaceDir = lerp;
            return;
        }
        if (ax <= kHolds && ay <= kHolds && az <= kHolds) return;
    }
    SetFaceDirection(MathUtil::TSNormalized(v), lerp);
}

// True asks the caller to make the base stop. Running out of range stops the missile here instead
// and goes on to the ground test, so both can apply in one update. A boomerang ends by time alone
// and ignores distance and ground.
bool Missile::OutOfLifeOrRange(FP dt) {
    if (missileType == cfg::MissileType::Boomerang) {
        if (boomerangFlyTime >= FP(2) * FlyTime) {
            Vell::Log::Info("Effect Stopped by BoomerangFlyTime: " + FlyResource());
            return true;
        }
        return false;
    }
    // Counts nominal speed times time, not the path flown, so the acceleration of fly mode 3 and
    // any climb or weave do not use up range.
    flyDist += FlySpeed * SinglePrecision(dt);
    const int range = cfg != nullptr ? cfg->FlyRange : 0;
    if (range > 0 && flyDist >= FP(range)) {
        if (Skill != nullptr && Skill->Cfg != nullptr && !Skill->Cfg->HitEffect.empty()) {
            if (IBattleScene* scene = BattleInstance) {
                scene->RaisePlayEffectEvent(nullptr, Skill->hitEffect_skin, Skill->Cfg->HitEffectDummy,
                                            BattleMapManager::LogicToWorldPos(NextPosition),
                                            BattleMapManager::LogicToWorldDir(FaceDirection()), FP::Half, 0,
                                            false);
            }
        }
        Stop(false);
        LayEndTrap();
    }
    if (Skill != nullptr && Skill->Cfg != nullptr && Skill->Cfg->EarthMode &&
        MathUtil::IsLEZero(CurrPosition.z)) {
        // With an area centre the skill strikes at the landing point and the caller's base stop
        // ends the flight. Without one, Stop runs here and the skill hears of the disappearance.
        if (Skill->Cfg->AreaCenter != cfg::CenterType::None) {
            Skill->HitAtPos(CurrPosition, this);
        } else {
            Stop(false);
            LayEndTrap();
        }
        return true;
    }
    return false;
}

void Missile::LayEndTrap() {
    // Once per missile: the grounded earth-mode path would lay a second one.
    if (endTrapLaid_ || Skill == nullptr || Skill->Cfg == nullptr || Skill->Cfg->TilePitfallID == 0) return;
    // Set before the trap is created, so a failed attempt is not tried again in this life.
    endTrapLaid_ = true;
    if (Logic == nullptr) return;
    if (Pitfall* p =
            Pitfall::Create(Logic, Skill->Cfg->TilePitfallID, Skill, CurrPosition, nullptr, nullptr)) {
        Logic->AddTrap(p);
    }
}

void Missile::SetController(IElementController* controller) {
    // The base keeps any controller, even one refused below; only an effect controller is
    // registered with the scene.
    Element::SetController(controller);
    if (controller == nullptr) return;
    if (dynamic_cast<IEffectController*>(controller) == nullptr) {
        Vell::Log::Error("Passed In Controller is not EffectController");
        return;
    }
    if (BattleInstance != nullptr) BattleInstance->AddEffectController(controller);
}

// Undoes the two increments made in Init. A role or skill whose collection was put off goes back
// to its pool when its last missile does: a count of 1 drops to 0 and the owner is recycled here.
// The caster comes first, while the skill is still held, so that the skill's pointer to it can be
// cleared.
void Missile::ReleaseCounts() {
    if (CasterRole != nullptr) {
        CasterRole->childNum -= 1;
        if (CasterRole->childNum < 1 && CasterRole->delayCollect) {
            if (CasterRole->ElemType == cfg::ElementType::Role) RecycleToPool(CasterRole);
            if (Skill != nullptr) Skill->Caster = nullptr;
        }
    }
    if (Skill != nullptr) {
        Skill->childNum -= 1;
        if (Skill->childNum < 1 && Skill->delayCollet) RecycleToPool(Skill);
    }
}

void Missile::Recycle() {
    // Has to run first, as it needs the Skill and CasterRole pointers cleared below.
    ReleaseCounts();
    // The one value that must outlive the reset: it tells missiles aiming at this bullet that it
    // is no longer the same one.
    ++life_;
    targetLife_ = 0;
    targetLost_ = false;
    roleList.clear();
    HitTimes.clear();
    BounceElemList.clear();
    Skill = nullptr;
    CasterRole = nullptr;
    BattleInstance = nullptr;
    ParentCaster = nullptr;
    FlyMode = nullptr;
    // Init does not set every field again: flyDist, tracking, FlyDelayTime and StopFrameCounter
    // start the next flight with what is written in this method. A new field that Init leaves
    // alone needs its reset here too.
    FlyWeek = FlyOffSet = FlyTime = FlySpeed = WhiplashAngleSpeed = FlyDelayTime = FP::Zero;
    FlyHeight = 0;
    canBeKilled = false;
    Gravity = SpeedXY = SpeedZ = FlyElapsedTime = initHeight = FP::Zero;
    AffectedSide = cfg::SideType::Both;
    missileType = cfg::MissileType::Missile;
    CollideMode = {};
    LeftAttackCount = 0;
    bounceMode = cfg::RebounceMode::Default;
    startCenterPos = CollidePos = TargetPos = BeginPos = TSVector::zero;
    HaveCollide = false;
    CollideRate = flyDist = FP::Zero;
    maxRange = 2147483647;
    tracking = false;
    TargetElem = BeginElem = LastHitTarget = nullptr;
    boomrangeReversed = false;
    boomerangFlyTime = FP::Zero;
    DirIdx = CastCount = MultiCount = 0;
    cfg = nullptr;
    LightningTotalTime = LightningStartTime = 0;
    warneff = nullptr;
    StopFrameCounter = 0;
    endTrapLaid_ = false;
    // The view of this life is not the next life's: a reused missile or trap
    // without a view of its own must not stop or sound another element's.
    Controller(nullptr);
}

std::string Missile::ToString() const {
    return "Missile By Skill: " + std::to_string(Skill != nullptr ? Skill->ID : 0) + "\n" +
           "CurrPosition: " + CurrPosition.ToString() + "\n" + "Move Velocity: " + MoveVelocity.ToString() +
           ", Move Speed: " + SpeedXY.ToString() + "\n";
}

}  // namespace App::Runtime::Battle
