/*
 * Runs a battle trap from creation to its return to the pool. Create finds the record and
 * InitPitfall copies its settings, then OnLogicUpdate waits out the start delay and from there
 * repeats one chain: move, turn, scan the area, strike, spawn children, age. The scan fills
 * inRangeRoleList, which the trigger and end actions read, so both its content and its order
 * affect who is struck. Skills do the actual work through the replaceable ITrapSkillOps, and the
 * counts taken on them and on the caster are kept until ClearAllSkill gives them back. OnStop ends
 * a trap with its end action, while Stop and Interrupt end it without one.
 */
#include "App/Runtime/Battle/Logic/Missile/Pitfall.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "App/Config/ConfigManager.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Map/RoleGrid.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Scene/IBattleScene.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/BattleLog.h"
#include "App/Runtime/Battle/Logic/Utils/BattleNumber.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "App/Runtime/Battle/Logic/Utils/RecordKind.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Vell/Core/Log.h"
#include "Vell/Math/FixedQuaternion.h"
#include "Vell/Math/Mathf.h"

namespace App::Runtime::Battle {

namespace {

// Table floats become fixed point here, component by component, so the battle logic computes on
// fixed-point values from then on.
TSVector FromTable(const cfg::Vector3& v) {
    return {BattleNumber::FromTableFloat(v.x), BattleNumber::FromTableFloat(v.y),
            BattleNumber::FromTableFloat(v.z)};
}

// Membership that tries the slot after the last match first: from one tick
// to the next a trap's roles in range are mostly the same, in the same order,
// so a crowd standing in it costs a pass instead of a search per role.
bool HasFrom(const std::vector<Role*>& list, const Role* r, std::size_t& cursor) {
    // With list {A, B, C} and A gone from the area, asking for B misses at slot 0, finds it by
    // search at slot 1 and sets the cursor to 2, so C matches at once. A failed search leaves the
    // cursor where it was. Start a new walk with the cursor at 0.
    if (cursor < list.size() && list[cursor] == r) {
        ++cursor;
        return true;
    }
    const auto it = std::find(list.begin(), list.end(), r);
    if (it == list.end()) return false;
    cursor = static_cast<std::size_t>(it - list.begin()) + 1;
    return true;
}

// The slot of an open-addressed address index holding r, or the empty one
// where it would go.
std::size_t AddressSlot(const std::vector<const Role*>& index, const Role* r) {
    // The mask works only for a non-empty index whose size is a power of two; ReserveStruck and
    // NoteStruck start from 16 and double, which keeps that true.
    const std::size_t mask = index.size() - 1;
    // The low address bits hardly differ between aligned objects, so they are shifted out, and the
    // upper half of the product is used because the multiplication mixes those bits best.
    std::size_t i =
        static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(r) >> 4) * 0x9E3779B97F4A7C15ull >> 32) &
        mask;
    while (index[i] != nullptr && index[i] != r) i = (i + 1) & mask;
    // The probe ends because NoteStruck keeps at least half of the slots empty. A full index
    // without r would loop forever.
    return i;
}

// Leaving takes off the buffs a trap's skill gave; a skill whose record gives
// no buff (the only source of buffs kept by skill) leaves nothing to take.
bool MayGiveBuffs(const Skill* s) {
    // A skill without a record counts as giving no buffs.
    return s->Cfg != nullptr && (!s->Cfg->BuffIDs_Ref.empty() || s->Cfg->SkillStartAddBuff != 0);
}

// Table times are whole milliseconds and the logic runs on seconds: 1500 becomes 1.5.
FP MsAsDouble(int ms) {
    return FP::FromDouble(static_cast<double>(ms) / 1000.0);
}

TSVector Euler(const TSVector& e, const TSVector& v) {
    return Vell::TSQuaternion::Euler(e.x, e.y, e.z) * v;
}

// One set of operations serves all traps. RangeScanDue compares g_ops with the address of this
// default object, so a replacement also turns off the skipping of scans.
ITrapSkillOps g_defaultOps;
ITrapSkillOps* g_ops = &g_defaultOps;

// The number serves only the coverage record in Move; a follow record of an unlisted type gives
// -1.
int FollowTypeId(const cfg::followType* f) {
    if (RecordAs<cfg::followType0>(f) != nullptr) return 0;
    if (RecordAs<cfg::followType1>(f) != nullptr) return 1;
    if (RecordAs<cfg::followType2>(f) != nullptr) return 2;
    if (RecordAs<cfg::followType3>(f) != nullptr) return 3;
    if (RecordAs<cfg::followType4>(f) != nullptr) return 4;
    if (RecordAs<cfg::followType5>(f) != nullptr) return 5;
    if (RecordAs<cfg::followType6>(f) != nullptr) return 6;
    return -1;
}

}  // namespace

Skill* ITrapSkillOps::GetCasterSkill(Role* caster, int id) {
    return caster != nullptr ? caster->GetSkillById(id, false) : nullptr;
}

Skill* ITrapSkillOps::AddExtraSkill(Role* caster, int id, Battle::Logic*) {
    return caster != nullptr ? caster->AddExtraSkill(id) : nullptr;
}

void ITrapSkillOps::HitTarget(Battle::Skill* skill, Role* target, Pitfall* trap) {
    if (skill != nullptr && target != nullptr) skill->HitTarget(target, trap);
}

// Lets the skill strike from a given point for one call. With a null sourcePos the skill's present
// source setting is used as it stands, which is what OnEnterRange relies on.
void ITrapSkillOps::AttackPoint(Battle::Skill* skill, const TSVector* sourcePos, Pitfall*) {
    if (skill == nullptr) return;
    // Saved before the override because the skill may be the caster's own, shared with its normal
    // casts.
    const bool hadSource = skill->HaveSourcePos;
    const TSVector oldSource = skill->SourcePos;
    if (sourcePos != nullptr) {
        skill->HaveSourcePos = true;
        skill->SourcePos = *sourcePos;
    }
    skill->OnAttackPoint(nullptr);
    // The caster's own skill casts from itself again afterwards.
    skill->HaveSourcePos = hadSource;
    skill->SourcePos = oldSource;
}

void ITrapSkillOps::ClearCastingTrap(Battle::Skill* skill, Pitfall* trap) {
    // Only the skill's own casting trap: another trap of it goes on.
    if (skill != nullptr && skill->castingTrap == trap) skill->ClearCastingTrap(false);
}

void ITrapSkillOps::RemoveSkillBuff(Role* role, Battle::Skill* skill) {
    if (role != nullptr && skill != nullptr) role->RemoveSkillBuff(skill);
}

