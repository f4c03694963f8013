#include <algorithm>
#include <cstdint>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Map/RoleGrid.h"
#include "App/Runtime/Battle/Logic/Missile/Missile.h"
#include "App/Runtime/Battle/Logic/Missile/Pitfall.h"
#include "App/Runtime/Battle/Logic/Scene/IBattleScene.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Skill/SkillHurt.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

namespace {

bool Near(const TSVector& a, FP r) {
    return FP::Abs(a.x) < r && FP::Abs(a.y) < r && FP::Zero < r && a.MagnitudeBelow(r);
}

// Bounds of `MathUtil::TSMagnitude(v, MagnThreshold)` from the components
// alone, so that far pairs are ruled out without the square roots.
bool BeyondThreshold(const TSVector& v) {
    const FP t = MathUtil::MagnThreshold;
    return FP::Abs(v.x) > t || FP::Abs(v.y) > t || FP::Abs(v.z) > t;
}
[[gnu::always_inline]] inline FP LengthAtLeast(const TSVector& v) {
    if (BeyondThreshold(v)) return MathUtil::MagnThreshold;
    return FP::Max(FP::Abs(v.x), FP::Max(FP::Abs(v.y), FP::Abs(v.z)));
}
[[gnu::always_inline]] inline FP LengthAtMost(const TSVector& v) {
    if (BeyondThreshold(v)) return MathUtil::MagnThreshold;
    return FP::Abs(v.x) + FP::Abs(v.y) + FP::Abs(v.z);
}

// Rules out, from one axis alone, the roles that `Missile::HitTest` rejects
// by its far-pair bound: with both ends of the step more than uHigh + R away
// on x or on y, neither end is near and the lower bound of the distance
// exceeds the step plus R. Saves the call for nearly every pair of a crowd.
class SweepBound {
public:
    SweepBound(int radius, const TSVector& currPos, const TSVector& lastPos)
        : radius_(radius), curr_(currPos), last_(lastPos) {}

    bool RulesOut(const Role& role) const {
        const int other = RoleGrid::BodyRadius(role);
        const FP r(radius_ + other);
        if (r <= FP::Zero || r >= MathUtil::MagnThreshold) return false;
        const FP k = uHigh_ + r;
        if (k >= MathUtil::MagnThreshold) return false;
        const TSVector& p = role.CurrPosition;
        return (FP::Abs(p.x - curr_.x) > k && FP::Abs(p.x - last_.x) > k) ||
               (FP::Abs(p.y - curr_.y) > k && FP::Abs(p.y - last_.y) > k);
    }

