/*
 * Picks one battle element out of a candidate list by a rule per target kind, and keeps the rule
 * objects so that a skill can use them again. Most rules reduce to a shared single pass that
 * scores each candidate and replaces the current pick only on a strictly better score.
 * SkillSelectorCache maps a target kind to its object, building it on first use and re-aiming it
 * afterwards, so a selector must be fetched through the cache for the current caster before its
 * search runs. Rules measured from a caster find nothing while no caster is set. The random rule
 * also advances the battle's shared random stream.
 */
#include "App/Runtime/Battle/Logic/Selector/TargetSelectors.h"

#include "App/Runtime/Battle/Logic/Core/Logic.h"

#include <cstdint>

#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Utils/BattleLog.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

namespace {

// Candidates are read without a null check here and in the searches below, so the list passed in
// must hold no null entries.
bool IsRoleKind(const Element* e) {
    return e->ElemType == cfg::ElementType::Role;
}

// The role behind a role-kind candidate.
const Role* AsRole(const Element* e) {
    return IsRoleKind(e) ? RoleOfElement(e) : nullptr;
}

// Only roles can fail this test; a missile or other element passes at any height. The caster is
// read without a check, so callers return early on a null caster.
bool OutOfHeight(const Role* caster, bool attackInAir, const Element* candidate) {
    return IsRoleKind(candidate) && !attackInAir && !caster->HeightRangeCollide(candidate);
}

// Scaled by 100 so far candidates stay within range of the fixed-point length;
// false when a component is beyond 1000 after scaling.
bool ScaledDifference(const Role& caster, const Element& candidate, TSVector& out) {
    // The vector points from the candidate to the caster. A gap of 250 on x becomes 2.5.
    // Components up to 100000 pass, and their scaled squares sum to at most 3000000, which fits
    // the integer part of the fixed-point type where the unscaled squares would not.
    out = (caster.CurrPosition - candidate.CurrPosition) / FP(100);
    const FP limit(1000);
    return FP::Abs(out.x) <= limit && FP::Abs(out.y) <= limit && FP::Abs(out.z) <= limit;
}

// The shared shape: strictly better scores win, so the earlier candidate stays on ties.
template <class Score, class Better>
Element* Best(const std::vector<Element*>& roles, FP start, Score score, Better better) {
    // The start value is an exclusive bound: a candidate that scores exactly the start is not
    // picked, so a list whose scores all fail to beat it gives null just as an empty list does.
    FP best = start;
    Element* result = nullptr;
    for (Element* e : roles) {
        FP s;
        // A false result drops the candidate whatever was written to the score.
        if (!score(e, s)) continue;
        if (better(s, best)) {
            best = s;
            result = e;
        }
    }
    return result;
}

// True when the scaled difference to `candidate` is refused for its size, or
// its square surely exceeds `square`: a scaled component is at least the
// hundredth of the unscaled one less half a step. Either way the nearest
// search passes the candidate over, so it needs no division.
bool SurelyFarther(const Role& caster, const Element& candidate, FP square) {
    // The largest unscaled component whose hundredth rounds to 1000 at most.
    constexpr std::uint64_t kLimit = (std::uint64_t{100000} << 32) + 49;
    // Works on the raw fixed-point integers, which carry 32 fraction bits, to avoid the rounding
    // of a division.
    const TSVector d = caster.CurrPosition - candidate.CurrPosition;
    Vell::UInt128 sum = 0;
    for (const FP c : {d.x, d.y, d.z}) {
        const auto raw = static_cast<std::uint64_t>(c.RawValue());
        // The magnitude is taken in unsigned arithmetic, so even the most negative raw value is
        // negated without overflow.
        const std::uint64_t m = c.RawValue() < 0 ? 0ull - raw : raw;
        if (m > kLimit) return true;
        // A hundredth rounded to the nearest step is at least (m - 50) / 100, so m - 50 is a lower
        // bound of a hundred times the scaled component. Small values clamp to 0 instead of
        // wrapping around.
        const std::uint64_t low = m > 50 ? m - 50 : 0;
        sum += static_cast<Vell::UInt128>(low) * low;
    }
    // Scaled, the square's floor passes `square` once the sum of squares
    // reaches the next step; the hundredths square to ten-thousandths.
    const auto next = (static_cast<Vell::UInt128>(square.RawValue()) + 1) << 32;
    // With a best square of 4, a scaled distance of 2, a candidate 300 away on one axis sums to
    // about 90000 against a bound of about 40000 and is passed over. The bound errs towards false,
    // which only costs the caller the exact measurement. Both sides stay near 5.5e29 at most, well
    // within 128 bits.
    return sum >= next * 10000;
}

// The nearest accepted candidate by the length of its scaled difference.
// The square decides most candidates without the root: a larger square never
// has a shorter length. Equal or smaller squares take the root, so ties keep
// the earlier candidate exactly as a comparison of lengths does. The first
// accepted candidate wins whatever its length (a scaled one is far below
// MaxValue), so it is measured only once a second one comes.
template <class Accept>
Element* NearestScaled(const std::vector<Element*>& roles, const Role& caster, Accept accept) {
    // Both bests are placeholders until the first pick is measured; no comparison reads them
    // before that.
    FP best = FP::MaxValue, bestSquare = FP::MaxValue;
    Element* result = nullptr;
    TSVector first;
    bool measured = false;
    for (Element* e : roles) {
        if (result != nullptr) {
            // Runs once, when another candidate follows the first accepted one, so a list with one
            // usable candidate never pays for a root.
            if (!measured) {
                bestSquare = first.sqrMagnitude();
                best = first.magnitude();
                measured = true;
            }
            // Candidates rejected here never reach the accept test, so that test must have no side
            // effects the search depends on.
            if (SurelyFarther(caster, *e, bestSquare)) continue;
        }
        TSVector d;
        // The size check comes first because accept may use the scaled difference, as the search
        // behind the caster does.
        if (!ScaledDifference(caster, *e, d) || !accept(e, d)) continue;
        if (result == nullptr) {
            result = e;
            first = d;
            continue;
        }
        const FP square = d.sqrMagnitude();
        if (square > bestSquare) continue;
        const FP length = d.magnitude();
        // Two different squares can round to the same length; the strict test then leaves the
        // earlier candidate in place together with its own square.
        if (length < best) {
            best = length;
            bestSquare = square;
            result = e;
        }
    }
    return result;
}

bool Less(FP a, FP b) {
    return a < b;
}
bool Greater(FP a, FP b) {
    return a > b;
}

// The integer quotient HP / MaxHP; 0 for a MaxHP of 0.
FP HpQuotient(const Role& r) {
    // Both operands are integers, so the division truncates before the conversion: 500 of 1000 HP
    // gives 0, 1000 of 1000 gives 1.
    return r.MaxHP == 0 ? FP::Zero : FP::FromInt64(r.HP / r.MaxHP);
}

}  // namespace