bool ITrapSkillOps::FindTarget(Battle::Skill* skill) {
    return skill != nullptr && skill->FindTarget();
}

// Null brings back the default operations. The pointer is kept, not owned, so the object passed
// must live until it is replaced.
void Pitfall::SetSkillOps(ITrapSkillOps* ops) {
    g_ops = ops != nullptr ? ops : &g_defaultOps;
}
ITrapSkillOps& Pitfall::SkillOps() {
    return *g_ops;
}

// The battle's own table comes first and the global configuration serves only when the battle has
// none. Callers must handle null, which stands for no table or no record.
const cfg::Combat::FFPitfallCfg* Pitfall::Record(const Battle::Logic* logic, int id) {
    const cfg::Combat::FFPitfall* table = logic != nullptr ? logic->pitfallTable : nullptr;
    if (table == nullptr && ::Oru::App::Config::ConfigManager::Tables() != nullptr) {
        table = ::Oru::App::Config::ConfigManager::Tables()->FFPitfall();
    }
    return table != nullptr ? table->GetOrDefault(id) : nullptr;
}

// Both refusals come before the pool is touched, so a failed Create leaves no trap and no raised
// count behind. Past them logic is dereferenced and must not be null. The new trap is not added to
// the battle here; UpdateChildPitfall, for one, does that itself with AddTrap.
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
    Pitfall* p = SpawnFromPool<Pitfall>(logic->Pools());
    p->InitPitfall(logic, *record, skill, position, target, parent);
    return p;
}