    // The roles the bound cannot rule out, out of `roles` (in their order),
    // and perhaps a few more; nullptr when the bound does not hold for every
    // role alike and the whole list must be scanned. Called once, before any
    // role is ruled out, with what `RoleGrid::Ready` gave just before.
    const std::vector<Role*>* Candidates(RoleGrid& grid, const RoleList& roles, bool ready) {
        uHigh_ = LengthAtMost(curr_ - last_);
        if (!ready || !RoleGrid::Placeable(curr_.x) || !RoleGrid::Placeable(curr_.y) ||
            !RoleGrid::Placeable(last_.x) || !RoleGrid::Placeable(last_.y)) {
            return nullptr;
        }
        // The bound applies to a role only with a positive reach below the
        // threshold; these hold for all roles when they hold at both ends.
        if (FP(radius_ + grid.MinRadius()) <= FP::Zero) return nullptr;
        const FP reach(radius_ + grid.MaxRadius());
        FP k = uHigh_ + reach;
        if (k >= MathUtil::MagnThreshold) return nullptr;
        const FP minX = FP::Min(curr_.x, last_.x), minY = FP::Min(curr_.y, last_.y),
                 maxX = FP::Max(curr_.x, last_.x), maxY = FP::Max(curr_.y, last_.y);
        // Both ends more than k away on one axis: k >= reach keeps both out of
        // reach, and k^2 > uHigh^2 + reach^2 puts the farther end beyond the
        // root of the step's and the reach's squares, which `Missile::HitTest`
        // rejects; the unit spares the roundings.
        k = FP::Min(k, Vell::FixedMath::Sqrt(uHigh_ * uHigh_ + reach * reach) + FP::One);
        return grid.Near(roles, minX - k, minY - k, maxX + k, maxY + k);
    }

private:
    int radius_;
    TSVector curr_, last_;
    FP uHigh_;  // set by `Candidates`
};

// The nearest role the step meets, over the alive roles in their own order
// (no bullets take hits here) or those of them around the step, walked in
// place: nothing in the scan changes them. Out of line, so that the steps
// ruled out by height or open ground set up nothing of it.
[[gnu::noinline]] Element* SearchAround(const Missile& m, const RoleList& alive, RoleGrid& grid, bool ready) {
    Element* best = nullptr;
    FP bestDist = FP::MaxValue;
    SweepBound bound(m.Radius, m.NextPosition, m.CurrPosition);
    const std::vector<Role*>* near = bound.Candidates(grid, alive, ready);
    for (Role* r : near != nullptr ? *near : alive.Items()) {
        if (r->IsPet() && !r->IsCanBeAttacked()) continue;
        Element* e = r;
        if (e == m.LastHitTarget) continue;
        if (m.tracking && m.TargetElem != nullptr && e != m.TargetElem) continue;
        if (bound.RulesOut(*r) || !m.HitTest(e, m.NextPosition, m.CurrPosition)) continue;
        const FP d = MathUtil::TSMagnitude(e->CurrPosition - m.CurrPosition, MathUtil::MagnThreshold);
        if (d < bestDist) {
            best = e;
            bestDist = d;
        }
    }
    return best;
}

// True only where `SweepBound::Candidates` gives no role: the grid finds
// none within the step's widest box. Lean and inline, in raw units, as most
// steps that pass over no body's height in a crowded battle fly over open
// ground.
[[gnu::always_inline]] inline bool OpenGround(const Missile& m, RoleGrid& grid) {
    using U = std::uint64_t;
    const TSVector& c = m.NextPosition;
    const TSVector& l = m.CurrPosition;
    const std::int64_t minX = std::min(c.x.RawValue(), l.x.RawValue()),
                       maxX = std::max(c.x.RawValue(), l.x.RawValue()),
                       minY = std::min(c.y.RawValue(), l.y.RawValue()),
                       maxY = std::max(c.y.RawValue(), l.y.RawValue());
    // Ends within +-2^58: placeable, their differences exact, and the box's
    // corners placeable for any k below the threshold.
    constexpr U kBias = U{1} << 58;
    const auto u = [](std::int64_t v) { return static_cast<U>(v); };
    if (((u(minX) + kBias) | (u(maxX) + kBias) | (u(minY) + kBias) | (u(maxY) + kBias)) >= 2 * kBias) {
        return false;
    }
    // Below 2^61 (the absolute value of -2^63 stays negative and fails too),
    // so that the step's length bound below is exact.
    const U az = u(FP::Abs(c.z - l.z).RawValue());
    if (az >= U{1} << 61) return false;
    if (m.Radius + grid.MinRadius() <= 0) return false;
    const U k = u(maxX - minX) + u(maxY - minY) + az + u(FP(m.Radius + grid.MaxRadius()).RawValue());
    if (k >= u(MathUtil::MagnThreshold.RawValue())) return false;
    const auto fp = [](U v) { return FP::FromRaw(static_cast<FP::Raw>(v)); };
    return grid.NoneWithin(fp(u(minX) - k), fp(u(minY) - k), fp(u(maxX) + k), fp(u(maxY) + k));
}

// A step over or under every body meets none, whatever else holds: the hit
// test decides the height first. Most steps end there or over open ground;
// the rest are scanned.
[[gnu::always_inline]] inline Element* StepSearch(const Missile& m) {
    const RoleList& alive = m.Logic->AliveRoles(m.AffectedSide);
    RoleGrid& grid = m.Logic->Grid();
    const bool ready = grid.Ready();
    if (ready && grid.Serves(alive) &&
        (grid.HeightsMiss(FP::Min(m.NextPosition.z, m.CurrPosition.z),
                          FP::Max(m.NextPosition.z, m.CurrPosition.z)) ||
         OpenGround(m, grid))) {
        return nullptr;
    }
    return SearchAround(m, alive, grid, ready);
}

}  // namespace

