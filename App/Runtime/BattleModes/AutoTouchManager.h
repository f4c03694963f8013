#pragma once
#include <memory>

#include "App/Runtime/BattleModes/AutoTouchBase.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"

namespace App::Runtime::BattleModes {

// The process-wide driver of auto-play: the one installed for the current
// battle, and the switch that lets it act.
class AutoTouchManager {
public:
    static AutoTouchManager& Instance();

    // Set only by the elite auto-play; kept between battles.
    bool IsRun = false;

    void Init(std::shared_ptr<AutoTouchBase> autoTouchBase);
    void Disable();
    // The screens report every press auto-play could also have made.
    void AddTouchIndex(std::type_index viewType);

    // Dropped while auto-play is off, so nothing reaches it and nothing is pressed.
    template <class T>
    void SendEvent(const T& t) {
        if (IsRun) Oru::Core::EventSystems::TypeEventSystem::Global().Send(t);
    }

    const AutoTouchBase* Installed() const { return _autoTouchBase.get(); }

private:
    std::shared_ptr<AutoTouchBase> _autoTouchBase;
};

}  // namespace App::Runtime::BattleModes