// Order matters in here: the sides, caster and parent are set before InitialFacing reads them, the
// facing before MoveVelocity is derived from it, and the caster before GetSkill looks for the
// trigger skill.
void Pitfall::InitPitfall(Battle::Logic* logic, const cfg::Combat::FFPitfallCfg& r, Battle::Skill* skill,
                          const TSVector& position, Element* target, Element* parent) {
    Logic = logic;
    ElemType = cfg::ElementType::Pitfall;
    Skill = skill;
    // This count on the skill, like the one on the caster below, is the trap's own. It is not
    // entered in heldSkills_ or heldCasterCounts_, so ReleaseHeld does not give it back.
    skill->childNum += 1;
    CasterRole = skill->Caster;
    if (CasterRole != nullptr) Side = CasterRole->Side;
    AffectedSide = skill->AffectedSide();
    BattleInstance = logic != nullptr ? logic->BattleInstance : nullptr;
    trapId = r.ID;
    TargetElem = target;
    ParentCaster = parent;
    startAffectRoleList.clear();
    inRangeRoleList.clear();
    inNewRangeRoleList.clear();
    // The record is kept by pointer and read again on later ticks, so it has to outlive the trap's
    // use of it.
    pitfallData = &r;
    if (CasterRole != nullptr) CasterRole->childNum += 1;
    // Zero means no time limit: CheckLifeTime then returns before it counts anything down.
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
    // A size of practically zero is taken as not set and shown at normal scale, as an effect
    // scaled to 0 would be invisible.
    EffectScale = std::fabs(r.EffectSize) < 0.001f ? 1.0f : r.EffectSize;
    childPitfallList.assign(r.APitfal.begin(), r.APitfal.end());
    childPitfallTimeList.assign(r.APitfalTime.begin(), r.APitfalTime.end());
    childPitfallIndex = 0;
    pitfallTime = 0;
    InitialFacing(r, target);
    SetPosition(position, false);
    SpeedXY = FP(r.Speed);
    MoveVelocity = FaceDirection() * SpeedXY;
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
    // Held in seconds as a double and turned into fixed point at the comparisons; RangeScanDue and
    // PerformTriggerAction must convert it the same way to agree on the striking tick.
    triggerInterval = static_cast<double>(r.TriggerInterval) / 1000.0;
    triggerTimer = FP::Zero;
    ClearStruck();
    // No scan has been made yet, so the first RangeScanDue must answer true.
    rangeListExact_ = false;
    rangeScanList_ = nullptr;
    // The trigger skill is fetched now, since Turn may aim by it from the first running tick. The
    // start, enter and end skills are fetched when their action is first needed.
    if (triggerAction > 0) {
        triggerSkill = GetSkill(triggerAction, logic);
        if (triggerSkill != nullptr) {
            Hold(triggerSkill);
        } else {
            Vell::Log::Error("No Trigger Skill Found by: " + std::to_string(triggerAction));
        }
    }
    // Plays at creation, before the start delay has run; the trap's lasting effect comes later, in
    // CreateTrapEffect.
    if (!r.StartEffect.empty()) {
        if (IBattleScene* scene = BattleInstance) {
            scene->PlayEffect(r.StartEffect, BattleMapManager::LogicToWorldPos(CurrPosition),
                              BattleMapManager::LogicToWorldDir(FaceDirection()), {1, 1, 1});
        }
    }
    // Running and enabled_ let the update through, while started stays false until the delay is
    // over.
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

// Places a trap by its record relative to the caster or the target. When the element a position
// type needs is null, and for types not listed, the table offset itself is the position.
TSVector Pitfall::CalculatePitfallPos(const cfg::Combat::FFPitfallCfg* r, const Element* caster,
                                      const Element* target) {
    if (r == nullptr) return TSVector::zero;
    const TSVector offset = FromTable(r->PosOffset);
    TSVector pos = offset;
    switch (r->PosType) {
        case 0:
            // The offset is written for a reference facing and is turned into the caster's, so a
            // trap set in front stays in front whichever way the caster looks.
            if (caster != nullptr)
                pos = caster->CurrPosition + MathUtil::RotatePosition(offset, caster->FaceDirection());
            break;
        case 1:
            if (target != nullptr)
                pos = target->CurrPosition + MathUtil::RotatePosition(offset, target->FaceDirection());
            break;
        case 3:
            if (target != nullptr && caster != nullptr) {
                const int a = offset.x.AsInt(), b = offset.y.AsInt(), c = offset.z.AsInt();
                const int r3 = caster->Logic->Random().TSRandInRange(std::max(0, a - c), std::min(0, c - b));
                // Here the offset's z is a gap to keep clear around the caster, not a height. With
                // c = 3 a draw of 2 becomes 5, -2 becomes -5 and 0 becomes -3, so the trap lands
                // at least 3 away; with c below 1 the draw is used unchanged.
                const int dx = c < 1 ? r3 : (r3 >= 1 ? r3 + c : r3 - c);
                pos = {caster->CurrPosition.x + FP(dx), caster->CurrPosition.y, caster->CurrPosition.z};
            }
            break;
        default:
            break;
    }
    // A trap that is not airborne is put on the ground whatever height the offset or the element
    // had.
    if (!r->InAir && !MathUtil::IsZero(pos.z)) pos.z = FP::Zero;
    return pos;
}

// Picks a base direction by FaceMode, then tilts it by FaceAngle. Modes 3, 5 and 6 keep the
// default along x; for 5 and 6 Turn aims the trap once it runs. A missing target or an unknown
// mode is logged and also leaves the default.
void Pitfall::InitialFacing(const cfg::Combat::FFPitfallCfg& r, const Element* target) {
    TSVector base{1, 0, 0};
    switch (r.FaceMode) {
        case 0:
            // A child trap takes the facing of the trap that spawned it before that of the caster.
            if (ParentCaster != nullptr) {
                base = ParentCaster->FaceDirection();
            } else if (CasterRole != nullptr) {
                base = CasterRole->FaceDirection();
            }
            break;
        case 1:
            if (target != nullptr) {
                base = target->FaceDirection();
            } else {
                Vell::Log::Error("Pitfall Face Mode is Target Face, but have no target");
            }
            break;
        case 3:
        case 5:
        case 6:
            break;
        case 4:
            // Too few angles leave the default direction and make no random draw.
            if (r.FaceAngle.size() >= 2) {
                // In single precision: the angle, its radians and the sine and
                // cosine (taken in double and rounded to float, as the engine's).
                const float theta = static_cast<float>(
                    r.FaceAngle[1] + Logic->Random().TSRandInRange(r.RandomRotate, 180 - r.RandomRotate));
                // With FaceAngle[1] = 10 and RandomRotate = 30 the draw lies between 30 and 150,
                // so theta lies between 40 and 160. The direction is then built in the ground
                // plane of x and z, with y at zero.
                const float rad = theta * Vell::Mathf::Deg2Rad;
                base = {FP::FromFloat(static_cast<float>(std::cos(static_cast<double>(rad)))), FP::Zero,
                        FP::FromFloat(static_cast<float>(std::sin(static_cast<double>(rad))))};
            }
            break;
        default:
            Vell::Log::Error("Unknown Pitfall Face Mode: " + std::to_string(r.FaceMode));
            break;
    }
    const TSVector e = MathUtil::ListToTSVector(r.FaceAngle);
    TSVector facing = base;
    // A base that does not point towards positive x gets the negated angles, so the tilt is
    // mirrored for a trap facing the other way.
    if (!MathUtil::IsZero(e))
        facing = TSVector::Dot(base, TSVector::right) > FP::Zero ? Euler(e, base) : Euler(-e, base);
    FaceDirection(TSVector::zero);  // so the set below always takes
    SetFaceDirection(facing, false);
    // With a random rotation the untilted base is the final facing. In mode 4 the table angle has
    // already gone into that base.
    if (r.RandomRotate >= 1) SetFaceDirection(base, false);
}

namespace {

// The affected side's alive roles that may lie within the trap's area, in
// their list's order: every one that does, perhaps with a few more.
void RolesMaybeWithin(const Pitfall& trap, std::vector<Role*>& out) {
    // Gathers candidates for the scan; WithinArea still has to test them. The cheap path through
    // the grid and the full list must give the same order, since the order ends up in
    // inRangeRoleList.
    Logic& logic = *trap.Logic;
    const RoleList& alive = logic.AliveRoles(trap.AffectedSide);
    const cfg::EShape shape = trap.shapeType;
    const TSVector& at = trap.CurrPosition;
    // A round area holds no point beyond its radius plus one unit (the
    // test's rounding) on either ground axis. The log names every test, so
    // with it on all roles are tested.
    const bool round =
        shape == cfg::EShape::Circle || shape == cfg::EShape::SemiCircle || shape == cfg::EShape::Quadrant;
    RoleGrid& grid = logic.Grid();
    const std::vector<Role*>* near = nullptr;
    // The grid serves only when the shape has a radius, the radius and both ground coordinates can
    // be placed in it, and it is ready. Otherwise the whole alive list is used.
    if (round && !Global::BattleLog && RoleGrid::Placeable(trap.WithinAreaParam.x) &&
        RoleGrid::Placeable(at.x) && RoleGrid::Placeable(at.y) && grid.Ready()) {
        // A radius of 3 gives a reach of 4, so the box around a trap at x = 10 runs from 6 to 14.
        const FP reach = FP::Abs(trap.WithinAreaParam.x) + FP::One;
        near = grid.Near(alive, at.x - reach, at.y - reach, at.x + reach, at.y + reach);
    }
    // A null answer from the grid also falls back to the full list.
    if (near == nullptr) near = &alive.Items();
    // Copied into the caller's buffer, so the scan does not walk a list owned by the grid or the
    // battle.
    out.assign(near->begin(), near->end());
}

}  // namespace

// Tests a position against the trap's present place and facing, so call it after Move and Turn. A
// circle with a z parameter above zero takes the full test; with the battle log on the shortcut is
// skipped too, as the full test is what gets logged.
bool Pitfall::WithinArea(const TSVector& pos) const {
    const TSVector offset = pos - CurrPosition;
    // A flat circle, the common trap, needs only its radius test.
    if (shapeType == cfg::EShape::Circle && WithinAreaParam.z <= FP::Zero && !Global::BattleLog)
        return MathUtil::WithinRadius(offset, WithinAreaParam.x);
    const FP param[3] = {WithinAreaParam.x, WithinAreaParam.y, WithinAreaParam.z};
    const bool in = MathUtil::HitTest(offset, FaceDirection(), shapeType, param, EPivotType::Center);
    if (Global::BattleLog) {
        const char* n = cfg::NameOf(shapeType);
        Vell::Log::Info(std::string("Pitfall Within Area: ") + (in ? "True" : "False") +
                        ", Offset: " + offset.ToString() + ", Param: " + WithinAreaParam.ToString() +
                        ", Shape Type: " + (n != nullptr ? n : "") +
                        ", Pitfall ID: " + std::to_string(trapId));
    }
    return in;
}

// Called at start rather than at creation, because the target or caster may have moved during the
// delay. The offset holds the distance at this moment, and Move adds it back on later ticks.
void Pitfall::TakeStartOffset() {
    posOffset = TSVector::zero;
    if (RecordAs<cfg::followType1>(followType) != nullptr && TargetElem != nullptr) {
        posOffset = CurrPosition - TargetElem->CurrPosition;
    } else if (const auto* f2 = RecordAs<cfg::followType2>(followType);
               f2 != nullptr && CasterRole != nullptr) {
        posOffset = CurrPosition - CasterRole->CurrPosition;
        // Without HasPosOffset the trap lines up with the caster on x and keeps the rest: an
        // offset of (4, 1, 0) becomes (0, 1, 0).
        if (!f2->HasPosOffset) posOffset.x = FP::Zero;
    }
}

// Works out the next position by follow type, then fixes the height, places the trap and spins it.
// Type 0 flies straight, 1 and 2 stay at an offset from target or caster, 3 and 4 chase them, 5
// chases the nearest role it picked, and 6 turns towards the target without moving. With no follow
// record the trap stays where it is.
void Pitfall::Move(FP dt) {
    if (followType != nullptr && Logic != nullptr)
        Logic->Coverage.Hit(RuleKind::TrapFollowType, FollowTypeId(followType));
    const FP step = SpeedXY * dt;
    TSVector next = CurrPosition;
    const auto chase = [&](const Element* e) {
        if (e == nullptr) return;
        const TSVector d = e->CurrPosition - CurrPosition;
        // Landing on the element when it is within one step prevents overshooting. At speed 6 and
        // dt 0.5 the step is 3: a distance of 2 lands, a distance of 10 advances by 3. It also
        // keeps a zero distance away from the normalization.
        if (d.magnitude() <= step) {
            next = e->CurrPosition;
        } else {
            MoveVelocity = d.normalized() * SpeedXY;
            next = CurrPosition + MoveVelocity * dt;
        }
    };
    if (RecordAs<cfg::followType0>(followType) != nullptr) {
        next = CurrPosition + MoveVelocity * dt;
    } else if (RecordAs<cfg::followType1>(followType) != nullptr) {
        if (TargetElem != nullptr) next = TargetElem->CurrPosition + posOffset;
    } else if (RecordAs<cfg::followType2>(followType) != nullptr) {
        if (CasterRole != nullptr) next = CasterRole->CurrPosition + posOffset;
    } else if (RecordAs<cfg::followType3>(followType) != nullptr) {
        chase(TargetElem);
    } else if (RecordAs<cfg::followType4>(followType) != nullptr) {
        chase(CasterRole);
    } else if (const auto* f5 = RecordAs<cfg::followType5>(followType)) {
        // The choice sticks: a new role is looked for only when there is none or the chosen one
        // has died, even if another comes closer meanwhile.
        if ((followTargetRole == nullptr || followTargetRole->IsDead()) && Logic != nullptr) {
            followTargetRole = nullptr;
            const FP range(f5->FollowRange);
            FP best = FP::MaxValue;
            Logic->GetSurvivorNewRoles(AffectedSide, roleList);
            // Walked from the back with a strict comparison, so of two equally near roles the
            // later one in the list is taken. Changing the direction would change the choice.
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
            // Within one step the trap lands on the role instead of passing it.
            next = MathUtil::IsGreater(d, step) ? CurrPosition + MathUtil::TSNormalized(d) * SpeedXY * dt
                                                : followTargetRole->CurrPosition;
        }
    } else if (const auto* f6 = RecordAs<cfg::followType6>(followType)) {
        // On the very same spot there is no direction to turn to, so the facing is left alone.
        if (TargetElem != nullptr && !MathUtil::IsEqual(TargetElem->CurrPosition, CurrPosition)) {
            const TSVector want = MathUtil::TSNormalized(TargetElem->CurrPosition - CurrPosition);
            if (!MathUtil::IsEqual(FaceDirection(), want)) {
                // The turn is limited per tick: with RotateSpeed 90 and dt 0.5 the limit is 45, so
                // a gap of 60 turns by 45 and a gap of 30 snaps to the wanted direction.
                const FP maxTurn = FP(f6->RotateSpeed) * dt;
                const FP a = MathUtil::VectorToAngle(FaceDirection(), want);
                if (FP::Abs(a) <= maxTurn) {
                    SetFaceDirection(want, true);
                } else {
                    SetFaceDirection(
                        MathUtil::RotateAngle(FaceDirection(), a > FP::Zero ? maxTurn : -maxTurn), true);
                }
            }
        }
    }
    // A trap bound to the ground keeps its own height, so following a role that leaves the ground
    // does not lift it.
    if (pitfallData != nullptr && !pitfallData->InAir) next.z = CurrPosition.z;
    SetPosition(next, true);
    // The spin advances by the fixed tick length, not by dt, and comes on top of the turning done
    // for follow type 6.
    if (rotateSpeed != 0)
        SetFaceDirection(MathUtil::RotateAngle(FaceDirection(), FP(rotateSpeed) * Const::FixedDeltaTime),
                         true);
}

// Modes 5 and 6 aim again on each running tick, at the trigger skill's caster or at its target.
// With nobody to aim at, the skill is asked to find a target, and the facing can follow on a later
// tick.
void Pitfall::Turn(FP) {
    if (pitfallData == nullptr) return;
    const int mode = pitfallData->FaceMode;
    if ((mode == 5 || mode == 6) && triggerSkill != nullptr) {
        const Element* aim =
            mode == 5 ? static_cast<const Element*>(triggerSkill->Caster) : triggerSkill->TargetElem;
        if (aim != nullptr) {
            SetFaceDirection(aim->CurrPosition - CurrPosition, false);
        } else {
            g_ops->FindTarget(triggerSkill);
        }
    }
    Deflect();
}

// Turns the present facing by the record's deflection, given in tenths: 15 means 1.5. As it starts
// from the current facing, repeated calls add up, unless Turn has just aimed the trap afresh.
void Pitfall::Deflect() {
    if (pitfallData == nullptr) return;
    const TSVector d = FromTable(pitfallData->RotateDeflection);
    if (!(d == TSVector::zero)) SetFaceDirection(Euler(d / FP(10), FaceDirection()), true);
}

// The checks come in a fixed order and the first that applies ends the tick. A battle that is over
// stops the trap without its end action, while the death of the caster goes through OnStop, which
// performs it.
void Pitfall::OnLogicUpdate(FP dt) {
    if (Logic != nullptr) FixedUpdateTime = Logic->FixedLogicTime;
    if (Global::BattleLog) Vell::Log::Info("On Pitfall Logic Update: " + std::to_string(trapId));
    if (!Running) {
        if (Global::BattleLog) Vell::Log::Info("Pitfall is not running now: " + std::to_string(trapId));
        return;
    }
    if (!enabled_) {
        if (Global::BattleLog) Vell::Log::Info("Pitfall is not enabled yet: " + std::to_string(trapId));
        return;
    }
    if (Logic != nullptr && Logic->BattleEnd) {
        Vell::Log::Info("Battle already end, Pitfall will not update");
        Missile::Stop(true);
        return;
    }
    // Checked before the pause, so a paused trap still ends with its caster.
    if (casterDeadEnd && CasterRole != nullptr && CasterRole->IsDead()) {
        OnStop();
        return;
    }
    if (IsPause) {
        if (Global::BattleLog) Vell::Log::Info("Pitfall is Paused: " + std::to_string(trapId));
        return;
    }
    // The trap moves and turns first so that the scan tests the area where it now stands, and the
    // scan precedes the trigger, which reads its list. Lifetime comes last, so the trap still acts
    // on its final tick.
    if (started) {
        Move(dt);
        Turn(dt);
        // A true result means an enter action has used up the allowed entries and OnStop has
        // already run, so nothing more may happen this tick.
        if (RangeScanDue(dt) && DetectTargetsInRange()) return;
        PerformTriggerAction(dt);
        UpdateChildPitfall(dt);
        CheckLifeTime(dt);
        return;
    }
    // The start takes a tick of its own, without movement or scan. With a delay of 0.1 and dt 0.04
    // the rest goes 0.06, 0.02, -0.02, and the fourth update starts the trap.
    if (startDelay <= FP::Zero) {
        OnStart();
    } else {
        startDelay -= dt;
    }
    if (Global::BattleLog) Vell::Log::Info("Pitfall Is Not Started: " + std::to_string(trapId));
}

// The offset is taken before the start action runs, so whatever that action does to the roles does
// not alter the distance to keep.
void Pitfall::OnStart() {
    started = true;
    CreateTrapEffect();
    TakeStartOffset();
    PerformStartAction();
}

// Rebuilds the velocity from the facing and asks for the lasting effect. A trap with no effect
// name returns before the deflection at the end.
void Pitfall::CreateTrapEffect() {
    MoveVelocity = FaceDirection() * SpeedXY;
    if (EffectName.empty()) return;
    TrapEffectAgent = Logic->Views().createManager != nullptr
                          ? Logic->Views().createManager->CreateEffectController(
                                EffectName, CurrPosition, FaceDirection(), EffectScale, this, true)
                          : nullptr;
    IEffectController* view =
        TrapEffectAgent != nullptr ? TrapEffectAgent->GetEffectController(false) : nullptr;
    if (view != nullptr) {
        view->SetOffsetPos(showPos);
    } else if (Logic->Views().createManager != nullptr) {
        // A headless battle has no views to miss.
        Vell::Log::Error("pitfaldataID:" + std::to_string(pitfallData != nullptr ? pitfallData->ID : 0) +
                         "  EffectName:" + EffectName);
    }
    Deflect();
}

// Finds the skill for an action, in this order: the caster's own, an extra one added to the
// caster, or, with no caster, a new one that belongs to the trap. Returns null when the skill has
// no data. Callers still have to call Hold on the result.
Skill* Pitfall::GetSkill(int skillId, Battle::Logic* logic) {
    if (Battle::Skill::GetSkillData(skillId, logic) == nullptr) {
        Vell::Log::Error("No Trap Skill Data Configured For " + std::to_string(skillId) +
                         " In Trap: " + std::to_string(trapId));
        return nullptr;
    }
    if (CasterRole != nullptr) {
        if (Battle::Skill* s = g_ops->GetCasterSkill(CasterRole, skillId)) {
            // Using a skill of a caster also holds that caster, so neither goes back to its pool
            // while the trap may still strike with it.
            if (s->Caster != nullptr) s->Caster->childNum += 1;
            // The trap's own caster gets it back with the skills.
            if (s->Caster == CasterRole) ++heldCasterCounts_;
            return s;
        }
        return g_ops->AddExtraSkill(CasterRole, skillId, logic);
    }
    Battle::Skill* s = Battle::Skill::Create(skillId, logic);
    // Marks the skill for ReleaseHeld, which recycles it when its last count is gone, as no role
    // looks after it.
    if (s != nullptr) s->delayCollet = true;
    return s;
}

// Raises the skill's count and notes how often, so ReleaseHeld can give back exactly that many.
// Three entries into the area hold the enter skill three times: n is 3, and 3 is subtracted at the
// end.
void Pitfall::Hold(Battle::Skill* skill) {
    if (skill == nullptr) return;
    skill->childNum += 1;
    for (auto& [held, n] : heldSkills_) {
        if (held == skill) {
            ++n;
            return;
        }
    }
    heldSkills_.emplace_back(skill, 1);
}

// Gives back what Hold and GetSkill counted. Both records are emptied, so a second call, as when
// Recycle follows Stop, changes nothing.
void Pitfall::ReleaseHeld() {
    // Skills first: the caster they may belong to is held until the end.
    for (auto& [skill, n] : heldSkills_) {
        skill->childNum -= n;
        // Tested after the subtraction, so a skill that something else still counts on stays out
        // of the pool.
        if (skill->delayCollet && skill->childNum < 1) RecycleToPool(skill);
    }
    heldSkills_.clear();
    if (CasterRole != nullptr && heldCasterCounts_ > 0) {
        CasterRole->childNum -= heldCasterCounts_;
        // The trap's own count (taken at creation) still holds the caster.
    }
    heldCasterCounts_ = 0;
}

// The skill object is shared by all roles it strikes, so its target is set anew right before each
// hit.
void Pitfall::HitRole(Battle::Skill* skill, Role* role) {
    if (skill == nullptr || role == nullptr) return;
    skill->TargetElem = role;
    skill->TargetPos = role->CurrPosition;
    skill->ParentCaster = this;
    g_ops->HitTarget(skill, role, this);
}

// Clears a target that an earlier HitRole may have left in the skill, so that it strikes around
// the trap's position rather than at that role.
void Pitfall::AreaAction(Battle::Skill* skill) {
    if (skill == nullptr) return;
    skill->TargetElem = nullptr;
    skill->TargetPos = TSVector::zero;
    skill->ParentCaster = this;
    const TSVector source = CurrPosition;
    g_ops->AttackPoint(skill, &source, this);
}

// Runs once, from OnStart. Range 2 strikes from the trap's position, 1 strikes the target of the
// skill that cast the trap, and 0 strikes the affected roles standing in the area.
void Pitfall::PerformStartAction() {
    if (startAction == 0) return;
    if (startSkill == nullptr) startSkill = GetSkill(startAction, Logic);
    if (startSkill == nullptr) {
        Vell::Log::Error("No Pitfall Start Skill Found by ID: " + std::to_string(startAction));
        return;
    }
    Hold(startSkill);
    if (startSkill->Cfg != nullptr && !startSkill->Cfg->StartSound.empty() && Logic != nullptr &&
        Logic->BattleRunMode != BattleRunMode::IdleMode && Logic->Views().sound != nullptr) {
        Logic->Views().sound->PlayBattleSound(startSkill->Cfg->StartSound);
    }
    switch (startActionRange) {
        case 2:
            AreaAction(startSkill);
            break;
        case 1:
            if (Skill != nullptr) {
                // The target may be another kind of element; the cast then gives null and nobody
                // is struck.
                if (auto* role = dynamic_cast<Role*>(Skill->TargetElem)) {
                    HitRole(startSkill, role);
                    startAffectRoleList.push_back(role);
                }
            }
            break;
        case 0:
            if (Logic == nullptr) break;
            // Takes its own list, because no scan has filled inRangeRoleList yet at the start.
            Logic->GetSurvivorNewRoles(AffectedSide, roleList);
            for (std::size_t i = roleList.size(); i-- > 0;) {
                Role* role = roleList[i];
                if (!WithinArea(role->CurrPosition)) continue;
                HitRole(startSkill, role);
                startAffectRoleList.push_back(role);
            }
            break;
        default:
            Vell::Log::Error("Not Supported StartActionRange: " + std::to_string(startActionRange) +
                             " In Trap: " + std::to_string(trapId));
            break;
    }
}

// A scan that only the trigger reads may wait for the tick it strikes: no
// enter action, leaving takes nothing off, the end action reads no list and
// the default skill side (a replaced one counts the calls). It waits only
// while the alive list stands as the last scan saw it and that scan left its
// roles in its own order, so the scan at the strike leaves the very list a
// scan at every tick would have.
bool Pitfall::RangeScanDue(FP dt) const {
    // Until a scan has left its exact order, and whenever logging or replaced operations would
    // show the number of scans, no tick is skipped.
    if (!rangeListExact_ || Logic == nullptr || Global::BattleLog || g_ops != &g_defaultOps) return true;
    // Here something other than the trigger depends on the scan. New code that reads
    // inRangeRoleList on ordinary ticks needs a condition here as well, since the list may be out
    // of date between strikes.
    if (enterAction != 0 || (endAction != 0 && endActionRange == 0) || LeavingActs()) return true;
    const RoleList& alive = Logic->AliveRoles(AffectedSide);
    if (&alive != rangeScanList_ || alive.Version() != rangeScanVersion_) return true;
    // The same sum PerformTriggerAction is about to test, made before dt is added: with an
    // interval of 1, a timer at 0.98 and dt 0.04, the scan is due. Without a trigger skill it is
    // not due at all while the alive list stays unchanged.
    return triggerAction != 0 && triggerSkill != nullptr &&
           triggerTimer + dt >= FP::FromDouble(triggerInterval);
}

// Mirrors the conditions of OnLeaveRange, leaving out skills that give no buffs. Change the two
// together, or roles could leave unnoticed and keep their buffs.
bool Pitfall::LeavingActs() const {
    const auto acts = [this](const Battle::Skill* s, int action) {
        return s != nullptr && leaveAction != action && MayGiveBuffs(s);
    };
    return acts(startSkill, startAction) || acts(enterSkill, enterAction) ||
           acts(triggerSkill, triggerAction);
}

// Compares the roles now in the area with those of the last scan, runs the enter and leave
// handling for the differences and stores the new list. Returns true when an enter action stopped
// the trap.
bool Pitfall::DetectTargetsInRange() {
    if (Logic == nullptr) return false;
    const RoleList& alive = Logic->AliveRoles(AffectedSide);
    rangeScanList_ = &alive;
    rangeScanVersion_ = alive.Version();
    // Without an enter action the scan moves and kills nobody, so the roles
    // the area cannot hold may be left out.
    if (enterAction == 0) {
        RolesMaybeWithin(*this, roleList);
    } else {
        Logic->GetSurvivorNewRoles(AffectedSide, roleList);
    }
    inNewRangeRoleList.clear();
    bool changed = false;
    bool stopped = false;
    std::size_t cursor = 0;
    // Goes from the back, so the stored list is in reverse order of the alive list. The order
    // decides who is struck first and which random draw belongs to which role in trigger range 4.
    for (std::size_t i = roleList.size(); i-- > 0;) {
        Role* role = roleList[i];
        if (!WithinArea(role->CurrPosition)) continue;
        inNewRangeRoleList.push_back(role);
        // Checked against the previous scan's list, which stays unchanged until the swap at the
        // end.
        if (!HasFrom(inRangeRoleList, role, cursor)) {
            OnEnterRange(role, stopped);
            changed = true;
        }
    }
    // A trap that has just stopped skips the leave handling.
    if (!inRangeRoleList.empty() && !stopped) {
        // The cursor now walks the new list, so the position left from the old one no longer
        // applies.
        cursor = 0;
        for (Role* role : inRangeRoleList) {
            if (HasFrom(inNewRangeRoleList, role, cursor)) continue;
            OnLeaveRange(role);
            changed = true;
        }
    }
    // If the same roles came in another order, {A, B} before and {B, A} now, nobody entered or
    // left and the old list stays. It is then not what a fresh scan would leave, so the flag goes
    // false and scanning continues on each tick.
    rangeListExact_ = changed || inRangeRoleList == inNewRangeRoleList;
    if (changed) {
        // Swapping hands over the new list without copying and keeps both buffers for the next
        // scan.
        inRangeRoleList.swap(inNewRangeRoleList);
        inNewRangeRoleList.clear();
    }
    return stopped;
}

// Runs the enter skill for one role and counts the entry. It sets stoped when the limit is reached
// but does not clear it, so the caller has to start it as false.
Skill* Pitfall::OnEnterRange(Role* role, bool& stoped) {
    if (enterAction == 0) return nullptr;
    if (enterSkill == nullptr) enterSkill = GetSkill(enterAction, Logic);
    if (enterSkill == nullptr) {
        Vell::Log::Error("No Enter Skill Found by Enter Action: " + std::to_string(enterAction));
        return nullptr;
    }
    enterSkill->TargetElem = role;
    enterSkill->TargetPos = role->CurrPosition;
    enterSkill->ParentCaster = this;
    Hold(enterSkill);
    // The null source leaves the skill's own source position in force, unlike AreaAction, which
    // strikes from the trap.
    g_ops->AttackPoint(enterSkill, nullptr, this);
    enterNumCounter += 1;
    // Counts entries, not different roles: one role that leaves and comes back uses up two. A
    // limit of 0 means there is none.
    if (pitfallData != nullptr && pitfallData->MaxEnterNum > 0 &&
        enterNumCounter >= pitfallData->MaxEnterNum) {
        stoped = true;
        OnStop();
    }
    return enterSkill;
}

// Takes back the buffs of the trap's skills from a role that left. A leaveAction equal to an
// action's id exempts that action, so its buffs stay on the role; no skill is fetched for
// leaveAction itself.
void Pitfall::OnLeaveRange(Role* role) {
    if (startSkill != nullptr && leaveAction != startAction) g_ops->RemoveSkillBuff(role, startSkill);
    if (enterSkill != nullptr && leaveAction != enterAction) g_ops->RemoveSkillBuff(role, enterSkill);
    if (triggerSkill != nullptr && leaveAction != triggerAction) g_ops->RemoveSkillBuff(role, triggerSkill);
}

// Prepares room for a number of roles so that strikes need no regrowth. For 20 roles the size goes
// 16, 32, 64, the first that is at least 40. An index that is already larger is kept.
void Pitfall::ReserveStruck(std::size_t roles) {
    triggerAffectRoleList.reserve(roles);
    std::size_t slots = 16;
    while (slots < roles * 2) slots *= 2;
    if (struckIndex_.size() < slots) ReindexStruck(slots);
}

// Rebuilds the index from the list, which is the authority; slots must be a power of two and
// larger than the number of entries. Null entries are left out, since null marks an empty slot.
void Pitfall::ReindexStruck(std::size_t slots) {
    struckIndex_.assign(slots, nullptr);
    for (const Role* r : triggerAffectRoleList)
        if (r != nullptr) struckIndex_[AddressSlot(struckIndex_, r)] = r;
}

// Adds a role to the struck list once, in the order of the first strikes, with the index answering
// whether it is there already. Null cannot be indexed and is searched for in the list instead.
void Pitfall::NoteStruck(Role* role) {
    if (role == nullptr) {
        if (std::find(triggerAffectRoleList.begin(), triggerAffectRoleList.end(), role) ==
            triggerAffectRoleList.end())
            triggerAffectRoleList.push_back(role);
        return;
    }
    // Grows before a slot is taken, as rebuilding would leave the reference below dangling. From
    // empty the index gets 16 slots; the ninth role needs 18, so it doubles to 32.
    if ((triggerAffectRoleList.size() + 1) * 2 > struckIndex_.size())
        ReindexStruck(std::max<std::size_t>(16, struckIndex_.size() * 2));
    const Role*& slot = struckIndex_[AddressSlot(struckIndex_, role)];
    if (slot != nullptr) return;
    slot = role;
    triggerAffectRoleList.push_back(role);
}

// List and index must be emptied together, or a role struck earlier would be taken as noted while
// missing from the list. Their memory is kept for reuse.
void Pitfall::ClearStruck() {
    triggerAffectRoleList.clear();
    std::fill(struckIndex_.begin(), struckIndex_.end(), nullptr);
}

// Strikes when the interval has passed, the first time after one full interval. The timer restarts
// at zero and drops the excess: with an interval of 0.1 and dt 0.04 it strikes at 0.12, so every
// third tick. An interval of 0 strikes on each tick.
void Pitfall::PerformTriggerAction(FP dt) {
    if (triggerAction == 0 || triggerSkill == nullptr) return;
    triggerTimer += dt;
    if (triggerTimer < FP::FromDouble(triggerInterval)) return;
    triggerTimer = FP::Zero;
    const auto hit = [&](Role* role) {
        HitRole(triggerSkill, role);
        NoteStruck(role);
    };
    const int id = pitfallData != nullptr ? pitfallData->ID : 0;
    switch (triggerActionRange) {
        case 0:
            for (std::size_t i = 0; i < inRangeRoleList.size(); ++i) hit(inRangeRoleList[i]);
            break;
        case 1:
            Vell::Log::Error("Pitfall don't know how to handle trigger action only apply one role: " +
                             std::to_string(id));
            break;
        case 2:
            AreaAction(triggerSkill);
            break;
        case 3:
            for (std::size_t i = 0; i < inRangeRoleList.size(); ++i) {
                Role* role = inRangeRoleList[i];
                // Strikes the roles that do not face the same way as the caster; without a caster
                // nobody is left out.
                if (CasterRole == nullptr ||
                    !MathUtil::IsSameOrient(role->FaceDirection(), CasterRole->FaceDirection()))
                    hit(role);
            }
            break;
        case 4: {
            Role* best = nullptr;
            FP bestDraw{};
            // Picks one role at random by giving each a draw and keeping the highest; on equal
            // draws the earlier role stays. The number of draws equals the number of roles in
            // range, so a list of another length or order would shift the battle's later random
            // results.
            for (Role* role : inRangeRoleList) {
                const FP r = Logic->Random().TSRand();
                if (best == nullptr || r > bestDraw) {
                    best = role;
                    bestDraw = r;
                }
            }
            if (best != nullptr) hit(best);
            break;
        }
        default:
            Vell::Log::Error("Unknown Trigger Action Range: " + std::to_string(triggerActionRange) +
                             " For pitfall: " + std::to_string(id));
            break;
    }
}

// Spawns the child traps whose time has come. Several can fall due in one update, and the shorter
// of the id and time lists sets how many there are.
void Pitfall::UpdateChildPitfall(FP) {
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
            // While more children remain than are to be dropped, chance decides; otherwise the
            // rest are dropped. With 5 ids and 2 to drop, the first child falls out on a draw of
            // at most 2, and if both drops are still open at index 3, the last two go. n is at
            // least 1 only when pitfallData exists, so it is read here without a check.
            if (static_cast<std::size_t>(n) < ids - static_cast<std::size_t>(childPitfallIndex)) {
                const int r = Logic->Random().TSRandInRange(0, static_cast<int>(ids));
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
            // This trap acts as the caster, so the child's offset is taken from where the trap
            // stands and faces now.
            const TSVector pos = CalculatePitfallPos(Logic, id, this, TargetElem);
            Pitfall* child = Create(Logic, id, Skill, pos, nullptr, this);
            if (child != nullptr) {
                // Handed over after creation, so the child's initial facing is worked out without
                // a target.
                child->TargetElem = TargetElem;
                child->TargetPos = TargetPos;
                if (Logic != nullptr) Logic->AddTrap(child);
            }
        }
        // Moves on for dropped and failed children too, so none is tried a second time.
        childPitfallIndex += 1;
    }
}

