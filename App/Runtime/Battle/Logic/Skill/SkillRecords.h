#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "Vell/Math/FixedPoint.h"
#include "Vell/Math/FixedVector.h"

namespace App::Runtime::Battle {

class Element;
class Logic;
class Role;

// What skills and buffs share: the owner, the element cast from, and the
// counters the tick runs down.
struct SkillBuffBase {
    Element* ParentCaster = nullptr;
    Battle::Logic* Logic = nullptr;
    // The HP reference of the HP-loss triggers; -1 is none.
    Vell::FP KeepHp = -Vell::FP::One;
    Vell::FP BannerAlertsTime;
    int HitTimes = 0;
    // Last, so that a buff's tick finds them beside its own fields.
    Role* CasterRole = nullptr;
    Vell::FP CDTime;

    void ResetSkillBuffBase() {
        CasterRole = nullptr;
        ParentCaster = nullptr;
        Logic = nullptr;
        CDTime = Vell::FP::Zero;
        HitTimes = 0;
        KeepHp = -Vell::FP::One;
        BannerAlertsTime = Vell::FP::Zero;
    }
};

// A skill's action timeline; the events are the record's, sorted by time.
struct SkillActionData {
    std::string ActionName;
    const std::vector<const cfg::ActionEvent*>* Events = nullptr;
    Vell::FP TotalTime;

    void reset() {
        ActionName.clear();
        Events = nullptr;
        TotalTime = Vell::FP::Zero;
    }
};

struct DelayHitData {
    int DelayTime = 0;  // milliseconds still to wait
    Element* TargetElem = nullptr;
    float TargetPos[3] = {0, 0, 0};  // not filled by the battle
    Element* Source = nullptr;
    bool ApplyToDeath = false;
};

struct DelayMissileData {
    cfg::MissileType missileType{};
    Vell::TSVector castPos{};
    Vell::TSVector flyDir{};
    int castNum = 1;
    int delayFrame = 1;
    int dirIdx = 0;
    int multiNum = 1;
    Vell::FP flyDelayTime;
    bool haveDestPos = false;
    Vell::TSVector flyDestPos{};

    // Cast on the tick after `delayTicks` ticks have passed.
    static DelayMissileData Make(cfg::MissileType type, const Vell::TSVector& pos, const Vell::TSVector& dir,
                                 int delayTicks) {
        DelayMissileData d;
        d.missileType = type;
        d.castPos = pos;
        d.flyDir = dir;
        d.delayFrame = delayTicks + 1;
        return d;
    }
    void SetDestPos(const Vell::TSVector& targetPos) {
        haveDestPos = true;
        flyDestPos = targetPos;
    }
    // One tick; true when the missile is due.
    bool Tick() { return --delayFrame <= 0; }
};

struct RoleDistInfo {
    RoleDistInfo(Role* r, Vell::FP d) : role(r), dist(d) {}
    Role* role;
    Vell::FP dist;
};

struct SkillAmplifyData {
    int amplifyType = 0;
    std::int64_t amplifyValue = 0;
};

// Whole milliseconds of a tick, as the delayed hits count them down.
inline int TickMilliseconds(Vell::FP dt) {
    return (dt * Vell::FP(1000)).AsInt();
}

// One tick of a delayed hit; true when it lands.
inline bool TickDelayHit(DelayHitData& hit, Vell::FP dt) {
    hit.DelayTime -= TickMilliseconds(dt);
    return hit.DelayTime <= 0;
}

}  // namespace App::Runtime::Battle