// Ranks by the distance to the candidate's edge, not its centre. A centre distance of 3 with a
// radius of 1 scores 2.
Element* TargetSelector::FindTarget(const std::vector<Element*>& roles) {
    if (Caster == nullptr) return nullptr;
    return Best(
        roles, FP::MaxValue,
        [&](Element* e, FP& s) {
            s = MathUtil::TSMagnitude(Caster->CurrPosition - e->CurrPosition, MathUtil::MagnThreshold) -
                FP(e->Radius);
            if (OutOfHeight(Caster, AttackInAir, e)) return false;
            // Candidates that overlap the caster all score 0, so the first of them in the list
            // wins.
            if (s < FP::Zero) s = FP::Zero;
            return true;
        },
        Less);
}

// Unlike the rule above, this one compares centre distances and ignores the radius. A candidate
// more than 100000 away on any axis is left out entirely.
Element* NearestSelector::FindTarget(const std::vector<Element*>& roles) {
    if (Caster == nullptr) return nullptr;
    return NearestScaled(roles, *Caster,
                         [&](Element* e, const TSVector&) { return !OutOfHeight(Caster, AttackInAir, e); });
}

Element* BackNearestSelector::FindTarget(const std::vector<Element*>& roles) {
    if (Caster == nullptr) return nullptr;
    return NearestScaled(roles, *Caster, [&](Element* e, const TSVector& d) {
        // The difference runs from candidate to caster, so a positive dot product means the
        // candidate is behind. A caster at x 10 facing +x and a candidate at x 4 give 0.06, which
        // is accepted; a candidate exactly to the side gives 0 and is not.
        return !OutOfHeight(Caster, AttackInAir, e) && TSVector::Dot(Caster->FaceDirection(), d) > FP::Zero;
    });
}

