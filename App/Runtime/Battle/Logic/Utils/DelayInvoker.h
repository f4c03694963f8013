#pragma once
#include <functional>
#include <unordered_map>

#include "Oru/Core/Singleton/MonoSingleton.h"
#include "Vell/Async/Routine.h"
#include "Vell/Math/FixedPoint.h"

namespace App::Runtime::Battle {

// Delayed calls of the battle flow and views, on engine time and frames; never
// inside the logic tick. A callback is identified by its key, so a repeated
// delay for the same key replaces the pending one.
class DelayInvoker : public Oru::Singleton::MonoSingleton<DelayInvoker> {
public:
    using Key = const void*;

    static void DelayInvoke(Key key, std::function<void()> action, Vell::FP delay);
    static void NextFrameInvoke(std::function<void()> action, int frameCount);
    static bool IsPending(Key key);

private:
    static std::unordered_map<Key, Vell::RoutineHandle>& ActionDict();
};

}  // namespace App::Runtime::Battle