// Tests for zero before and after the subtraction: the first test lets traps without a limit pass,
// the second ends the trap on the tick its time runs out.
void Pitfall::CheckLifeTime(FP dt) {
    if (lifeTime <= FP::Zero || MathUtil::IsZero(lifeTime)) return;
    lifeTime -= dt;
    UpdateEffectSpeed();
    if (lifeTime <= FP::Zero || MathUtil::IsZero(lifeTime)) OnStop();
}

void Pitfall::UpdateEffectSpeed() {
    if (EffectSpeedUp <= 0.0f) return;
    // Raw 0.8 s; the flag starts set so the first update resets the speed.
    static const FP kSpeedUpWindow = FP(4) / FP(5);
    // With 2 s of life the first update sets normal speed and clears the flag, and the first
    // update with 0.8 s or less left speeds the effect up and sets it again. The flag keeps the
    // speed from being sent on every tick.
    if (lifeTime <= kSpeedUpWindow) {
        if (isSpeedEff) return;
        if (TrapEffectAgent != nullptr) TrapEffectAgent->SetAnimatorSpeed(EffectSpeedUp);
        isSpeedEff = true;
    } else if (isSpeedEff && TrapEffectAgent != nullptr) {
        TrapEffectAgent->SetAnimatorSpeed(1.0f);
        isSpeedEff = false;
    }
}

