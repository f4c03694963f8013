#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Vell/Anim/AnimationState.h"
#include "Vell/Anim/SkeletonDataAsset.h"
#include "Vell/Assets/AsyncOperation.h"
#include "Vell/Core/Component.h"
#include "Vell/Core/InlineFunction.h"
#include "Vell/Render/CallLog.h"

namespace Vell {

// What the world and the UI variants of a 2D skeleton share: data, an
// animation state made by Initialize, and a time scale. The state advances in
// Update by the frame's delta (scaled, or unscaled when asked) times timeScale.
class SkeletonComponent : public Behaviour {
public:
    Ref<SkeletonDataAsset> skeletonDataAsset;
    // Started on track 0 by Initialize when set.
    std::string AnimationName;
    bool loop = false;
    float timeScale = 1.0f;
    bool unscaledTime = false;

    // New data; the state is dropped until the next Initialize.
    void SetData(Ref<SkeletonDataAsset> data);
    // Loads the data at a catalog address (the answer may come inside the
    // call); once it is there the skeleton is initialised afresh and `loaded`
    // hears true. A failed load is logged and `loaded` hears false. A later
    // SetData wins over a load still under way; the load is released when
    // replaced or when this component is destroyed.
    using LoadedCallback = InlineFunction<void(bool)>;
    void SetData(std::string_view address, LoadedCallback loaded = {});
    template <class F>
    void SetData(std::string_view address, F&& loaded) {
        SetData(address, LoadedCallback::From(std::forward<F>(loaded)));
    }
    // Builds the animation state from the data (again when overwrite is set);
    // without data there is no state.
    void Initialize(bool overwrite = false);
    bool valid() const { return state_ != nullptr; }
    // Null until initialised with data.
    AnimationState* animationState() const { return state_.get(); }

    // On the state; InvalidOperationError when not initialised, ArgumentError
    // for an animation the data does not have.
    std::shared_ptr<TrackEntry> SetAnimation(int trackIndex, std::string_view animationName, bool loop);
    // The animation playing on track 0, or "".
    std::string currentAnimationName() const;

    // The slots to draw, as boxes in the skeleton's space; empty without data.
    const std::vector<SkeletonSlot>& CurrentAttachments() const;
    // The slots' shapes as track 0's animation has them now (at rest without
    // one); empty without data.
    const SkeletonPose& CurrentPose() const;

    CallLog calls;

protected:
    SkeletonComponent() = default;
    // A copy gets the settings, not the running state: it initialises when it wakes.
    SkeletonComponent(const SkeletonComponent& other);
    ~SkeletonComponent() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ReleaseLoad();
    void DropState();

    std::unique_ptr<AnimationState> state_;
    // The state last dropped, emptied, for the next Initialize: a skeleton
    // started again and again makes its state once.
    std::unique_ptr<AnimationState> spare_;
    mutable SkeletonPose pose_;
    AsyncOperationHandle<SkeletonDataAsset> load_;
    // The address of the load under way, for its error.
    std::string loadAddress_;
    LoadedCallback loaded_;
    int loadSerial_ = 0;
};

}  // namespace Vell
