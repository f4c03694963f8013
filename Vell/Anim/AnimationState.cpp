#include "Vell/Anim/AnimationState.h"

#include <cmath>

#include "Vell/Core/BlockPool.h"
#include "Vell/Core/Exception.h"

namespace Vell {

float TrackEntry::animationTime() const {
    const float end = animationEnd();
    if (end <= 0.0f) return 0.0f;
    if (loop) return std::fmod(trackTime, end);
    return trackTime < end ? trackTime : end;
}

AnimationState::AnimationState(Ref<SkeletonDataAsset> data) : data_(std::move(data)) {
    if (!data_.IsSet()) throw ArgumentNullError::ForParameter("data");
}

void AnimationState::Restart(Ref<SkeletonDataAsset> data) {
    if (!data.IsSet()) throw ArgumentNullError::ForParameter("data");
    Drop();
    data_ = std::move(data);
}

void AnimationState::Drop() {
    // Cleared, not released: the storage serves the next skeleton started here.
    tracks_.clear();
    Start.Clear();
    Complete.Clear();
    End.Clear();
    NamedEvent.Clear();
    timeScale = 1.0f;
    data_ = {};
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int trackIndex, std::string_view animationName,
                                                         bool loop) {
    if (trackIndex < 0) throw ArgumentOutOfRangeError::ForParameter("trackIndex");
    const SkeletonAnimationData* anim = data_->FindAnimation(animationName);
    if (!anim) throw ArgumentError("Animation not found: " + std::string(animationName), "animationName");
    const auto track = static_cast<std::size_t>(trackIndex);
    if (track >= tracks_.size()) tracks_.resize(track + 1);
    if (tracks_[track]) EndEntry(tracks_[track]);
    // A screen's model starts its clips afresh on every open: entries come from the block pool.
    auto entry = std::allocate_shared<TrackEntry>(PoolAllocator<TrackEntry>());
    entry->trackIndex = trackIndex;
    entry->loop = loop;
    entry->animation_ = anim;
    tracks_[track] = entry;
    entry->Start.Invoke(*entry);
    Start.Invoke(*entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(trackIndex)];
}

void AnimationState::EndEntry(const std::shared_ptr<TrackEntry>& entry) {
    if (entry->ended_) return;
    entry->ended_ = true;
    entry->End.Invoke(*entry);
    End.Invoke(*entry);
}

void AnimationState::ClearTrack(int trackIndex) {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= tracks_.size()) return;
    std::shared_ptr<TrackEntry> entry = std::move(tracks_[static_cast<std::size_t>(trackIndex)]);
    if (entry) EndEntry(entry);
}

void AnimationState::ClearTracks() {
    for (std::size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

void AnimationState::Update(float delta) {
    for (std::size_t i = 0; i < tracks_.size(); ++i) Advance(i, delta * timeScale);
}

void AnimationState::Advance(std::size_t track, float delta) {
    // Held here: a handler may replace the entry while it is being advanced.
    const std::shared_ptr<TrackEntry> entry = tracks_[track];
    if (!entry) return;
    const float step = delta * entry->timeScale;
    if (step <= 0.0f) return;
    const float end = entry->animationEnd();
    const float from = entry->trackTime;
    const float to = from + step;
    entry->trackTime = to;
    auto fire = [&](const SkeletonEvent& e) {
        entry->NamedEvent.Invoke(*entry, e);
        NamedEvent.Invoke(*entry, e);
        return Current(track, entry.get());
    };
    auto complete = [&] {
        ++entry->completions_;
        entry->Complete.Invoke(*entry);
        Complete.Invoke(*entry);
        return Current(track, entry.get());
    };
    if (end <= 0.0f) {
        // Nothing to play: every event and the completion are due at once.
        if (entry->completions_ > 0 && !entry->loop) return;
        if (entry->completions_ == 0)
            for (const SkeletonEvent& e : entry->animation().events)
                if (!fire(e)) return;
        complete();
        return;
    }
    // Walk the passes this step covers. An event at t fires when a pass's
    // span [a, b) holds it, or at the very end of a pass that reaches the end.
    float passStart = std::floor(from / end) * end;
    // Bounded, so a tiny animation under a huge step cannot stall the frame.
    for (int passes = 0; passes < 1000; ++passes) {
        if (!entry->loop && entry->completions_ > 0) return;
        const float passEnd = passStart + end;
        const float a = (from > passStart ? from : passStart) - passStart;
        const bool reachesEnd = to >= passEnd;
        const float b = reachesEnd ? end : to - passStart;
        for (const SkeletonEvent& e : entry->animation().events)
            if (e.time >= a && (e.time < b || (reachesEnd && e.time <= end)) && !(e.time == end && a == end))
                if (!fire(e)) return;
        if (!reachesEnd) return;
        if (!complete()) return;
        if (to == passEnd) return;
        passStart = passEnd;
    }
}

}  // namespace Vell