// Strikes the roles of the last scan without scanning again, which is why RangeScanDue skips no
// tick for end action range 0. The end effect plays even when there is no end action.
void Pitfall::PerformEndAction() {
    const int id = pitfallData != nullptr ? pitfallData->ID : 0;
    if (endAction != 0) {
        endSkill = GetSkill(endAction, Logic);
        if (endSkill != nullptr) {
            Hold(endSkill);
            switch (endActionRange) {
                case 0:
                    for (std::size_t i = 0; i < inRangeRoleList.size(); ++i)
                        HitRole(endSkill, inRangeRoleList[i]);
                    break;
                case 2:
                    AreaAction(endSkill);
                    break;
                default:
                    Vell::Log::Error("Unhandled End Action Range: " + std::to_string(endActionRange) +
                                     ", Pitfall ID: " + std::to_string(id));
                    break;
            }
        }
    }
    if (!endEffect.empty()) {
        if (IBattleScene* scene = BattleInstance) {
            scene->PlayEffect(endEffect, BattleMapManager::LogicToWorldPos(CurrPosition),
                              BattleMapManager::LogicToWorldDir(FaceDirection()), {1, 1, 1});
        }
    }
}

// The end action goes first, while the trap still runs and has its skills. The base class's Stop
// is named explicitly, as the one of this class would also release the skills. Clearing the agent
// keeps Recycle from giving the effect back twice.
void Pitfall::OnStop() {
    PerformEndAction();
    Missile::Stop(true);
    if (Skill != nullptr) g_ops->ClearCastingTrap(Skill, this);
    if (TrapEffectAgent != nullptr && Logic->Views().createManager != nullptr)
        Logic->Views().createManager->Unspawn(TrapEffectAgent);
    TrapEffectAgent = nullptr;
}

