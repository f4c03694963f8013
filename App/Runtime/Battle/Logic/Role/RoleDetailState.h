#pragma once
#include <cstdint>

namespace App::Runtime::Battle {

// What the role view plays; told on the state changes that notify the view.
enum class RoleDetailState : std::int32_t {
    Default = -1,
    None = 0,
    Birth = 1,
    IdleNormal = 2,
    IdleAirCome = 3,
    IdleAirBack = 4,
    IdleFallCome = 5,
    IdleFallBack = 6,
    Move = 7,
    Attack = 8,
    Damaged = 9,
    Dizz = 10,
    Fall = 11,
    Tour = 12,
    Weak = 13,
    Dead = 14,
    Disappear = 15,
    Cheer = 16,
    Sitting = 17,
    Charge = 18,
    Show = 19,
    ShowDone = 20,
    Run = 21,
    Fly = 22,
    FlyJump = 23,
    TransforLeave = 24,
    TransforEnter = 25,
    ReadyIdle = 26,
};

}  // namespace App::Runtime::Battle
