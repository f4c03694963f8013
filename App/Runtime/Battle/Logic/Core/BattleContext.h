#pragma once
#include <cstdint>
#include <vector>

#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Skill/SkillRecordChanges.h"
#include "App/Runtime/Battle/Logic/Stats/BattleDataCounter.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"

namespace App::Runtime::Battle {

// What one battle owns beside its roster: the two generators, the object
// pools, the frame-record pools, the view hooks, the event bus and the air
// wall. Each Logic holds one and everything in the battle reaches it through
// its Logic, so two battles in one process (a replay check beside a drawn
// battle, a server re-simulating several) never share a draw, an object or
// a wall, and none needs to be made current to be stepped.
class BattleContext {
public:
    BattleContext() = default;
    BattleContext(const BattleContext&) = delete;
    BattleContext& operator=(const BattleContext&) = delete;

    BattleRandom random;
    ClassObjectPoolMgr pools;
    LocalFrameManager frames;
    BattleViews views;
    Oru::Core::EventSystems::TypeEventSystem events;
    AirWallState airWall;
    // The run-time changes of skill records in this battle.
    SkillRecordChanges skillRecordChanges;
    // True while the trap list may hold a trap that stops bullets; without
    // one, a missile's step skips the test against every trap.
    bool bulletStoppingTrapListed = false;
    // Counts every change of the battle's role lists, so that the ground
    // grid sees at one compare that none has changed.
    std::uint64_t roleListChanges = 0;
    // The number the next role initialised in the battle takes.
    int nextRoleSequence = 0;
    // The skill-effect records of the chains being walked, innermost last;
    // kept here so that it stops allocating once warm.
    std::vector<std::int32_t> effectChainSeen;
};

}  // namespace App::Runtime::Battle