// Tells whether the trap is stopped afterwards. The record decides separately for a dead caster
// and for other interruptions, and a trap that ignores the cause goes on running.
bool Pitfall::Interrupt(bool casterDead) {
    if (!Running) return true;
    if (casterDead ? casterDeadEnd : interruptEnd) {
        Missile::Stop(true);
        return true;
    }
    return false;
}

void Pitfall::Stop() {
    if (Global::BattleLog) Vell::Log::Info("Pitfall Stopped: " + std::to_string(trapId));
    Missile::Stop(true);
    // The view hands its holder back to the pool itself: the recycle must not return it a second time.
    if (Controller() != nullptr) {
        Controller()->Stop();
        TrapEffectAgent = nullptr;
    }
    // After this the trap has no skills left to act with, so it must not be updated as a running
    // trap again.
    ClearAllSkill();
}

void Pitfall::ClearAllSkill() {
    // The counts the actions took are given back here, so the skills and the
    // caster can return to their pools once the trap is gone.
    startSkill = enterSkill = triggerSkill = endSkill = nullptr;
    // Works from heldSkills_, not from the pointers just cleared, so nothing is lost by clearing
    // them first.
    ReleaseHeld();
}

// Makes the trap ready for its next use from the pool. The casting link, the effect and the held
// counts are dealt with first, because they need Skill, Logic and CasterRole, which belong to the
// use now ending.
void Pitfall::Recycle() {
    if (Skill != nullptr) g_ops->ClearCastingTrap(Skill, this);
    roleList.clear();
    if (TrapEffectAgent != nullptr && Logic->Views().createManager != nullptr)
        Logic->Views().createManager->Unspawn(TrapEffectAgent);
    TrapEffectAgent = nullptr;
    ClearAllSkill();
    Missile::Recycle();
    // Set after the base class has reset itself, so the element type is right whatever that reset
    // wrote.
    ElemType = cfg::ElementType::Pitfall;
    shapeType = cfg::EShape::None;
    WithinAreaParam = TSVector::zero;
    showPos = {};
    rotateSpeed = 0;
    followType = nullptr;
    EffectName.clear();
    EffectSpeedUp = 0.0f;
    EffectScale = 0.0f;
    // InitPitfall does not touch enterNumCounter, so without this reset a reused trap would start
    // with the entries of its previous use.
    startAction = startActionRange = enterAction = enterNumCounter = 0;
    triggerAction = triggerActionRange = 0;
    triggerInterval = 0.0;
    leaveAction = endAction = endActionRange = 0;
    endEffect.clear();
    trapId = 0;
    started = false;
    startDelay = lifeTime = triggerTimer = FP::Zero;
    posOffset = TSVector::zero;
    // Also not set by InitPitfall; a leftover role would be chased by the next trap of follow type
    // 5.
    followTargetRole = nullptr;
    childPitfallList.clear();
    childPitfallTimeList.clear();
    childPitfallIndex = pitfallTime = 0;
    interruptEnd = casterDeadEnd = false;
    pitfallData = nullptr;
    isSpeedEff = false;
    startAffectRoleList.clear();
    inRangeRoleList.clear();
    inNewRangeRoleList.clear();
    // Drops the struck roles from list and index, so the pooled trap keeps no pointers to roles of
    // an earlier use.
    ClearStruck();
    rangeListExact_ = false;
    rangeScanList_ = nullptr;
    rangeScanVersion_ = 0;
    // Keeps OnLogicUpdate from acting on the trap until InitPitfall enables it again.
    enabled_ = false;
}

}  // namespace App::Runtime::Battle
