#pragma once
#include "App/MiniGame/EventBehaviour.h"

namespace Pinewick::Game {

// The rain takes part in the picture only through its animator.
class RainBehaviour : public Vell::Cloneable<RainBehaviour, EventBehaviour> {};

}  // namespace Pinewick::Game
