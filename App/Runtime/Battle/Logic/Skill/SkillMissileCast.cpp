/*
 * Turns cast records into directions, landing points and target indices; no missile is made here.
 * The functions keep no state of their own, but a throw plan carries its current direction from
 * shot to shot and draws from the battle generator. Its shots must therefore be taken in order, or
 * the same battle would play out differently.
 */
#include "App/Runtime/Battle/Logic/Skill/SkillMissileCast.h"

#include <algorithm>
#include <string>

#include "App/Runtime/Battle/Logic/Pool/Sorts.h"
#include "App/Runtime/Battle/Logic/Utils/BattleLog.h"
#include "App/Runtime/Battle/Logic/Utils/BattleNumber.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

using Vell::FP;

TSVector SkillMissileCast::GetMissileFlyDir(const TSVector& faceDir, int castIdx, bool xOnly) {
    // Truncation toward zero puts index 0 straight ahead: 1 / -2 is 0. Index 2 gives 3 / -2 = -1,
    // so -45 degrees, and index 3 gives 4 / 2 = 2, so +90.
    const int k = castIdx % 2 != 0 ? (castIdx + 1) / 2 : (castIdx + 1) / -2;
    const TSVector2 turned = MathUtil::RotateAngle(TSVector2{faceDir.x, faceDir.y}, FP(k * 45));
    return {turned.x, turned.y, xOnly ? FP::Zero : faceDir.z};
}

namespace {

TSVector TurnY(const TSVector& dir, const TSVector& casterFace, FP angle) {
    // The sign follows the facing's x, so a cast to the left mirrors the same cast to the right.
    return MathUtil::RotateAngleY(dir, casterFace.x < FP::Zero ? angle : -angle);
}

}  // namespace

void SkillMissileCast::RoundScatterDirections(const cfg::RoundCast& roundCast, const TSVector& casterFace,
                                              std::vector<TSVector>& out) {
    out.clear();
    TSVector dir = casterFace;
    if (!MathUtil::IsZero(roundCast.ScatterAngle)) {
        dir = TurnY(dir, casterFace, BattleNumber::FromTableFloat(roundCast.ScatterAngle));
    }
    const float step = roundCast.InterAngle > 0.0f ? roundCast.InterAngle : 10.0f;
    const float total = roundCast.AngleSum > 0.0f ? roundCast.AngleSum : 360.0f;
    float sum = 0.0f;
    // The first direction is pushed before the sum is tested, so there is at least one. A step of
    // 30 over 90 gives 0, 30 and 60 degrees; the closing angle is left out, which keeps a full
    // circle from doubling its first direction.
    do {
        out.push_back(dir);
        dir = TurnY(dir, casterFace, BattleNumber::FromTableFloat(step));
        sum += step;
    } while (sum < total);
}

int SkillMissileCast::RoundThrowPerTick(const cfg::RoundThrow& roundThrow) {
    const int count = roundThrow.ScatterCount < 1 ? 20 : roundThrow.ScatterCount;
    if (roundThrow.ScatterTime < 1) return count;
    // For 20 missiles over 200 ms this is 200 * 30 / 1000 = 6 ticks, and 20 / 6 releases 3 per
    // tick.
    const long long frames = static_cast<long long>(roundThrow.ScatterTime) * 30 / 1000;
    // A spread over more ticks than missiles (or under one tick) throws none.
    if (frames == 0) return 0;
    return static_cast<int>(count / frames);
}

// count_ is declared before step_ and so is initialised first. A ScatterCount below 1 becomes 20,
// which gives steps of 18 degrees.
RoundThrowPlan::RoundThrowPlan(const cfg::RoundThrow& roundThrow, const TSVector& castPos,
                               const TSVector& centre, const TSVector& casterFace)
    : count_(roundThrow.ScatterCount < 1 ? 20 : roundThrow.ScatterCount),
      now_(SkillMissileCast::RoundThrowPerTick(roundThrow)),
      step_(FP::FromDouble(360.0 / static_cast<double>(count_))),
      randomAngle_(BattleNumber::FromTableFloat(roundThrow.RandomAngle)),
      randomDist_(BattleNumber::FromTableFloat(roundThrow.RandomDist)),
      dist_(BattleNumber::FromTableFloat(roundThrow.ScatterDist)),
      castPos_(castPos),
      centre_(centre),
      dir_(casterFace) {}

// Call only while Done() is false: the delay below divides by now_.
ThrowShot RoundThrowPlan::Next(BattleRandom& random) {
    const int i = next_++;
    if (Global::BattleLog) {
        Vell::Log::Info((i < now_ ? "Circle Count to Rand: " : "Circle Count to loop Rand: ") +
                        std::to_string(i));
    }
    // Taking off one half centres the spread: a draw of 0.75 with a RandomAngle of 20 turns the
    // shot by +5 degrees.
    const FP ra = (random.TSRand() - FP::Half) * randomAngle_;
    const FP rd = (random.TSRand() - FP::Half) * randomDist_;
    // The turned direction is kept, so one shot's random angle also shifts those after it, and the
    // first shot already lies a step off the facing.
    dir_ = MathUtil::RotateAngle(dir_, step_ + ra);
    ThrowShot shot;
    shot.dest = centre_ + dir_ * (dist_ + rd);
    shot.flyDir = MathUtil::TSNormalized(shot.dest - castPos_);
    // With 3 per tick, shots 0 to 2 leave at once, 3 to 5 wait one tick and 6 to 8 wait two.
    shot.delayTicks = i < now_ ? 0 : i / now_;
    return shot;
}

void SkillMissileCast::RoundThrowShots(BattleRandom& random, const cfg::RoundThrow& roundThrow,
                                       const TSVector& castPos, const TSVector& centre,
                                       const TSVector& casterFace, std::vector<ThrowShot>& out) {
    out.clear();
    RoundThrowPlan plan(roundThrow, castPos, centre, casterFace);
    while (!plan.Done()) out.push_back(plan.Next(random));
}

void SkillMissileCast::ChooseSplitTargets(const std::vector<FP>& dist, int splitCount,
                                          std::vector<int>& out) {
    out.clear();
    const int n = static_cast<int>(dist.size());
    for (int i = 0; i < n; ++i) out.push_back(i);
    if (splitCount >= n) return;
    if (splitCount < 1) {
        out.clear();
        return;
    }
    // Distances {5, 2, 2} with a split of 2 pick indices 1 and 2.
    StableInsertionSort(out.begin(), out.end(), [&](int a, int b) { return dist[a] < dist[b]; });
    out.resize(static_cast<std::size_t>(splitCount));
}

TSVector SkillMissileCast::DirectionCastDir(const TSVector& face, const cfg::DirectionCast& cast) {
    TSVector dir = face;
    // Rotations about different axes do not commute, so another order would give another
    // direction.
    if (cast.Rotatex != 0) dir = MathUtil::RotateAngleX(dir, FP(cast.Rotatex));
    if (cast.Rotatey != 0) dir = MathUtil::RotateAngleY(dir, FP(cast.Rotatey));
    if (cast.Rotatez != 0) dir = MathUtil::RotateAngle(dir, FP(cast.Rotatez));
    return dir;
}

}  // namespace App::Runtime::Battle
