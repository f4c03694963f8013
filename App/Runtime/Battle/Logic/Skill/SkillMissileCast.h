#pragma once
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/Logic/Utils/MathUtil.h"

namespace App::Runtime::Battle {

class BattleRandom;

class Role;

// One thrown missile of a round throw: where it lands, which way it leaves,
// and how many ticks it waits (0: thrown at once).
struct ThrowShot {
    TSVector dest{};
    TSVector flyDir{};
    int delayTicks = 0;
};

// The shots of one round throw, one at a time: the throw makes each missile
// before the next shot's draws, as making a missile may draw too.
class RoundThrowPlan {
public:
    RoundThrowPlan(const cfg::RoundThrow& roundThrow, const TSVector& castPos, const TSVector& centre,
                   const TSVector& casterFace);
    int Count() const { return count_; }
    bool Done() const { return now_ < 1 || next_ >= count_; }
    // The next shot, with two battle draws (angle, then distance).
    ThrowShot Next(BattleRandom& random);

private:
    int count_;
    int now_;
    int next_ = 0;
    FP step_, randomAngle_, randomDist_, dist_;
    TSVector castPos_, centre_, dir_;
};

// Where the missiles of a skill's casts start, fly and land; the skill makes
// the missiles from these plans. Every list is the caller's scratch, filled
// anew, so a warm cast allocates nothing.
class SkillMissileCast {
public:
    // The castIdx-th entry of a fan: 0, +45, -45, +90, -90 ... degrees from the facing.
    static TSVector GetMissileFlyDir(const TSVector& faceDir, int castIdx, bool xOnly);

    // The directions of a ring or arc, the first along the (pre-turned) facing;
    // the caster's facing decides the turning sense.
    static void RoundScatterDirections(const cfg::RoundCast& roundCast, const TSVector& casterFace,
                                       std::vector<TSVector>& out);

    // How many missiles a round throw releases per tick; 0 when its spread
    // leaves less than one per tick, and then it throws nothing.
    static int RoundThrowPerTick(const cfg::RoundThrow& roundThrow);

    // The landing points around `centre`, two battle draws per missile (angle, then distance).
    static void RoundThrowShots(BattleRandom& random, const cfg::RoundThrow& roundThrow,
                                const TSVector& castPos, const TSVector& centre, const TSVector& casterFace,
                                std::vector<ThrowShot>& out);

    // The indices of `dist` chosen by a split of `splitCount`: the nearest first
    // (ties in list order) when there are more candidates, else all in order.
    static void ChooseSplitTargets(const std::vector<FP>& dist, int splitCount, std::vector<int>& out);

    // The facing turned about x, then y, then z, each only when not 0.
    static TSVector DirectionCastDir(const TSVector& face, const cfg::DirectionCast& cast);
};

}  // namespace App::Runtime::Battle
