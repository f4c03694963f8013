#include "Vell/Anim/SkeletonComponent.h"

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
    skeletonDataAsset = std::move(data);
    state_.reset();
}

void SkeletonComponent::Initialize(bool overwrite) {
    calls.Record("Initialize", {}, 0, 0.0f, overwrite);
    if (state_ && !overwrite) return;
    state_.reset();
    if (!skeletonDataAsset.IsSet()) return;
    state_ = std::make_unique<AnimationState>(skeletonDataAsset);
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

void SkeletonComponent::Awake() {
    if (skeletonDataAsset.IsSet()) Initialize(false);
}

void SkeletonComponent::Update() {
    if (!state_) return;
    state_->Update((unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * timeScale);
}

}  // namespace Vell
