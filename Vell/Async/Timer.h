#pragma once
#include <cstdint>
#include <functional>
#include <utility>

#include "Vell/Async/Owner.h"

namespace Vell {

// Which clock drives a timer or a tween: game time (scaled, frozen at
// timeScale 0) or real time (unscaled).
enum class TimeKind : std::uint8_t { Scaled, Realtime };

// How a timer runs, built up in a chain: TimerSettings().Loop().On(TimeKind::Realtime).
struct TimerSettings {
    bool looping = false;
    TimeKind time = TimeKind::Scaled;
    // Every frame the timer advances, with the seconds elapsed in this cycle.
    std::function<void(float elapsed)> onUpdate;
    // Cancelled, without callbacks, once the owner is no longer alive.
    Owner owner;

    TimerSettings& Loop(bool on = true) {
        looping = on;
        return *this;
    }
    TimerSettings& On(TimeKind kind) {
        time = kind;
        return *this;
    }
    TimerSettings& OnUpdate(std::function<void(float elapsed)> callback) {
        onUpdate = std::move(callback);
        return *this;
    }
    TimerSettings& OwnedBy(Owner o) {
        owner = std::move(o);
        return *this;
    }
};

// A handle to a frame-driven timer, ticking in FramePhase::AfterUpdate from the
// frame after it starts. A one-shot timer fires its completion once `duration`
// seconds have passed and ends; a looping one fires at every multiple of its
// duration, at most once per frame (a stall does not replay the ticks it
// skipped), and once per frame when its duration is 0. A game-time timer does
// not tick at all while timeScale is 0. Callbacks that fail are logged and the
// timer goes on. A default handle names no timer.
class Timer {
public:
    Timer() = default;

    static Timer Start(float duration, std::function<void()> onComplete, TimerSettings settings = {});

    // Running or paused (not finished, cancelled or dropped with its owner).
    bool IsActive() const;
    bool IsPaused() const;
    // Seconds elapsed in the current cycle, and the cycle's duration (0 when inactive).
    float Elapsed() const;
    float Duration() const;

    void Cancel() const;
    void Pause() const;
    void Resume() const;

    // Cancels every timer of the owner with this key.
    static void CancelAll(const void* ownerKey);

    friend bool operator==(const Timer&, const Timer&) = default;

private:
    Timer(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;  // 0: none
};

}  // namespace Vell
