#include "Vell/Anim/SkeletonComponent.h"

#include "Vell/Assets/Assets.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"

namespace Vell {

SkeletonComponent::SkeletonComponent(const SkeletonComponent& other)
    : Behaviour(other),
      skeletonDataAsset(other.skeletonDataAsset),
      AnimationName(other.AnimationName),
      loop(other.loop),
      timeScale(other.timeScale),
      unscaledTime(other.unscaledTime) {}

void SkeletonComponent::SetData(Ref<SkeletonDataAsset> data) {
    calls.Record("SetData", data.IsSet() ? data->name() : std::string());
    ReleaseLoad();
    skeletonDataAsset = std::move(data);
    DropState();
}

void SkeletonComponent::DropState() {
    if (!state_) return;
    state_->Drop();
    spare_ = std::move(state_);
}

void SkeletonComponent::SetData(std::string_view address, LoadedCallback loaded) {
    calls.Record("SetData", address, 0, 0.0f, true);
    ReleaseLoad();
    const int serial = loadSerial_;
    // Kept here, not in the callback: the same address again reuses its storage.
    loadAddress_.assign(address);
    loaded_ = std::move(loaded);
    load_ = Assets::LoadAssetAsync<SkeletonDataAsset>(address);
    // Two words, so the handler needs no storage of its own. The load is
    // released when replaced and when this component goes (destroyed or
    // freed), which drops the handler before `this` can dangle.
    load_.Untyped().Completed([this, serial](AsyncOperationHandle<> untyped) {
        if (!IsAlive() || loadSerial_ != serial) return;
        // Held through the callback, which may destroy this component.
        const Ref<SkeletonComponent> self = SelfAs<SkeletonComponent>();
        const LoadedCallback loaded = std::move(loaded_);
        const AsyncOperationHandle<SkeletonDataAsset> done(untyped.shared());
        Ref<SkeletonDataAsset> data;
        if (done.Status() == AsyncOperationStatus::Succeeded) data = done.Result();
        if (!data.IsSet()) {
            Log::Error("Skeleton \"" + name() + "\": cannot load its data \"" + loadAddress_ + "\"");
            if (loaded) loaded(false);
            return;
        }
        skeletonDataAsset = std::move(data);
        Initialize(true);
        if (loaded) loaded(true);
    });
}

void SkeletonComponent::ReleaseLoad() {
    // Whatever was still under way no longer concerns this component.
    ++loadSerial_;
    if (load_.IsValid()) load_.Release();
    load_ = {};
    loaded_ = {};
}

SkeletonComponent::~SkeletonComponent() {
    // A load still under way holds a handler on this component.
    if (load_.IsValid() && !load_.IsDone()) load_.Release();
}

void SkeletonComponent::OnDestroy() {
    ReleaseLoad();
    // A track's listeners often hold this very object: they go with it, or
    // an animation still playing at the destroy would keep both alive.
    state_.reset();
    spare_.reset();
}

void SkeletonComponent::Initialize(bool overwrite) {
    calls.Record("Initialize", {}, 0, 0.0f, overwrite);
    if (state_ && !overwrite) return;
    DropState();
    if (!skeletonDataAsset.IsSet()) return;
    if (spare_) {
        state_ = std::move(spare_);
        state_->Restart(skeletonDataAsset);
    } else {
        state_ = std::make_unique<AnimationState>(skeletonDataAsset);
    }
    if (AnimationName.empty()) return;
    if (!skeletonDataAsset->FindAnimation(AnimationName)) {
        Log::Warning("Skeleton \"" + name() + "\": no animation \"" + AnimationName + "\" in \"" +
                     skeletonDataAsset->name() + "\"");
        return;
    }
    state_->SetAnimation(0, AnimationName, loop);
}

std::shared_ptr<TrackEntry> SkeletonComponent::SetAnimation(int trackIndex, std::string_view animationName,
                                                            bool loopIt) {
    calls.Record("SetAnimation", animationName, trackIndex, 0.0f, loopIt);
    if (!state_) throw InvalidOperationError("Skeleton \"" + name() + "\" is not initialised");
    return state_->SetAnimation(trackIndex, animationName, loopIt);
}

std::string SkeletonComponent::currentAnimationName() const {
    if (!state_) return {};
    const auto entry = state_->GetCurrent(0);
    return entry ? entry->animationName() : std::string();
}

const std::vector<SkeletonSlot>& SkeletonComponent::CurrentAttachments() const {
    static const std::vector<SkeletonSlot> none;
    return skeletonDataAsset.IsSet() ? skeletonDataAsset->slots : none;
}

const SkeletonPose& SkeletonComponent::CurrentPose() const {
    if (!skeletonDataAsset.IsSet()) {
        pose_.shapes.clear();
        pose_.points.clear();
        return pose_;
    }
    const std::shared_ptr<TrackEntry> entry = state_ ? state_->GetCurrent(0) : nullptr;
    // The state holds the data it was made from; a newer SetData has no state yet.
    const bool current = entry && state_->data() == skeletonDataAsset;
    skeletonDataAsset->Pose(current ? &entry->animation() : nullptr, current ? entry->animationTime() : 0.0f,
                            pose_);
    return pose_;
}

void SkeletonComponent::Awake() {
    if (skeletonDataAsset.IsSet()) Initialize(false);
}

void SkeletonComponent::Update() {
    if (!state_) return;
    state_->Update((unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * timeScale);
}

}  // namespace Vell
