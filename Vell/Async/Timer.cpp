#include "Vell/Async/Timer.h"

#include <cmath>
#include <memory>
#include <vector>

#include "Vell/Async/Detail/Hub.h"
#include "Vell/Async/Detail/Resume.h"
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
};

struct TimerPool {
    // Records keep their address while callbacks run; a finished one is reused
    // only after the pass, so a callback never sees its own record overwritten.
    std::vector<std::unique_ptr<TimerRecord>> records;
    std::vector<std::uint32_t> free;
    std::vector<std::uint32_t> finished;
    bool ticking = false;
};

TimerPool& Pool() {
    static TimerPool p;
    return p;
}

TimerRecord* Find(std::uint32_t slot, std::uint32_t generation) {
    TimerPool& p = Pool();
    if (generation == 0 || slot >= p.records.size()) return nullptr;
    TimerRecord* r = p.records[slot].get();
    return r->generation == generation && r->active ? r : nullptr;
}

void Finish(std::uint32_t slot) {
    TimerPool& p = Pool();
    TimerRecord& r = *p.records[slot];
    if (!r.active) return;
    r.active = false;
    if (p.ticking) {
        p.finished.push_back(slot);
    } else {
        r.onComplete = nullptr;
        r.onUpdate = nullptr;
        r.owner = {};
        ++r.generation;
        p.free.push_back(slot);
    }
}

void Reclaim() {
    TimerPool& p = Pool();
    for (std::uint32_t slot : p.finished) {
        TimerRecord& r = *p.records[slot];
        r.onComplete = nullptr;
        r.onUpdate = nullptr;
        r.owner = {};
        ++r.generation;
        p.free.push_back(slot);
    }
    p.finished.clear();
}

}  // namespace

Timer Timer::Start(float duration, std::function<void()> onComplete, TimerSettings settings) {
    Detail::EnsureHooked();
    TimerPool& p = Pool();
    std::uint32_t slot;
    if (!p.free.empty()) {
        slot = p.free.back();
        p.free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(p.records.size());
        p.records.push_back(std::make_unique<TimerRecord>());
    }
    TimerRecord& r = *p.records[slot];
    r.active = true;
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
        if (p.records[i]->active && p.records[i]->owner.key == ownerKey) Finish(i);
}

namespace Detail {

void TickTimers() {
    TimerPool& p = Pool();
    p.ticking = true;
    // Timers started by a callback are appended and wait for the next frame.
    const std::size_t n = p.records.size();
    for (std::uint32_t i = 0; i < n; ++i) {
        TimerRecord* r = p.records[i].get();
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
    Reclaim();
}

void ResetTimers() {
    TimerPool& p = Pool();
    p.finished.clear();
    p.free.clear();
    for (std::uint32_t i = 0; i < p.records.size(); ++i) {
        TimerRecord& r = *p.records[i];
        r.active = false;
        r.onComplete = nullptr;
        r.onUpdate = nullptr;
        r.owner = {};
        ++r.generation;
        p.free.push_back(i);
    }
}

}  // namespace Detail
}  // namespace Vell
