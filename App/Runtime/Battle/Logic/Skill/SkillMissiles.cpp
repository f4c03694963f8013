/*
 * Creates a skill's missiles and hands them to the battle. A cast works out a start point and a
 * direction, has Missile create the object, sets its target or landing point and only then adds it
 * to Logic; when creation yields null, that missile is skipped. Scatters and round throws go
 * through the short CastMissile, while line, split and direction casts create their missiles
 * themselves and so bypass ApplyTargetRule. Target lists and directions are built in scratch
 * members of the skill, which the next cast of the same kind overwrites.
 */
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Missile/Missile.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Skill/SkillMissileCast.h"
#include "App/Runtime/Battle/Logic/Utils/BattleNumber.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

using Vell::FP;

namespace {

// The battle's own table comes first and the globally loaded one is the fallback. The result is
// null when neither is there, so callers must test it.
const cfg::Combat::FFMissileCfg* MissileRecord(const Logic* logic, int id) {
    const cfg::Combat::FFMissile* table = logic != nullptr ? logic->missileTable : nullptr;
    if (table == nullptr && ::Oru::App::Config::ConfigManager::Tables() != nullptr) {
        table = ::Oru::App::Config::ConfigManager::Tables()->FFMissile();
    }
    return table != nullptr ? table->GetOrDefault(id) : nullptr;
}

}  // namespace

TSVector Skill::GetMissileFlyDir(const TSVector& faceDir, int castIdx) const {
    return SkillMissileCast::GetMissileFlyDir(faceDir, castIdx, Cfg != nullptr && Cfg->XOnly);
}

void Skill::ApplyTargetRule(Missile* m) const {
    // A missile of a damage-triggered skill spares its triggering target on its first contact.
    if (Cfg != nullptr && Cfg->AreaCenter == cfg::CenterType::Target &&
        MatchTriggerCond(cfg::TriggerType::Damage)) {
        m->LastHitTarget = TargetElem;
    }
}

void Skill::CastMissile(cfg::MissileType missileType, const TSVector& castPos, const TSVector& flyDir,
                        int dirIdx, int castNum, int multiNum, FP delayTime) {
    Missile* m = Missile::CreateMissile(this, missileType, castPos, flyDir, Logic);
    if (m == nullptr) return;
    // These values are written before AddMissile, so the battle receives the missile fully set up.
    m->DirIdx = dirIdx;
    m->CastCount = castNum;
    m->MultiCount = multiNum;
    m->FlyDelayTime = delayTime;
    // A target alone does not make a missile home in; its flight must be a tracking one too.
    if (TargetElem != nullptr && m->IsFlyTrack()) m->TrackTarget(TargetElem);
    ApplyTargetRule(m);
    if (Logic != nullptr) Logic->AddMissile(m);
}

// The same cast without index, counts or delay, which stay as CreateMissile left them.
void Skill::CastMissile(cfg::MissileType missileType, const TSVector& castPos, const TSVector& flyDir) {
    Missile* m = Missile::CreateMissile(this, missileType, castPos, flyDir, Logic);
    if (m == nullptr) return;
    if (TargetElem != nullptr && m->IsFlyTrack()) m->TrackTarget(TargetElem);
    ApplyTargetRule(m);
    if (Logic != nullptr) Logic->AddMissile(m);
}

// The returned missile has already been added to Logic, so the caller may adjust it but need not
// add it. Null means that none was created.
Missile* Skill::ThrowMissile(cfg::MissileType missileType, const TSVector& castPos, const TSVector& destPos) {
    Missile* m = Missile::CreateMissile(this, missileType, castPos, (destPos - castPos).normalized(), Logic);
    if (m == nullptr) return nullptr;
    m->SetFlyDestPos(destPos);
    ApplyTargetRule(m);
    if (Logic != nullptr) Logic->AddMissile(m);
    return m;
}

TSVector Skill::GetLineStartPos() {
    const cfg::Combat::FFMissileCfg* record = Cfg != nullptr ? MissileRecord(Logic, Cfg->MissileId) : nullptr;
    FP h = FP::Zero;
    // Without a missile record there is no offset to apply, and GetCastPoint is asked with null
    // instead of a zero vector.
    if (record == nullptr) return GetCastPoint(nullptr, h);
    const Vell::Vector3 offset{record->CastOffset.x, record->CastOffset.y, record->CastOffset.z};
    return GetCastPoint(&offset, h);
}

void Skill::CastLineMissile(Element* targetElem, const TSVector& targetPos) {
    const TSVector start = GetLineStartPos();
    Missile* m = Missile::CreateLightning(this, Caster, start, targetElem, targetPos, Logic);
    if (m == nullptr) return;
    // The line hits its target at once; its further links add no hits.
    HitOne(targetElem, m);
    if (Logic != nullptr) Logic->AddMissile(m);
}

namespace {

TSVector ScatterCastPos(Skill& s, const Vell::Vector3* offset) {
    FP h = FP::Zero;
    // An offset shorter than about 0.00001 counts as zero and starts the cast at the hit point. A
    // null offset is a different case and goes on to GetCastPoint.
    if (offset != nullptr && offset->x * offset->x + offset->y * offset->y + offset->z * offset->z < 1e-10f) {
        return s.HitPoint(h);
    }
    return s.GetCastPoint(offset, h);
}

}  // namespace

