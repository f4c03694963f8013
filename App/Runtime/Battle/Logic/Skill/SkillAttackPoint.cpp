/*
 * Carries out the moment a skill acts, turning its record into missiles, summons, air walls or
 * direct hits. OnAttackPoint drives it: it settles the target, turns the caster, works out a cast
 * point and direction, then starts the cast types and the scatter rule. A record with neither goes
 * to HitAtPos, which searches the living roles and may also lay a trap and play an effect. The
 * steps share TargetElem and TargetPos, so the target must be settled before points and directions
 * are computed. When frame recording is on, the whole run is bracketed by a process record that is
 * closed last.
 */
#include <string>

#include "App/Config/SchemaInfo.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Missile/Pitfall.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Scene/IBattleScene.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Stats/BattleDataCounter.h"
#include "App/Runtime/Battle/Logic/Utils/BattleLog.h"
#include "App/Runtime/Battle/Logic/Utils/BattleNumber.h"
#include "App/Runtime/Battle/Logic/Utils/Const.h"
#include "App/Runtime/Battle/Logic/Utils/RecordKind.h"
#include "Vell/Core/Log.h"
#include "Vell/Math/FixedMath.h"

namespace App::Runtime::Battle {

using Vell::FP;

namespace {

TSVector FromFloats(const Vell::Vector3& v) {
    return {FP::FromFloat(v.x), FP::FromFloat(v.y), FP::FromFloat(v.z)};
}

// No offset at all counts as zero, and so does one shorter than about 0.00001, since the squared
// length is compared with 1e-10.
bool IsZeroOffset(const Vell::Vector3* offset) {
    if (offset == nullptr) return true;
    return offset->x * offset->x + offset->y * offset->y + offset->z * offset->z < 1e-10f;
}

// Pads a short list with zeros and ignores entries past the third: {50} gives (50, 0, 0) and an
// empty list gives no shift.
TSVector ShiftOf(const std::vector<std::int32_t>& shift) {
    return {shift.empty() ? 0 : shift[0], shift.size() > 1 ? shift[1] : 0, shift.size() > 2 ? shift[2] : 0};
}

// A bullet target on a side the skill never picks bullets from: the pooled
// object of the one picked at the cast's start came back as another skill's
// missile, so the target is sought anew.
bool ReusedBullet(const Element* target, cfg::SideType targetSide) {
    // A bullet whose own side is Both is kept whatever side the skill picks from.
    return target->ElemType == cfg::ElementType::Bullet && target->Side != cfg::SideType::Both &&
           target->Side != targetSide;
}

// The record's class as the schema names it; the type id when it names none.
std::string RecordClassName(const cfg::TableRecord& record) {
    const std::int32_t id = record.GetTypeId();
    for (const cfg::SchemaInfo::RecordInfo& r : cfg::SchemaInfo::Records()) {
        if (r.typeId == id) return std::string("cfg.") + r.name;
    }
    return std::to_string(id);
}

// Callers test the switch first, so no text is built on the tick while it is off.
void DebugLog(const std::string& text) {
    Vell::Log::Info(text);
}

// The missiles a skill's scatter rule lays out at its attack point.
struct ScatterCall {
    // Lives only for one dispatch: it borrows the skill and the offset, and its methods give each
    // scatter record the same call shape for the table below.
    Skill& skill;
    const Vell::Vector3* offset;

