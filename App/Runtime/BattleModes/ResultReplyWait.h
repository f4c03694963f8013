#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "Vell/Core/Time.h"

namespace App::Runtime::BattleModes {

// A won duel or dungeon battle waits this long (unscaled seconds) for its
// result's reply, past the transport's own connect and reply limits, and then
// shows its result without rewards: a lost reply never holds the player in battle.
inline constexpr float kResultReplyWaitSeconds = 60.0f;

// A won battle's wait for its result reply: answered by the reply taken,
// ended by a refused reply or the battle's exit, or given up after
// kResultReplyWaitSeconds.
struct ResultReplyWait {
    bool ended = false;
    bool answered = false;
    float waited = 0;

    void Answer() { ended = answered = true; }
    void End() { ended = true; }
    // Polled once a frame.
    bool Over() {
        if (ended) return true;
        waited += Vell::Time::unscaledDeltaTime;
        return waited >= kResultReplyWaitSeconds;
    }
    // What the mode awaits; `left` ends the wait early (the battle it waits for is gone).
    static std::function<bool()> Until(std::shared_ptr<ResultReplyWait> wait,
                                       std::function<bool()> left = {}) {
        return [wait = std::move(wait), left = std::move(left)] { return (left && left()) || wait->Over(); };
    }
};

}  // namespace App::Runtime::BattleModes