void Skill::RoundScatterMissiles(const cfg::RoundCast& roundCast, const Vell::Vector3* offset) {
    if (Caster == nullptr || Cfg == nullptr) return;
    const TSVector castPos = ScatterCastPos(*this, offset);
    SkillMissileCast::RoundScatterDirections(roundCast, Caster->FaceDirection(), dirScratch_);
    const auto type = static_cast<cfg::MissileType>(Cfg->MissileType);
    // The loop walks the scratch list itself, so nothing reached from CastMissile may refill
    // dirScratch_ meanwhile.
    for (const TSVector& dir : dirScratch_) {
        // With a source position each missile starts one direction vector away from it, so a full
        // circle begins as a small ring; otherwise all start at the same point.
        CastMissile(type, HaveSourcePos ? SourcePos + dir : castPos, dir);
    }
}

void Skill::RoundThrowMissiles(const cfg::RoundThrow& roundThrow, const Vell::Vector3* offset) {
    if (Caster == nullptr || Cfg == nullptr) return;
    const TSVector castPos = ScatterCastPos(*this, offset);
    TSVector centre = castPos;
    // The throw lands around the target when one is found, else around the cast point. The plan
    // copies this centre, so the writes to TargetPos in the loop do not move it.
    if (FindTarget()) centre = TargetPos;
    RoundThrowPlan plan(roundThrow, castPos, centre, Caster->FaceDirection());
    const auto type = static_cast<cfg::MissileType>(Cfg->MissileType);
    while (!plan.Done()) {
        const ThrowShot shot = plan.Next(Logic->Random());
        if (shot.delayTicks == 0) {
            // Each missile thrown now arcs to its own landing point.
            TargetElem = nullptr;
            // With TargetElem cleared, CastMissile starts no tracking. Both fields stay changed
            // after the throw: TargetPos ends at the landing point of the last shot thrown at
            // once.
            TargetPos = shot.dest;
            CastMissile(type, castPos, shot.flyDir);
        } else {
            DelayMissileData d = BuildDelayMissileData(type, castPos, shot.flyDir, shot.delayTicks);
            // A waiting shot carries its own landing point, because TargetPos belongs to the whole
            // skill and may have changed by the time the shot is due.
            d.SetDestPos(shot.dest);
            RecordDelayCastMissile(d);
        }
    }
}

void Skill::CreateSplitMissile(const cfg::Splite& splite, const Vell::Vector3* offset) {
    if (Caster == nullptr || Cfg == nullptr) {
        Vell::Log::Error("Split Missile have no caster!");
        return;
    }
    splitRoles_.clear();
    distScratch_.clear();
    if (Logic != nullptr) {
        Logic->GetSurvivorNewRoles(AffectedSide(), roleList);
        // Walking from the back decides ties: if two roles are equally near and only one can be
        // picked, the one later in roleList gets the missile.
        for (std::size_t i = roleList.size(); i-- > 0;) {
            Role* r = roleList[i];
            const FP d =
                MathUtil::TSMagnitude(r->CurrPosition - Caster->CurrPosition, MathUtil::MagnThreshold);
            // A role at exactly MaxRange still counts. The role and its distance are pushed
            // together, since the picked indices address both lists.
            if (d > FP(Cfg->MaxRange)) continue;
            splitRoles_.emplace_back(r, d);
            distScratch_.push_back(d);
        }
    }
    FP h = FP::Zero;
    const TSVector castPos = GetCastPoint(offset, h);
    SkillMissileCast::ChooseSplitTargets(distScratch_, splite.SplitCount, pickScratch_);
    for (int idx : pickScratch_) {
        Role* r = splitRoles_[static_cast<std::size_t>(idx)].role;
        // Two equal positions give no direction to normalise, so the caster's facing stands in.
        const TSVector dir = MathUtil::IsEqual(r->CurrPosition, Caster->CurrPosition)
                                 ? Caster->FaceDirection()
                                 : MathUtil::TSNormalized(r->CurrPosition - Caster->CurrPosition);
        Missile* m = Missile::CreateMissile(this, cfg::MissileType::Missile, castPos, dir, Logic);
        if (m == nullptr) continue;
        // Split missiles follow their role without the IsFlyTrack test that CastMissile makes.
        m->TrackTarget(r);
        if (Logic != nullptr) Logic->AddMissile(m);
    }
}

void Skill::CreateDirectionMissile(const cfg::DirectionCast& directionCast, const Vell::Vector3* offset) {
    if (ParentCaster == nullptr && Caster == nullptr) {
        Vell::Log::Error("Neither Parent Caster Nor Caster Role Found for Direction Missile, Create Failed!");
        return;
    }
    FP h = FP::Zero;
    const TSVector castPos = GetCastPoint(offset, h);
    // Either source is enough, but the facing of ParentCaster wins over that of the caster when
    // both are set.
    const TSVector face = ParentCaster != nullptr ? ParentCaster->FaceDirection() : Caster->FaceDirection();
    const TSVector dir = SkillMissileCast::DirectionCastDir(face, directionCast);
    Missile* m = Missile::CreateMissile(this, cfg::MissileType::Missile, castPos, dir, Logic);
    if (m != nullptr && Logic != nullptr) Logic->AddMissile(m);
}

}  // namespace App::Runtime::Battle
