#include "Vell/Async/Tween.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Vell/Async/Detail/Hub.h"
#include "Vell/Async/Detail/Resume.h"
#include "Vell/Async/Detail/SlotPool.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Guard.h"
#include "Vell/Core/Time.h"

namespace Vell {
namespace {

constexpr std::uint32_t kNone = 0xffffffffu;

struct Child {
    std::uint32_t slot;
    double start;
};

struct TweenRecord {
    std::uint32_t generation = 1;
    bool active = false;
    bool paused = false;
    bool completed = false;
    bool sequence = false;
    TimeKind time = TimeKind::Scaled;
    Ease ease = kDefaultEase;
    float overshoot = kBackOvershoot;
    std::uint32_t parent = kNone;
    int startFrame = 0;
    double duration = 0.0;
    double elapsed = 0.0;
    double lastAppend = 0.0;  // where Join puts its tween
    std::function<void(float)> apply;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    Owner owner;
    std::vector<Child> children;  // capacity kept across reuse

    void Clear() {
        apply = nullptr;
        onUpdate = nullptr;
        onComplete = nullptr;
        owner = {};
        children.clear();
    }
};

struct TweenPool {
    Detail::SlotPool<TweenRecord> records;
    int busy = 0;  // passes or completions running callbacks right now
};

TweenPool& Pool() {
    static TweenPool p;
    return p;
}

TweenRecord* Find(std::uint32_t slot, std::uint32_t generation) {
    return Pool().records.Find(slot, generation);
}

// Ends a record and everything inside it, without callbacks.
void Free(std::uint32_t slot) {
    TweenPool& p = Pool();
    TweenRecord& r = p.records[slot];
    if (!r.active) return;
    r.active = false;
    for (const Child& c : r.children) Free(c.slot);
    p.records.Release(slot, p.busy > 0);
}

std::uint32_t Allocate() {
    Detail::EnsureHooked();
    const std::uint32_t slot = Pool().records.Acquire();
    TweenRecord& r = Pool().records[slot];
    r.paused = false;
    r.completed = false;
    r.sequence = false;
    r.time = TimeKind::Scaled;
    r.ease = kDefaultEase;
    r.overshoot = kBackOvershoot;
    r.parent = kNone;
    r.startFrame = Time::frameCount;
    r.duration = 0.0;
    r.elapsed = 0.0;
    r.lastAppend = 0.0;
    return slot;
}

TweenRecord& At(std::uint32_t slot) {
    return Pool().records[slot];
}

// Puts a record at local time t of its own timeline, running what it passes.
// Returns false when a callback ended it.
bool Goto(std::uint32_t slot, double t) {
    TweenRecord* r = &At(slot);
    const std::uint32_t generation = r->generation;
    auto alive = [&] { return r->active && r->generation == generation; };
    r->elapsed = t;
    if (r->sequence) {
        // By index: children are not added while the sequence runs its pass.
        for (std::size_t i = 0; i < r->children.size(); ++i) {
            const Child c = r->children[i];
            TweenRecord& child = At(c.slot);
            if (t < c.start || child.completed || !child.active) continue;
            Goto(c.slot, std::min(t - c.start, child.duration));
            if (!alive()) return false;
        }
    } else if (r->apply) {
        const double progress = r->duration > 0.0 ? t / r->duration : 1.0;
        const float eased =
            progress >= 1.0 ? 1.0f : Evaluate(r->ease, static_cast<float>(progress), r->overshoot);
        Guard([&] { r->apply(eased); });
        if (!alive()) return false;
    }
    if (r->onUpdate) {
        Guard([&] { r->onUpdate(); });
        if (!alive()) return false;
    }
    if (t >= r->duration && !r->completed) {
        r->completed = true;
        if (r->onComplete) {
            Guard([&] { r->onComplete(); });
            if (!alive()) return false;
        }
    }
    return true;
}

std::uint32_t Adopt(std::uint32_t seqSlot, std::uint32_t slot, std::uint32_t generation) {
    TweenRecord* child = Find(slot, generation);
    if (!child || slot == seqSlot) throw ArgumentError("The tween to add is not running.");
    if (child->parent != kNone) throw ArgumentError("The tween belongs to a sequence already.");
    child->parent = seqSlot;
    child->elapsed = 0.0;
    return slot;
}

}  // namespace

// Lets Sequence reach a handle's slot without widening Tween's interface.
struct TweenAccess {
    static std::uint32_t Slot(const Tween& t) { return t.slot_; }
    static std::uint32_t Generation(const Tween& t) { return t.generation_; }
    static Tween Make(std::uint32_t slot, std::uint32_t generation) { return Tween(slot, generation); }
};

Tween Tween::Custom(float duration, std::function<void(float)> apply) {
    const std::uint32_t slot = Allocate();
    TweenRecord& r = At(slot);
    r.duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0;
    r.apply = std::move(apply);
    return Tween(slot, r.generation);
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (TweenRecord* r = Find(slot_, generation_)) {
        r->ease = ease;
        r->overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::SetUpdate(TimeKind time) {
    if (TweenRecord* r = Find(slot_, generation_)) r->time = time;
    return *this;
}

Tween& Tween::SetOwner(Owner owner) {
    if (TweenRecord* r = Find(slot_, generation_)) r->owner = std::move(owner);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenRecord* r = Find(slot_, generation_)) r->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenRecord* r = Find(slot_, generation_)) r->onComplete = std::move(callback);
    return *this;
}

bool Tween::IsActive() const {
    return Find(slot_, generation_) != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenRecord* r = Find(slot_, generation_);
    return r && !r->paused;
}

float Tween::Duration() const {
    const TweenRecord* r = Find(slot_, generation_);
    return r ? static_cast<float>(r->duration) : 0.0f;
}

float Tween::Elapsed() const {
    const TweenRecord* r = Find(slot_, generation_);
    return r ? static_cast<float>(r->elapsed) : 0.0f;
}

void Tween::Pause() const {
    if (TweenRecord* r = Find(slot_, generation_)) r->paused = true;
}

void Tween::Play() const {
    if (TweenRecord* r = Find(slot_, generation_)) r->paused = false;
}

void Tween::Kill(bool complete) const {
    TweenRecord* r = Find(slot_, generation_);
    if (!r || r->parent != kNone) return;
    if (complete && !r->completed) {
        TweenPool& p = Pool();
        ++p.busy;
        const bool stillThere = Goto(slot_, r->duration);
        --p.busy;
        if (stillThere) Free(slot_);
        if (p.busy == 0) p.records.Reclaim();
        return;
    }
    Free(slot_);
}

void Tween::KillAll(const void* ownerKey, bool complete) {
    TweenPool& p = Pool();
    for (std::uint32_t i = 0; i < p.records.size(); ++i) {
        TweenRecord& r = p.records[i];
        if (r.active && r.parent == kNone && r.owner.key == ownerKey)
            TweenAccess::Make(i, r.generation).Kill(complete);
    }
}

void Tween::KillEvery(bool complete) {
    TweenPool& p = Pool();
    for (std::uint32_t i = 0; i < p.records.size(); ++i) {
        TweenRecord& r = p.records[i];
        if (r.active && r.parent == kNone) TweenAccess::Make(i, r.generation).Kill(complete);
    }
}

Sequence Sequence::Create() {
    const std::uint32_t slot = Allocate();
    TweenRecord& r = At(slot);
    r.sequence = true;
    return Sequence(slot, r.generation);
}

Sequence& Sequence::Append(const Tween& tween) {
    TweenRecord* seq = Find(slot_, generation_);
    if (!seq) return *this;
    const std::uint32_t child = Adopt(slot_, TweenAccess::Slot(tween), TweenAccess::Generation(tween));
    seq->lastAppend = seq->duration;
    seq->children.push_back({child, seq->duration});
    seq->duration += At(child).duration;
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    TweenRecord* seq = Find(slot_, generation_);
    if (!seq) return *this;
    const std::uint32_t child = Adopt(slot_, TweenAccess::Slot(tween), TweenAccess::Generation(tween));
    seq->children.push_back({child, seq->lastAppend});
    seq->duration = std::max(seq->duration, seq->lastAppend + At(child).duration);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenRecord* seq = Find(slot_, generation_);
    if (seq && std::isfinite(seconds) && seconds > 0.0f) {
        seq->duration += seconds;
        seq->lastAppend = seq->duration;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (!Find(slot_, generation_)) return *this;
    const std::uint32_t slot = Allocate();
    TweenRecord& call = At(slot);
    call.onComplete = std::move(callback);
    return Append(TweenAccess::Make(slot, call.generation));
}

namespace Detail {

void TickTweens() {
    TweenPool& p = Pool();
    ++p.busy;
    // Tweens made by a callback are appended and start next frame.
    const std::uint32_t n = p.records.size();
    for (std::uint32_t i = 0; i < n; ++i) {
        TweenRecord* r = &p.records[i];
        if (!r->active || r->paused || r->parent != kNone || r->startFrame >= Time::frameCount) continue;
        if (!r->owner.IsAlive()) {
            Free(i);
            continue;
        }
        const double delta = r->time == TimeKind::Realtime ? Time::unscaledDeltaTime : Time::deltaTime;
        const double t = std::min(r->elapsed + delta, r->duration);
        if (Goto(i, t) && r->completed) Free(i);
    }
    if (--p.busy == 0) p.records.Reclaim();
}

void ResetTweens() {
    TweenPool& p = Pool();
    p.busy = 0;
    p.records.ReleaseAll();
}

}  // namespace Detail
}  // namespace Vell
