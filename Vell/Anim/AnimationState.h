#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Vell/Anim/SkeletonDataAsset.h"
#include "Vell/Render/CallbackList.h"

namespace Vell {

// One animation playing on a track.
class TrackEntry {
public:
    int trackIndex = 0;
    bool loop = false;
    float timeScale = 1.0f;
    // Seconds since the entry started, scaled.
    float trackTime = 0.0f;

    const SkeletonAnimationData& animation() const { return *animation_; }
    const std::string& animationName() const { return animation_->name; }
    float animationEnd() const { return animation_->duration; }
    // Position inside the animation: wraps when looping, stops at the end otherwise.
    float animationTime() const;
    bool isComplete() const { return completions_ > 0; }

    CallbackList<TrackEntry&> Start;
    CallbackList<TrackEntry&> Complete;
    CallbackList<TrackEntry&> End;
    CallbackList<TrackEntry&, const SkeletonEvent&> NamedEvent;

private:
    friend class AnimationState;
    const SkeletonAnimationData* animation_ = nullptr;
    int completions_ = 0;
    bool ended_ = false;
};

// Tracks of animations over one skeleton's data. Update advances each track:
// named events fire at their times in order, then completion at the end of
// each pass (once for an animation that does not loop). Handlers may set new
// animations; a new entry starts counting from the next update.
class AnimationState {
public:
    explicit AnimationState(Ref<SkeletonDataAsset> data);

    float timeScale = 1.0f;

    // Throws ArgumentError when the skeleton has no such animation.
    std::shared_ptr<TrackEntry> SetAnimation(int trackIndex, std::string_view animationName, bool loop);
    // Null when the track is empty.
    std::shared_ptr<TrackEntry> GetCurrent(int trackIndex) const;
    void ClearTrack(int trackIndex);
    void ClearTracks();

    void Update(float delta);
    // As a state newly made over that data: the tracks and every listener go
    // without events, the time scale is 1 again. Throws for no data.
    void Restart(Ref<SkeletonDataAsset> data);
    // The tracks and every listener go without events, and the data with them.
    void Drop();

    const Ref<SkeletonDataAsset>& data() const { return data_; }

    // For every track, after the entry's own listeners.
    CallbackList<TrackEntry&> Start;
    CallbackList<TrackEntry&> Complete;
    CallbackList<TrackEntry&> End;
    CallbackList<TrackEntry&, const SkeletonEvent&> NamedEvent;

private:
    void EndEntry(const std::shared_ptr<TrackEntry>& entry);
    void Advance(std::size_t track, float delta);
    bool Current(std::size_t track, const TrackEntry* entry) const {
        return track < tracks_.size() && tracks_[track].get() == entry;
    }

    Ref<SkeletonDataAsset> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
};

}  // namespace Vell