void Missile::CheckMissileHitObject(FP) {
    if (MathUtil::IsLEZero(FlyElapsedTime)) return;
    const auto setRate = [&](FP r) {
        if (skillHooks.setRealHitTimeRate) skillHooks.setRealHitTimeRate(Skill, r);
    };
    if (NextPosition.z < FP::Zero &&
        (FlyModeAs<cfg::FlyMode1>(FlyMode) != nullptr || FlyModeAs<cfg::FlyMode2>(FlyMode) != nullptr)) {
        setRate(FP::Half);
        if (Skill != nullptr && Skill->Cfg != nullptr && !Skill->Cfg->HitEffect.empty()) {
            if (IBattleScene* scene = BattleInstance) {
                scene->RaisePlayEffectEvent(nullptr, Skill->hitEffect_skin, Skill->Cfg->HitEffectDummy,
                                            BattleMapManager::LogicToWorldPos(NextPosition),
                                            BattleMapManager::LogicToWorldDir(FaceDirection()), FP::Half,
                                            Skill->Cfg->HitRandomDelay, false);
            }
        }
        if (Skill != nullptr) Skill->TargetElem = nullptr;
        if (skillHooks.hitAtPos) skillHooks.hitAtPos(Skill, CurrPosition, this);
        Stop(false);
        LayEndTrap();
        return;
    }
    if (HitBoundaryPitfall()) {
        setRate(FP::Half);
        Stop(false);
        LayEndTrap();
        return;
    }
    // Untracked, as nearly every missile flies, the search `HitSearch` ends
    // with is made here, inline.
    Element* const best = tracking || Logic == nullptr ? HitSearch() : StepSearch(*this);
    if (best == nullptr) return;
    if (skillHooks.calculateRealHitTime) {
        setRate(skillHooks.calculateRealHitTime(Skill, best->CurrPosition, CurrPosition, NextPosition));
    }
    // A bullet its target destroyed, or one its own hit stopped, still ends
    // as after any hit: the end trap and the stop's grace tick.
    Hit(best);
    if (CollideMode == cfg::CollideMode::Normal ||
        (CollideMode == cfg::CollideMode::Rebunce && LeftAttackCount < 1)) {
        Stop(false);
        LayEndTrap();
        return;
    }
    if (missileType == cfg::MissileType::Rebunce) {
        RecordBounceElement(best);
        Role* next = SearchBounceTarget(nullptr, &BounceElemList);
        SetTarget(next);
        if (next == nullptr) {
            Stop(true);
            LayEndTrap();
            return;
        }
        const TSVector aim = next->CurrPosition + TSVector{FP::Zero, FP::Zero, next->GetHalfHeight()};
        const TSVector dir = MathUtil::TSNormalized(aim - NextPosition);
        FaceDirection(dir);
        MoveVelocity = dir * FlySpeed;
    }
}

Element* Missile::HitSearch() {
    if (Logic == nullptr) return nullptr;
    if (tracking && targetLost_) return nullptr;
    // Only roles are searched: a missile tracking a bullet meets none.
    return StepSearch(*this);
}