    void Round(const cfg::RoundCast& r) { skill.RoundScatterMissiles(r, offset); }
    void Throw(const cfg::RoundThrow& r) { skill.RoundThrowMissiles(r, offset); }
    void Wall(const cfg::CreateWall& r) { skill.CreateAirWall(r); }
    void Split(const cfg::Splite& r) { skill.CreateSplitMissile(r, offset); }
    void Direction(const cfg::DirectionCast& r) { skill.CreateDirectionMissile(r, offset); }
};

// A scatter record whose kind is not listed here is not laid out; OnAttackPoint logs it as
// unhandled instead.
constexpr KindTable kScatterKinds{std::array{
    Kind<&ScatterCall::Round>(0),
    Kind<&ScatterCall::Throw>(0),
    Kind<&ScatterCall::Wall>(0),
    Kind<&ScatterCall::Split>(0),
    Kind<&ScatterCall::Direction>(0),
}};

}  // namespace

// The overridable step between the search in HitAtPos and HitTarget. An attack that finds nobody
// skips it and calls HitTarget with no target.
void Skill::HitOne(Element* target, Element* from) {
    HitTarget(target, from);
}

void Skill::OnAttackPoint(const Vell::Vector3* offset) {
    if (Cfg == nullptr) return;
    // An instant skill has no action timeline, so its process record is opened here, before
    // anything below can produce a hit.
    if (IsInstant() && needSkillCol(Caster)) {
        createSkillProcess();
        if (Global::BattleLog) DebugLog("OnAttackPoint开始技能： " + std::to_string(ID));
    }
    ++HitTimes;
    if (Caster != nullptr) Caster->PreCastingSkill = false;
    const Role* targetRole = RoleOfElement(TargetElem);
    // Roles and other elements answer the invisibility question through different calls, so the
    // role cast decides which one is asked.
    const bool unseen = TargetElem != nullptr &&
                        (targetRole != nullptr ? targetRole->IsInvisible() : TargetElem->Invisible());
    // The null test must stay first, as the later ones dereference TargetElem. The result of
    // FindTarget is not checked: the cast goes on without a target, and everything below copes
    // with a null TargetElem.
    if (TargetElem == nullptr || Cfg->AlwaysHuntTarget || !TargetElem->StillAlive() || unseen ||
        ReusedBullet(TargetElem, TargetSide)) {
        FindTarget();
    }
    // A null TargetElem also passes the comparison with Caster, so the caster then turns towards
    // the stored TargetPos. With a target, TargetPos is first refreshed because the target may
    // have moved since it was chosen.
    if (!IsInstant() && !Cfg->NotTurnRound && Caster != nullptr && TargetElem != Caster) {
        if (TargetElem != nullptr) TargetPos = TargetElem->CurrPosition;
        // For a player's role a pressed direction wins over the direction to the target. A caster
        // standing exactly on the target position keeps its facing, as a zero vector has no
        // direction.
        if (!Caster->IsGamePlayer || MathUtil::IsZero(PressOrient)) {
            const TSVector d = TargetPos - Caster->NextPosition;
            if (!MathUtil::IsZero(d)) Caster->SetFaceDirection(d.normalized(), true);
        } else {
            Caster->SetFaceDirection(PressOrient, true);
        }
    }

    const cfg::ScatterType* scatter = Cfg->ScatterType.get();
    const bool noScatter = scatter == nullptr || RecordIs<cfg::ScatterTypeNone>(scatter);
    const cfg::List<cfg::CastType>& castTypes = Cfg->CastType;
    if (!castTypes.empty()) {
        // Must start at zero: GetCastPoint leaves it untouched when a non-zero offset is given,
        // and GetCastDirection reads it next.
        FP hitHeight = FP::Zero;
        const TSVector castPos = GetCastPoint(offset, hitHeight);
        if (Global::BattleLog)
            DebugLog("Skill: " + std::to_string(ID) + ", Cast Pos: " + castPos.ToString() +
                     ", hit Height: " + hitHeight.ToString());
        // Runs before the loop because for a Position centre it rewrites TargetPos, which the
        // Linkage branch then passes on.
        const TSVector castDir = GetCastDirection(castPos, hitHeight);
        const std::span<const int> castNums = CastNums();
        const int multi = MultiNum();
        for (std::size_t i = 0; i < castTypes.size(); ++i) {
            const cfg::CastType type = castTypes[i];
            if (type == cfg::CastType::None) continue;
            // A cast type without a matching entry in the number list gets 0, which for Summon
            // means nothing is summoned.
            const int castNum = i < castNums.size() ? castNums[i] : 0;
            if (type == cfg::CastType::Linkage) {
                // A role is aimed at half its height above TargetPos; for other elements the
                // position is used as it stands.
                if (RoleOfElement(TargetElem) != nullptr) TargetPos.z += TargetElem->GetHalfHeight();
                CastLineMissile(TargetElem, TargetPos);
            } else if (type == cfg::CastType::Summon) {
                // The number only switches the summon on or off here; CreateSummonRole is called
                // once whatever its size.
                if (castNum > 0) CreateSummonRole();
            } else {
                const TSVector flyDir = GetMissileFlyDir(castDir, static_cast<int>(i));
                const auto missileType = static_cast<cfg::MissileType>(Cfg->MissileType);
                CastMissile(missileType, castPos, flyDir, static_cast<int>(i), castNum, multi, FP::Zero);
                // The first volley left just above; the others are parked with delays of 3, 6, 9
                // and so on. With multi = 3 that makes one volley now and two parked at 3 and 6.
                // They keep the cast point and direction computed now, even if the caster moves or
                // turns meanwhile.
                for (int j = 1; j < multi; ++j) {
                    DelayMissileData d = BuildDelayMissileData(missileType, castPos, flyDir, 3 * j);
                    d.dirIdx = static_cast<int>(i);
                    d.castNum = castNum;
                    d.multiNum = multi;
                    RecordDelayCastMissile(d);
                }
            }
        }
    }
    // Not an alternative to the cast types: a record that has both performs both, cast types
    // first.
    if (scatter != nullptr && !noScatter) {
        if (const auto* kind = kScatterKinds.Find(scatter)) {
            ScatterCall call{*this, offset};
            kind->handler(call, *scatter);
        } else {
            Vell::Log::Error("Unhandled Scatter Type: " + RecordClassName(*scatter));
        }
    }
    // A cast type list holding only None entries is still not empty, so it does not lead to a
    // direct hit.
    if (castTypes.empty() && noScatter) {
        if (Global::BattleLog) DebugLog("Skill ID: " + std::to_string(ID) + ", Start Calc Hit Pos");
        FP h = FP::Zero;
        // Passing no offset makes the hit point come from the record's AreaCenter, not from the
        // offset handed to this call.
        const TSVector hitPos = GetCastPoint(nullptr, h);
        HitAtPos(hitPos, Caster);
    }
    // Moves the caster only after the casts and hits, because GetCastPosition reads NextPosition
    // and an earlier step would shift the cast point.
    if (Cfg->MoveForward != 0 && Caster != nullptr) {
        Caster->NextPosition += Caster->FaceDirection() * FP(Cfg->MoveForward);
        if (Global::BattleLog)
            DebugLog("Role: " + std::to_string(Caster->ID) +
                     ", Move Forward: " + Caster->NextPosition.ToString());
    }
    if (Cfg->GainMP > 0 && Caster != nullptr) Caster->UpdateMP(Cfg->GainMP, Caster, 1, false);
    // Comes last so that the hits above fall inside the record. It hands over whichever record is
    // open, including one opened before this call.
    if (needSkillCol(Caster) && skillProcess != nullptr) {
        recySkillProcess();
        if (Global::BattleLog) DebugLog("attackpoint结束技能： " + std::to_string(ID));
    }
}

// A parent caster takes precedence and counts with its current position, while the caster itself
// counts with its next one. With neither, the error is logged and the origin is returned.
TSVector Skill::GetCastPosition() const {
    if (ParentCaster != nullptr) return ParentCaster->CurrPosition;
    if (Caster != nullptr) return Caster->NextPosition;
    Vell::Log::Error("Neither ParentCaster nor Caster Role set for CastPos");
    return TSVector::zero;
}

// A parent that is not a role contributes no height, even when the caster has one.
FP Skill::GetCastHeight() const {
    if (ParentCaster != nullptr)
        return RoleOfElement(ParentCaster) != nullptr ? ParentCaster->GetHalfHeight() : FP::Zero;
    return Caster != nullptr ? Caster->GetHalfHeight() : FP::Zero;
}

// Takes the first source that applies: the running attackpoint event's X, Y, Z, then the record's
// AreaShift, then the cast height. hitPointZ receives the height above the cast position, not an
// absolute z, and stays unchanged when there is no caster.
TSVector Skill::HitPoint(FP& hitPointZ) const {
    if (Caster == nullptr && ParentCaster == nullptr) {
        Vell::Log::Error("No Caster Skill ID: " + std::to_string(ID));
        return TSVector::zero;
    }
    const TSVector base = GetCastPosition();
    const TSVector face = Caster != nullptr ? Caster->FaceDirection() : ParentCaster->FaceDirection();
    // The exact type id comparison is what permits the static_cast below.
    if (actionEvent != nullptr && actionEvent->ActionType != nullptr &&
        actionEvent->ActionType->GetTypeId() == cfg::attackpoint::kTypeId) {
        const auto& ap = static_cast<const cfg::attackpoint&>(*actionEvent->ActionType);
        const TSVector o = MathUtil::RotatePosition(TSVector{ap.X, ap.Y, ap.Z}, face);
        hitPointZ = o.z;
        return base + o;
    }
    // Only for a shapeless area: when there is a shape, HitAtPos adds AreaShift itself, and adding
    // it here too would shift the centre twice.
    if (Cfg != nullptr && !Cfg->AreaShift.empty() && Cfg->AreaShape == cfg::EShape::None) {
        const TSVector o = MathUtil::RotatePosition(ShiftOf(Cfg->AreaShift), face);
        hitPointZ = o.z;
        return base + o;
    }
    const FP h = GetCastHeight();
    hitPointZ = h;
    return base + TSVector{FP::Zero, FP::Zero, h};
}

// A non-zero offset overrides the record's centre and is turned into the caster's facing.
// Otherwise None, Self and Position start from the caster through HitPoint, and the other centres
// use the target, or the stored TargetPos when the target is gone.
TSVector Skill::GetCastPoint(const Vell::Vector3* offset, FP& hitHeight) {
    if (!IsZeroOffset(offset)) {
        const TSVector face = Caster != nullptr ? Caster->FaceDirection() : TSVector{1, 0, 0};
        return GetCastPosition() + MathUtil::RotatePosition(FromFloats(*offset), face);
    }
    hitHeight = FP::Zero;
    const cfg::CenterType center = Cfg != nullptr ? Cfg->AreaCenter : cfg::CenterType::None;
    if (center == cfg::CenterType::None || center == cfg::CenterType::Self ||
        center == cfg::CenterType::Position) {
        return HitPoint(hitHeight);
    }
    if (TargetElem == nullptr) return TargetPos;
    // For a role, half its height stands in for its own z; other elements keep their z.
    const FP z =
        RoleOfElement(TargetElem) != nullptr ? TargetElem->GetHalfHeight() : TargetElem->CurrPosition.z;
    return {TargetElem->CurrPosition.x, TargetElem->CurrPosition.y, z};
}

// Returns a unit vector and, for a Position centre, also overwrites TargetPos. The facing is the
// fallback wherever the computed direction is zero, since a zero vector cannot be normalized.
TSVector Skill::GetCastDirection(const TSVector& castPos, FP hitHeight) {
    const Element* from = ParentCaster != nullptr ? ParentCaster : Caster;
    TSVector face = from != nullptr ? from->FaceDirection() : TSVector{1, 0, 0};
    if (MathUtil::IsZero(face) && Caster != nullptr) face = Caster->FaceDirection();
    const TSVector fromPos = from != nullptr ? from->CurrPosition : TSVector::zero;
    const cfg::CenterType center = Cfg != nullptr ? Cfg->AreaCenter : cfg::CenterType::None;
    TSVector dir{1, 0, 0};
    if (center == cfg::CenterType::None || center == cfg::CenterType::Self) {
        // Aims from the cast point at half the target's height above TargetPos. If only a position
        // was found, the cast's own hit height is used instead, which keeps the shot level over
        // flat ground.
        if (FoundTarget) {
            TSVector aim = TargetPos;
            aim.z += TargetElem != nullptr ? TargetElem->GetHalfHeight() : hitHeight;
            dir = aim - castPos;
        } else {
            dir = face;
        }
        // A caster on the ground never shoots backwards.
        if (from != nullptr && from->CurrPosition.z == FP::Zero && TSVector::Dot(face, dir) < FP::Zero)
            dir = face;
    } else if (center == cfg::CenterType::Position) {
        // Without a parent caster the difference is just the rotated AreaShift; an empty shift
        // leaves zero, and the facing takes over below.
        TargetPos = GetShiftTargetPos();
        dir = TargetPos - fromPos;
    } else {
        dir = TargetPos - fromPos;
    }
    if (MathUtil::IsZero(dir)) dir = face;
    // Drops only z and keeps y. A purely vertical direction such as (0, 0, 50) becomes zero here,
    // hence the second fallback.
    if (Cfg != nullptr && Cfg->XOnly) {
        dir.z = FP::Zero;
        if (MathUtil::IsZero(dir)) dir = face;
    }
    return dir.normalized();
}

TSVector Skill::GetShiftTargetPos() const {
    const TSVector pos = Caster != nullptr ? Caster->CurrPosition : TSVector::zero;
    if (Cfg == nullptr || Cfg->AreaShift.empty() || Caster == nullptr) return pos;
    return pos + MathUtil::RotatePosition(ShiftOf(Cfg->AreaShift), Caster->FaceDirection());
}

// Without a caster the shift is applied as if facing along positive x.
TSVector Skill::GetShiftPos(const TSVector& pos, const std::vector<std::int32_t>& shift, const Role* caster) {
    if (shift.empty()) return pos;
    const TSVector face = caster != nullptr ? caster->FaceDirection() : TSVector{1, 0, 0};
    return pos + MathUtil::RotatePosition(ShiftOf(shift), face);
}

// Works in one of two modes: an area test that may hit many roles, or a search for the single
// nearest role in front of the attacker. The trap and the effect that follow do not depend on
// whether anyone was hit.
void Skill::HitAtPos(const TSVector& hitpos, Element* from) {
    if (Cfg == nullptr) return;
    if (Global::BattleLog) DebugLog("Skill: " + std::to_string(ID) + " Hit At Pos: " + hitpos.ToString());
    TSVector center = hitpos;
    // The counterpart of the shapeless case in HitPoint: each record's AreaShift is applied in one
    // of the two places.
    if (Cfg->AreaShape != cfg::EShape::None) center = GetShiftPos(hitpos, Cfg->AreaShift, Caster);
    const bool nearest =
        RoleOfElement(from) != nullptr && Cfg->CastType.empty() &&
        (Cfg->ScatterType == nullptr || RecordIs<cfg::ScatterTypeNone>(Cfg->ScatterType.get())) &&
        Cfg->AreaShape == cfg::EShape::None;
    if (Logic != nullptr) {
        Logic->GetSurvivorNewRoles(AffectedSide(), roleList);
        const TSVector facing = Caster != nullptr ? Caster->FaceDirection() : TSVector{1, 0, 0};
        Role* best = nullptr;
        FP bestDist = FP::MaxValue;
        TSVector a{}, fromPos{};
        FP za{};
        if (nearest) {
            fromPos = from->NextPosition;
            a = hitpos - fromPos;
            za = a.z;
            a.z = FP::Zero;
        }
        // Walks from the end of the list. With the strict distance comparison below, of two
        // equally near roles the one later in the list wins.
        for (std::size_t i = roleList.size(); i-- > 0;) {
            Role* r = roleList[i];
            // BaseData is required because both modes read RoleHeight from it.
            if (r == nullptr || (r->IsPet() && !r->IsCanBeAttacked()) || r->IsHiden() ||
                r->BaseData == nullptr) {
                continue;
            }
            if (!nearest) {
                // The shortcut below is skipped while the battle log is on, so that every tested
                // role gets its log line. For a radius of 30 it drops roles more than 32 units
                // away on either axis.
                const TSVector off = r->CurrPosition - center;
                // A shapeless area holds only the bodies over its point; one
                // two units beyond its radius on an axis keeps a remainder no
                // rounding brings to zero.
                if (Cfg->AreaShape == cfg::EShape::None && !Global::BattleLog && r->Radius >= 0 &&
                    r->Radius < (1 << 20) &&
                    (FP::Abs(off.x) > FP(r->Radius + 2) || FP::Abs(off.y) > FP(r->Radius + 2))) {
                    continue;
                }
                TSVector flat{off.x, off.y, FP::Zero};
                const FP radius = FP(r->Radius);
                // Measures to the edge of the body instead of its middle: an offset of (50, 0)
                // with radius 30 becomes (20, 0), and a centre inside the body becomes zero. The
                // height difference is left as it is.
                if (MathUtil::IsGreater(flat, radius)) {
                    flat = flat - flat.normalized() * radius;
                } else {
                    flat = TSVector::zero;
                }
                const TSVector test{flat.x, flat.y, off.z};
                const FP params[3] = {FP(Cfg->AreaArg1), FP(Cfg->AreaArg2), FP(r->BaseData->RoleHeight)};
                const bool hit = MathUtil::HitTest(test, facing, Cfg->AreaShape, params, EPivotType::Edge);
                if (Global::BattleLog)
                    DebugLog("Skill Hit Test: " + std::string(hit ? "True" : "False") +
                             ", Offset: " + test.ToString() + ", Shape Param: " + params[0].ToString() + "," +
                             params[1].ToString() + "," + params[2].ToString() + ", Skill Id" +
                             std::to_string(ID));
                if (hit) HitOne(r, from);
                continue;
            }
            // With a MaxRange of -1 neither direction, height nor distance matters. Each eligible
            // role replaces the last, so the one nearest the start of the list remains.
            if (Cfg->MaxRange == -1) {
                best = r;
                continue;
            }
            TSVector b = r->CurrPosition - fromPos;
            const FP zb = b.z;
            b.z = FP::Zero;
            const bool sameWay = MathUtil::IsZero(a) || MathUtil::IsZero(b) || MathUtil::IsSameOrient(a, b);
            // Skips bodies wholly below the attacker's position and those whose base is above the
            // hit point. With a hit point 90 up, a role based at 90 is still considered and one at
            // 100 is not.
            if (!sameWay || zb + FP(r->BaseData->RoleHeight) < FP::Zero || zb > za) continue;
            FP d = MathUtil::TSMagnitude(b, MathUtil::MagnThreshold) - FP(r->GetCollideRadius());
            if (d < FP::Zero) d = FP::Zero;
            // The reach is the x part of the way to the hit point, compared with the gap to the
            // body's edge. For a reach of 100 and a collide radius of 30, a role 120 away leaves a
            // gap of 90 and qualifies, while one 140 away leaves 110 and does not.
            if (d <= FP::Abs(a.x) && d < bestDist) {
                best = r;
                bestDist = d;
            }
        }
        if (nearest) {
            if (best != nullptr) {
                HitOne(best, from);
            } else {
                // A miss is still reported to HitTarget, with no target.
                HitTarget(nullptr, from);
            }
        }
    }
    Role* target = RoleOfElement(TargetElem);
    // A trap needs a target that is a role. It lies at the hit centre unless the manual cast type
    // is None, which computes a place, or the player picked one.
    if (PitfallId != 0 && target != nullptr) {
        TSVector pos = center;
        if (Cfg->ManualCastType == cfg::ManualCastType::None) {
            pos = Pitfall::CalculatePitfallPos(Logic, PitfallId, Caster, target);
        } else if (Cfg->ManualCastType == cfg::ManualCastType::DragToPickPos && Caster != nullptr &&
                   Caster->haveManualPickPos) {
            // A caster that never picked (an AI cast) keeps the hit centre, not the origin.
            pos = Caster->ManualPickPos;
        }
        // castingTrap is replaced on each such hit, by null if creation fails; the battle is given
        // only a trap that exists.
        castingTrap = Pitfall::Create(Logic, PitfallId, this, pos, target, ParentCaster);
        if (castingTrap != nullptr) {
            if (Logic != nullptr) Logic->AddTrap(castingTrap);
        } else {
            if (Global::BattleLog) DebugLog("Create Pitfall Failed by: " + std::to_string(PitfallId));
        }
    }
    if (!Cfg->DirectEffect.empty()) {
        const std::string name =
            Cfg->DirectEffect + (Caster != nullptr ? Caster->weapSkinSuffix : std::string());
        TSVector pos = center;
        // A ground effect lies at height zero and a shaped area's effect at the caster's height;
        // otherwise the effect keeps the height of the hit centre.
        if (Cfg->GroundDirectEffect) {
            pos.z = FP::Zero;
        } else if (Cfg->AreaShape != cfg::EShape::None && Caster != nullptr) {
            pos.z = Caster->CurrPosition.z;
        }
        if (IBattleScene* scene = Logic != nullptr ? Logic->BattleInstance : nullptr) {
            const TSVector face = Caster != nullptr ? Caster->FaceDirection() : TSVector{1, 0, 0};
            scene->PlayEffect(name, BattleMapManager::LogicToWorldPos(pos),
                              BattleMapManager::LogicToWorldDir(face), Vell::Vector3{1, 1, 1});
        }
    }
}

// Drops a perpendicular from hitPos onto the line and returns how far along the way its foot lies,
// from 0 to 1. From (0, 0) to (100, 0) with the hit at (30, 40), the distance is 40, the legs are
// 30 and 70, and the result is 0.3. The legs use only x and y.
FP Skill::CalculateRealHitTime(const TSVector& hitPos, const TSVector& fromPos, const TSVector& nextPos) {
    // Squares on 128 bits: a fixed-point square wraps beyond about 46341 units.
    const FP d = MathUtil::PointToLineDist(hitPos, fromPos, nextPos);
    auto sq = [](FP v) { return static_cast<Vell::Int128>(v.RawValue()) * v.RawValue(); };
    auto leg = [&](const TSVector& v) {
        Vell::Int128 diff = sq(v.x) + sq(v.y) - sq(d);
        // Rounding in d can push the difference just below zero, and the unsigned conversion would
        // then turn it into a huge number.
        if (diff < 0) diff = -diff;
        // The root of a squared raw value is again a raw value, so no rescaling is needed.
        return FP::FromRaw(static_cast<FP::Raw>(Vell::FixedMath::ISqrt(static_cast<Vell::UInt128>(diff))));
    };
    const FP p = leg(hitPos - fromPos);
    const FP q = leg(hitPos - nextPos);
    return p / (p + q);
}

// True only while frame recording is on and the caster is the main player or a role whose master
// is the main player.
bool Skill::needSkillCol(const Role* caster) {
    if (caster == nullptr || caster->Logic == nullptr || !caster->Logic->OpenFrameRecod) return false;
    const Role* player = caster->Logic->MainGamePlayer();
    return player != nullptr && (caster == player || caster->MasterRole == player);
}

// The same recording switch, but for casters on the Enemy side.
bool Skill::needSkillColSide(const Role* caster) {
    return caster != nullptr && caster->Logic != nullptr && caster->Logic->OpenFrameRecod &&
           caster->Side == cfg::SideType::Enemy;
}

// The records belong to the battle's frame manager: a skill without a
// battle opens none and has none to hand back.
void Skill::createSkillProcess() {
    // An open record is kept, so a repeated call neither replaces it nor opens a second one.
    if (skillProcess != nullptr || Logic == nullptr) return;
    skillProcess = Logic->Frames().openSkillProcess(ID, Logic->LogicFrameCount);
}

void Skill::recySkillProcess() {
    if (skillProcess == nullptr) return;
    if (Logic != nullptr) Logic->KeepSkillProcess(skillProcess);
    // Cleared even without a battle, so the next createSkillProcess opens a fresh record instead
    // of reusing one already handed over.
    skillProcess = nullptr;
}

}  // namespace App::Runtime::Battle