// Ignores the candidate list, so the caller's filters for side, life and visibility do not apply
// to the role returned.
Element* LastAttackerSelector::FindTarget(const std::vector<Element*>&) {
    if (Caster == nullptr) return nullptr;
    Role* attacker = Caster->LastAttacker;
    if (attacker != nullptr && !AttackInAir && !Caster->HeightRangeCollide(attacker)) return nullptr;
    return attacker;
}

Element* LastTargetSelector::FindTarget(const std::vector<Element*>& roles) {
    if (Caster == nullptr) return nullptr;
    // A remembered target ends the search at once, whether or not it is in the list. If it is a
    // role out of height range the result is null; the fallback below is not tried.
    if (Element* last = Caster->LastAttackTarget; last != nullptr) {
        if (!AttackInAir && dynamic_cast<const Role*>(last) != nullptr && !Caster->HeightRangeCollide(last)) {
            return nullptr;
        }
        return last;
    }
    // With no remembered target, the candidate whose edge is nearest to the caster is taken.
    return Best(
        roles, FP::MaxValue,
        [&](Element* e, FP& s) {
            s = FP::Max(FP::Zero, (Caster->CurrPosition - e->CurrPosition).magnitude() - FP(e->Radius));
            return true;
        },
        Less);
}

Element* FarthestSelector::FindTarget(const std::vector<Element*>& roles) {
    if (Caster == nullptr) return nullptr;
    // Starting from the smallest value lets even an overlapping candidate, which scores 0, be
    // picked when nothing is farther.
    return Best(
        roles, FP::MinValue,
        [&](Element* e, FP& s) {
            if (OutOfHeight(Caster, AttackInAir, e)) return false;
            s = FP::Max(FP::Zero, (Caster->CurrPosition - e->CurrPosition).magnitude() - FP(e->Radius));
            return true;
        },
        Greater);
}

// The search does not stop at a match, so of several roles with the same ID the last one in the
// list is returned.
Element* ApointIDSelector::FindTarget(const std::vector<Element*>& roles) {
    Element* result = nullptr;
    for (Element* e : roles) {
        const auto* r = dynamic_cast<const Role*>(e);
        if (r != nullptr && r->BaseData != nullptr && r->BaseData->ID == TragetID) result = e;
    }
    return result;
}

// The highest draw wins. The number of draws equals the list length, so a change in how the list
// is filtered also shifts the random values that later code receives. Each candidate must have its
// battle set.
Element* RandomSelector::FindTarget(const std::vector<Element*>& roles) {
    return Best(
        roles, FP::MinValue,
        [](Element* e, FP& s) {
            // One draw per candidate, whatever the draws give.
            s = e->Logic->Random().TSRand();
            if (Global::BattleLog) Vell::Log::Info("Find Random Target: " + e->ToString());
            return true;
        },
        Greater);
}

// Returns the first dead role in list order. The list must have been gathered with the dead
// included, or nothing is found.
Element* DeadBodySelector::FindTarget(const std::vector<Element*>& roles) {
    for (Element* e : roles) {
        const Role* r = AsRole(e);
        if (r != nullptr && r->IsDead()) return e;
    }
    return nullptr;
}