bool Missile::HitTest(const Element* elem, const TSVector& currPos, const TSVector& lastPos) const {
    if (elem == nullptr) return false;
    if (tracking && (targetLost_ || (TargetElem != nullptr && elem != TargetElem))) return false;
    int otherRadius = 0;
    const Role* role = nullptr;
    switch (elem->ElemType) {
        case cfg::ElementType::Role:
        case cfg::ElementType::PetRole:
            role = RoleOfElement(elem);
            if (role == nullptr || role->IsHiden()) return false;
            otherRadius = role->BaseData != nullptr ? role->GetCollideRadius() : role->Radius;
            break;
        case cfg::ElementType::Bullet:
            otherRadius = elem->Radius;
            break;
        default: {
            const char* n = cfg::NameOf(elem->ElemType);
            Vell::Log::Error(std::string("Detected Unhandled Element Type for Hit: ") +
                             (n != nullptr ? n : ""));
            return false;
        }
    }
    // The height overlap first: it is cheap, every hit needs it, and it
    // rules out the shots passing over a crowd before any square root.
    const FP d = elem->CurrPosition.z;
    const FP e = role != nullptr ? RoleGrid::BodyHeight(*role) : FP(elem->Radius);
    const FP f = FP::Min(lastPos.z, currPos.z), g = FP::Max(lastPos.z, currPos.z), h = d + e;
    if (!((f <= d && d <= g) || (f <= h && h <= g) || (d <= f && f <= h) || (d <= g && g <= h))) return false;
    const FP R(Radius + otherRadius);
    const TSVector a{elem->CurrPosition.x - currPos.x, elem->CurrPosition.y - currPos.y, FP::Zero};
    if (!Near(a, R)) {
        const TSVector b{elem->CurrPosition.x - lastPos.x, elem->CurrPosition.y - lastPos.y, FP::Zero};
        if (!Near(b, R)) {
            const FP oLow = FP::Max(LengthAtLeast(a), LengthAtLeast(b));
            const FP uHigh = LengthAtMost(currPos - lastPos);
            if (oLow > uHigh && oLow - uHigh > R) return false;
            const FP ma = MathUtil::TSMagnitude(a, MathUtil::MagnThreshold);
            const FP mb = MathUtil::TSMagnitude(b, MathUtil::MagnThreshold);
            const FP o = ma > mb ? ma : mb;
            const FP u = MathUtil::TSMagnitude(currPos - lastPos, MathUtil::MagnThreshold);
            if (o > u && o - u > R) return false;
            // In 128 bits: the capped lengths square beyond the number's range.
            const auto sq = [](FP v) {
                return (static_cast<Vell::Int128>(v.RawValue()) * v.RawValue()) >> 32;
            };
            if (sq(o) - sq(u) > sq(R)) return false;
            const bool D = MathUtil::PointToLineDist(elem->CurrPosition, lastPos, currPos) <= R;
            if (missileType == cfg::MissileType::Boomerang) {
                const int maxHits = cfg != nullptr ? cfg->BoomerangMaxHitTimes : 0;
                if (WasHit(elem) && maxHits >= 1 && HitCount(elem) >= maxHits && !D) return false;
            } else if (!D) {
                return false;
            }
        }
    }
    return true;
}

bool Missile::DestroyedBy(const Element* target) const {
    if (!CanBeKilled() || target->ElemType != cfg::ElementType::Role) return false;
    const Battle::Skill* s = static_cast<const Role*>(target)->CurrentSkill;
    return s != nullptr && s->Cfg != nullptr && s->Cfg->KillBullet && s->TargetElem == this;
}

void Missile::Hit(Element* pTarget) {
    if (Skill == nullptr) return;
    bool counted = false;
    for (auto& [k, n] : HitTimes) {
        if (k == pTarget) {
            ++n;
            counted = true;
            break;
        }
    }
    if (!counted) HitTimes.emplace_back(pTarget, 1);
    LastHitTarget = pTarget;
    if (DestroyedBy(pTarget)) {
        Element::Stop();
        LayEndTrap();
        return;
    }
    if (Skill->Cfg != nullptr && Skill->Cfg->AreaCenter != cfg::CenterType::None) {
        if (skillHooks.hitAtPos) skillHooks.hitAtPos(Skill, pTarget->CurrPosition, this);
    } else if (skillHooks.hitTarget) {
        skillHooks.hitTarget(Skill, pTarget, this);
    }
    if (LeftAttackCount > 0) --LeftAttackCount;
    CheckPlayHitSound();
    if (Controller() != nullptr && Skill->Cfg != nullptr && !Skill->Cfg->CameraShake.empty()) {
        float v[3];
        if (SkillHurt::ParseShake(Skill->Cfg->CameraShake, v) && Logic->Views().camera != nullptr) {
            Logic->Views().camera->ShakeCamera(v[0], v[1], v[2]);
        }
    }
}

