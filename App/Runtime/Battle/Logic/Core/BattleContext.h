#pragma once
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Stats/BattleDataCounter.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"

namespace App::Runtime::Battle {

// What one battle owns beside its roster: the two generators, the object
// pools, the frame-record pools, the view hooks and the event bus. Each Logic
// holds one, so two battles in one process (a replay check beside a drawn
// battle, a server re-simulating several) never share a draw or an object.
//
// The static faces (RandomUtil, ClassObjectPoolMgr::Instance,
// LocalFrameManager::Instance, BattleViews::Current) reach the bound battle's.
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
