#pragma once
#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Stats/BattleDataCounter.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"

namespace App::Runtime::Battle {

// What one battle owns beside its roster: the two generators, the object
// pools, the frame-record pools, the view hooks, the event bus and the air
// wall. Each Logic holds one, so two battles in one process (a replay check
// beside a drawn battle, a server re-simulating several) never share a draw,
// an object or a wall.
//
// The static faces (RandomUtil, ClassObjectPoolMgr::Instance,
// LocalFrameManager::Instance, BattleViews::Current, BattleMapManager's wall)
// reach the bound battle's.
// A Logic binds itself when made and at each of its entry points; with none
// bound they reach a process-wide one that a test reset renews.
class BattleContext {
public:
    BattleContext() = default;
    ~BattleContext();
    BattleContext(const BattleContext&) = delete;
    BattleContext& operator=(const BattleContext&) = delete;

    BattleRandom random;
    ClassObjectPoolMgr pools;
    LocalFrameManager frames;
    BattleViews views;
    Oru::Core::EventSystems::TypeEventSystem events;
    AirWallState airWall;
    // True while the trap list may hold a trap that stops bullets; without
    // one, a missile's step skips the test against every trap.
    bool bulletStoppingTrapListed = false;

    // Binding sticks until another battle binds or this one ends.
    void Bind() { current_ = this; }
    bool IsBound() const { return current_ == this; }
    static BattleContext& Current() { return current_ != nullptr ? *current_ : Unbound(); }
    // The one reached while no battle is bound. Views installed there are
    // the process's presentation, which every battle made later starts with.
    static BattleContext& Unbound();

private:
    static inline thread_local BattleContext* current_ = nullptr;
};

}  // namespace App::Runtime::Battle