bool Missile::HitBoundaryPitfall() const {
    if (Logic == nullptr || !Logic->Context().bulletStoppingTrapListed) return false;
    for (std::size_t i = Logic->CastTraps.size(); i-- > 0;) {
        const Pitfall* p = Logic->CastTraps[i];
        // Few traps stop bullets: that test first.
        if (!p->KillBullet() || !p->Running || p->ElemType != cfg::ElementType::Pitfall ||
            p->CasterRole == nullptr || p->CasterRole->Side != AffectedSide) {
            continue;
        }
        if (p->WithinArea(CurrPosition)) return true;
    }
    return false;
}

Role* Missile::SearchBounceTarget(Element*, const std::vector<Element*>* hist) {
    if (Logic == nullptr || Skill == nullptr) return nullptr;
    Logic->GetSurvivorNewRoles(Skill->TargetSide, roleList);
    const Role* caster = Skill->Caster;
    const bool random = bounceMode == cfg::RebounceMode::Random;
    const auto inHist = [&](const Role* c) {
        return hist != nullptr &&
               std::find(hist->begin(), hist->end(), static_cast<const Element*>(c)) != hist->end();
    };
    int count = 0;
    if (random) {
        for (const Role* c : roleList) count += (c != caster && !c->IsHiden()) ? 1 : 0;
    }
    FP bestDist = FP::MaxValue;
    int bestHits = 2147483647;
    Role* chosen = nullptr;
    for (std::size_t i = roleList.size(); i-- > 0;) {
        Role* c = roleList[i];
        if (c == caster || c->IsHiden()) continue;
        if (hist != nullptr && !random && inHist(c)) continue;
        const int hits = HitCount(c);
        const FP d = (c->CurrPosition - CurrPosition).magnitude();
        switch (bounceMode) {
            case cfg::RebounceMode::Default:
                if (hits < bestHits) {
                    chosen = c;
                    bestHits = hits;
                    bestDist = d;
                } else if (hits == bestHits && d < bestDist) {
                    chosen = c;
                    bestDist = d;
                }
                break;
            case cfg::RebounceMode::Nearest:
                if (d < bestDist) {
                    chosen = c;
                    bestDist = d;
                }
                break;
            case cfg::RebounceMode::NewTarget:
                if (hits >= 1) break;
                if (d < bestDist) {
                    chosen = c;
                    bestDist = d;
                }
                break;
            case cfg::RebounceMode::Random:
                chosen = c;
                if (Logic->Random().TSRandInRange(0, count) < 2) return c;
                break;
        }
    }
    return chosen;
}

void Missile::UpdateLightningData(FP dt) {
    if (missileType != cfg::MissileType::Lightning) return;
    // Through single precision: the fixed tick is then exactly 34 ms (its
    // fixed-point value is a hair under 0.034 s).
    const int ms = static_cast<int>(dt.AsFloat() * 1000.0f);
    LightningTotalTime -= ms;
    if (LightningTotalTime < 1) Stop(false);
    if (LightningStartTime < 1) return;
    LightningStartTime -= ms;
    if (LightningStartTime > 0) return;
    if (--LeftAttackCount < 1) return;
    TSVector from = TargetPos;
    NextPosition = TargetPos;
    Element* old = TargetElem;
    RecordBounceElement(old);
    Role* next = SearchBounceTarget(nullptr, &BounceElemList);
    SetTarget(next);
    if (next == nullptr) return;
    TargetPos = next->CurrPosition + TSVector{FP::Zero, FP::Zero, next->GetHalfHeight()};
    if (const auto* oldRole = dynamic_cast<const Role*>(old)) from.z += oldRole->GetHalfHeight();
    if (Missile* seg = CreateLightning(Skill, old, from, next, TargetPos, Logic)) {
        seg->LeftAttackCount = LeftAttackCount;
        if (Logic != nullptr) Logic->AddMissile(seg);
    }
}

}  // namespace App::Runtime::Battle