// The start of 2 means that a role whose quotient is 2 or more is not picked.
Element* WeakestSelector::FindTarget(const std::vector<Element*>& roles) {
    return Best(
        roles, FP(2),
        [](Element* e, FP& s) {
            const Role* r = AsRole(e);
            if (r == nullptr) return false;
            s = HpQuotient(*r);
            return true;
        },
        Less);
}

// The quotient must exceed 0, so a role qualifies only with HP at or above its MaxHP; otherwise
// the result is null.
Element* MaxHPSelector::FindTarget(const std::vector<Element*>& roles) {
    return Best(
        roles, FP::Zero,
        [](Element* e, FP& s) {
            const Role* r = AsRole(e);
            if (r == nullptr) return false;
            s = HpQuotient(*r);
            return true;
        },
        Greater);
}

// Compares the absolute HP, not the share: a role with 50 of 50 is chosen over one with 100 of
// 1000.
Element* MinHPSelector::FindTarget(const std::vector<Element*>& roles) {
    return Best(
        roles, FP::MaxValue,
        [](Element* e, FP& s) {
            const Role* r = AsRole(e);
            if (r == nullptr) return false;
            s = FP::FromInt64(r->HP);
            return true;
        },
        Less);
}

// A role with no MP cannot beat the start of 0, so a list of such roles gives null.
Element* MaxMPSelector::FindTarget(const std::vector<Element*>& roles) {
    return Best(
        roles, FP::Zero,
        [](Element* e, FP& s) {
            const Role* r = AsRole(e);
            if (r == nullptr) return false;
            s = FP::FromInt64(r->MP);
            return true;
        },
        Greater);
}

// A role with 2000 MP or more is not picked, because the start is exclusive.
Element* MinMPSelector::FindTarget(const std::vector<Element*>& roles) {
    return Best(
        roles, FP(2000),
        [](Element* e, FP& s) {
            const Role* r = AsRole(e);
            if (r == nullptr) return false;
            s = FP::FromInt64(r->MP);
            return true;
        },
        Less);
}

namespace {

// Full 64-bit comparison of an attack value.
template <class Read>
Element* MaxAttack(const std::vector<Element*>& roles, Read read) {
    // An attack value of 0 or less never wins, and roles without attributes are skipped, so the
    // result can be null for a filled list.
    std::int64_t best = 0;
    Element* result = nullptr;
    for (Element* e : roles) {
        const Role* r = AsRole(e);
        if (r == nullptr || r->Attributes == nullptr) continue;
        const std::int64_t v = read(*r->Attributes);
        if (v > best) {
            best = v;
            result = e;
        }
    }
    return result;
}

}  // namespace

Element* MaxPAttSelector::FindTarget(const std::vector<Element*>& roles) {
    return MaxAttack(roles, [](const AttributeDataRoleBase& a) { return a.PAtt(); });
}

Element* MaxMAttSelector::FindTarget(const std::vector<Element*>& roles) {
    return MaxAttack(roles, [](const AttributeDataRoleBase& a) { return a.MAtt(); });
}

// Looks at every element kind, since only the y position is read.
Element* TopMostSelector::FindTarget(const std::vector<Element*>& roles) {
    return Best(
        roles, FP::MinValue,
        [](Element* e, FP& s) {
            s = e->CurrPosition.y;
            return true;
        },
        Greater);
}

Element* DownMostSelector::FindTarget(const std::vector<Element*>& roles) {
    return Best(
        roles, FP::MaxValue,
        [](Element* e, FP& s) {
            s = e->CurrPosition.y;
            return true;
        },
        Less);
}

