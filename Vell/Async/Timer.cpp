#include "Vell/Async/Timer.h"

#include <cmath>
#include <new>

#include "Vell/Async/Detail/Hub.h"
#include "Vell/Async/Detail/Resume.h"
#include "Vell/Async/Detail/SlotPool.h"
#include "Vell/Core/Guard.h"
#include "Vell/Core/Time.h"

namespace Vell {
namespace {

struct TimerRecord {
    std::uint32_t generation = 1;
    bool active = false;
    bool paused = false;
    bool looping = false;
    TimeKind time = TimeKind::Scaled;
    int startFrame = 0;
    float duration = 0.0f;
    double elapsed = 0.0;
    std::function<void()> onComplete;
    std::function<void(float)> onUpdate;
    Owner owner;

    void Clear() {
        onComplete = nullptr;
        onUpdate = nullptr;
        owner = {};
    }
};

struct TimerPool {
    Detail::SlotPool<TimerRecord> records;
    bool ticking = false;
};

// Never destroyed, and made without a heap allocation: a view torn down during
// exit may still cancel its timer.
TimerPool& Pool() {
    alignas(TimerPool) static unsigned char storage[sizeof(TimerPool)];
    static TimerPool* p = new (storage) TimerPool;
    return *p;
}

TimerRecord* Find(std::uint32_t slot, std::uint32_t generation) {
    return Pool().records.Find(slot, generation);
}

void Finish(std::uint32_t slot) {
    TimerPool& p = Pool();
    if (p.records[slot].active) p.records.Release(slot, p.ticking);
}

}  // namespace

Timer Timer::Start(float duration, std::function<void()> onComplete, TimerSettings settings) {
    Detail::EnsureHooked();
    TimerPool& p = Pool();
    const std::uint32_t slot = p.records.Acquire();
    TimerRecord& r = p.records[slot];
    r.paused = false;
    r.looping = settings.looping;
    r.time = settings.time;
    r.startFrame = Time::frameCount;
    r.duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
    r.elapsed = 0.0;
    r.onComplete = std::move(onComplete);
    r.onUpdate = std::move(settings.onUpdate);
    r.owner = std::move(settings.owner);
    return Timer(slot, r.generation);
}

bool Timer::IsActive() const {
    return Find(slot_, generation_) != nullptr;
}

bool Timer::IsPaused() const {
    const TimerRecord* r = Find(slot_, generation_);
    return r && r->paused;
}

float Timer::Elapsed() const {
    const TimerRecord* r = Find(slot_, generation_);
    return r ? static_cast<float>(r->elapsed) : 0.0f;
}

float Timer::Duration() const {
    const TimerRecord* r = Find(slot_, generation_);
    return r ? r->duration : 0.0f;
}

void Timer::Cancel() const {
    if (Find(slot_, generation_)) Finish(slot_);
}

void Timer::Pause() const {
    if (TimerRecord* r = Find(slot_, generation_)) r->paused = true;
}

void Timer::Resume() const {
    if (TimerRecord* r = Find(slot_, generation_)) r->paused = false;
}

void Timer::CancelAll(const void* ownerKey) {
    TimerPool& p = Pool();
    for (std::uint32_t i = 0; i < p.records.size(); ++i)
        if (p.records[i].active && p.records[i].owner.key == ownerKey) Finish(i);
}

namespace Detail {

void TickTimers() {
    TimerPool& p = Pool();
    p.ticking = true;
    // Timers started by a callback are appended and wait for the next frame.
    const std::uint32_t n = p.records.size();
    for (std::uint32_t i = 0; i < n; ++i) {
        TimerRecord* r = &p.records[i];
        if (!r->active || r->paused || r->startFrame >= Time::frameCount) continue;
        if (!r->owner.IsAlive()) {
            Finish(i);
            continue;
        }
        // Game time stands still at timeScale 0, even for per-frame timers.
        if (r->time == TimeKind::Scaled && Time::timeScale == 0.0f) continue;
        const std::uint32_t generation = r->generation;
        r->elapsed += r->time == TimeKind::Realtime ? Time::unscaledDeltaTime : Time::deltaTime;
        const bool due = r->elapsed >= r->duration;
        if (r->looping && due && r->duration > 0.0f) {
            r->elapsed -= r->duration;
            if (r->elapsed >= r->duration)
                r->elapsed = std::fmod(r->elapsed, static_cast<double>(r->duration));
        } else if (r->looping && due) {
            r->elapsed = 0.0;
        }
        if (r->onUpdate) {
            const float elapsed = due && !r->looping ? r->duration : static_cast<float>(r->elapsed);
            Guard([&] { r->onUpdate(elapsed); });
            // The callback may have cancelled it (the record stays ours this pass).
            if (!r->active || r->generation != generation) continue;
        }
        if (!due) continue;
        if (!r->looping) Finish(i);
        if (r->onComplete) Guard([&] { r->onComplete(); });
    }
    p.ticking = false;
    p.records.Reclaim();
}

void ResetTimers() {
    Pool().records.ReleaseAll();
}

}  // namespace Detail
}  // namespace Vell
