#pragma once
#include <functional>

#include "Vell/Core/Component.h"
#include "Vell/Core/Ref.h"

namespace Pinewick::Game {

// Waits run as routines of the component that starts them, so they end with its object.
struct DelayToInvoke {
    static void DelayToInvokeDo(const Vell::Ref<Vell::Component>& owner, std::function<void()> action,
                                float delaySeconds);
    static void DelayToInvokeDo(const Vell::Ref<Vell::Component>& owner, std::function<void()> action,
                                std::function<bool()> predicate);
    static void DelayToInvokeDo_EndOfFrame(const Vell::Ref<Vell::Component>& owner,
                                           std::function<void()> action);
};

}  // namespace Pinewick::Game