namespace {

// Friends face +x and the others -x, so "front" is a per-side extreme of x.
Element* SideExtreme(const std::vector<Element*>& roles, bool friendLargest) {
    // Each side keeps its own best, but there is one result: the candidate that last improved its
    // side's best. For the front, friends at x 2 and 5 followed by others at 8 and 6 end with the
    // one at 6. A list of a single side gives the plain extreme.
    FP friendBest = friendLargest ? FP::MinValue : FP::MaxValue;
    FP otherBest = friendLargest ? FP::MaxValue : FP::MinValue;
    Element* result = nullptr;
    for (Element* e : roles) {
        const FP x = e->CurrPosition.x;
        if (e->Side == cfg::SideType::Friend) {
            if (friendLargest ? x > friendBest : x < friendBest) {
                friendBest = x;
                result = e;
            }
        } else if (friendLargest ? x < otherBest : x > otherBest) {
            // Every side other than Friend is treated as facing -x.
            otherBest = x;
            result = e;
        }
    }
    return result;
}

}  // namespace

Element* FrontMostSelector::FindTarget(const std::vector<Element*>& roles) {
    return SideExtreme(roles, true);
}

Element* BackMostSelector::FindTarget(const std::vector<Element*>& roles) {
    return SideExtreme(roles, false);
}

namespace {

// The slot keeps ownership and the returned pointer stays the same across calls. Two requests for
// one kind therefore share an object, and the second request re-aims what the first one received.
template <class T, class... Args>
T* Cached(std::unique_ptr<T>& slot, Args&&... args) {
    if (!slot) {
        slot = std::make_unique<T>(std::forward<Args>(args)...);
    } else if constexpr (sizeof...(Args) > 0) {
        // Plain selectors have no setTargetSelector, so this call must be compiled only when there
        // are arguments to pass.
        slot->setTargetSelector(std::forward<Args>(args)...);
    }
    return slot.get();
}

}  // namespace

ITargetSelector* SkillSelectorCache::CreateTargetSelector(const cfg::Combat::FFSkillCfg& data, Role* caster,
                                                          const Battle::Skill* skill) {
    return Select(data.TargetType, caster, skill, data.AttackInAir, data.TargetID);
}

// The caster rules made here hold a null caster, so their searches return null until a real
// request aims them.
void SkillSelectorCache::MakeEveryKind() {
    // The kinds run from None to SendSkillToMaster; those without a selector
    // make nothing.
    for (int k = 0; k <= static_cast<int>(cfg::TargetType::SendSkillToMaster); ++k)
        Select(static_cast<cfg::TargetType>(k), nullptr, nullptr, false, 0);
}

// Arguments a kind does not use are dropped: only AppointID reads the target ID, and only Farthest
// receives the skill.
ITargetSelector* SkillSelectorCache::Select(cfg::TargetType kind, Role* caster, const Battle::Skill* skill,
                                            bool air, int targetId) {
    using T = cfg::TargetType;
    switch (kind) {
        case T::Target:
            return Cached(normalTargetSelector, caster, air);
        case T::Random:
            return Cached(randomSelector);
        case T::DeadBody:
            return Cached(deadBodySelector);
        case T::Nearest:
            return Cached(nearestSelector, caster, air);
        case T::Farthest:
            return Cached(farthestSelector, caster, skill, air);
        case T::Weakest:
            return Cached(weakestSelector);
        case T::MaxHP:
            return Cached(maxHPSelector);
        case T::MinHP:
            return Cached(minHPSelector);
        case T::MaxMP:
            return Cached(maxMPSelector);
        case T::MinMP:
            return Cached(minMPSelector);
        case T::MaxPAtt:
            return Cached(maxPAttSelector);
        case T::MaxMAtt:
            return Cached(maxMAttSelector);
        case T::TopMost:
            return Cached(topMostSelector);
        case T::DownMost:
            return Cached(downMostSelector);
        case T::FrontMost:
            return Cached(frontMostSelector);
        case T::BackMost:
            return Cached(backMostSelector);
        case T::AppointID:
            return Cached(apointIDSelector, targetId);
        case T::BackNearest:
            return Cached(backNearestSelector, caster, air);
        case T::LastAttacker:
            return Cached(lastAttackerSelector, caster, air);
        case T::LastTarget:
            return Cached(lastTargetSelector, caster, air);
        // Callers must be ready for null, as None and the kinds without a rule end here.
        default:
            return nullptr;
    }
}

}  // namespace App::Runtime::Battle
