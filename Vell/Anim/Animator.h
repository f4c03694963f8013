#pragma once
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Vell/Anim/AnimatorController.h"
#include "Vell/Anim/SkeletonDataAsset.h"
#include "Vell/Anim/StateMachineBehaviour.h"
#include "Vell/Core/Component.h"
#include "Vell/Render/CallLog.h"
#include "Vell/Render/CallbackList.h"

namespace Vell {

// Where one layer of an animator is.
struct AnimatorStateInfo {
    const AnimatorState* state = nullptr;
    float normalizedTime = 0.0f;

    bool IsName(std::string_view name) const { return state && state->name == name; }
    std::string_view name() const { return state ? std::string_view(state->name) : std::string_view(); }
    float length() const { return state ? state->length : 0.0f; }
    float speed() const { return state ? state->speed : 0.0f; }
    bool loop() const { return state && state->loop; }
};

struct AnimationClipInfo {
    std::string_view name;
    float length = 0.0f;
    bool isLooping = false;
};

struct AnimatorClipInfo {
    AnimationClipInfo clip;
    float weight = 1.0f;
};

// Runs an animator controller's state machines. Parameters are set by name;
// each frame (Update, after the frame's delta times `speed`) a layer applies
// what Play or a cross-fade asked since the last frame, advances its state,
// and follows the first transition of its controller whose conditions hold
// (transitions from any state first). Entering a state calls its hooks'
// OnStateEnter, when a transition starts; leaving calls OnStateExit, when it
// ends. A trigger stays set until a transition uses it.
class Animator : public Cloneable<Animator> {
public:
    Animator() = default;
    // A copy runs the same controller from its start, with the asset's hooks only.
    Animator(const Animator& other);

    const Ref<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Validates the controller (FormatError) and starts every layer in its default state.
    void runtimeAnimatorController(Ref<AnimatorController> controller);

    float speed = 1.0f;

    const std::vector<AnimatorControllerParameter>& parameters() const;
    int parameterCount() const { return static_cast<int>(parameters().size()); }
    int layerCount() const { return static_cast<int>(layers_.size()); }
    std::string GetLayerName(int layerIndex) const;
    int GetLayerIndex(std::string_view layerName) const;

    // A missing name or one of another type logs a warning and changes nothing.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // Layer -1 means the first layer that has the state. Applied at the next evaluation.
    void Play(std::string_view stateName, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0.0f);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex) const;
    bool IsInTransition(int layerIndex) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layerIndex) const;

    void StartPlayback() { calls.Record("StartPlayback"); }
    void StopPlayback() { calls.Record("StopPlayback"); }
    void StartRecording(int frameCount) { calls.Record("StartRecording", {}, frameCount); }
    void StopRecording() { calls.Record("StopRecording"); }

    // A hook from code on a state of a layer, beside those the asset names.
    void AddStateMachineBehaviour(int layerIndex, std::string_view stateName,
                                  std::shared_ptr<StateMachineBehaviour> behaviour);

    // One evaluation of deltaTime seconds (already scaled by `speed`'s caller).
    void Evaluate(float deltaTime);

    // The clips' animation events: the animation of a state's clip name in
    // this skeleton data carries them, and AnimationEvent hears each one as
    // the state's time passes it (every pass of a looping state; a state
    // that does not loop stops at its end). Nothing without data.
    Ref<SkeletonDataAsset> clipEvents;
    CallbackList<const SkeletonEvent&> AnimationEvent;

    CallLog calls;

protected:
    void Update() override;

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    enum class Pending { None, Play, CrossFade };
    struct Layer {
        const AnimatorControllerLayer* data = nullptr;
        const AnimatorState* current = nullptr;
        float currentTime = 0.0f;
        const AnimatorState* next = nullptr;
        float nextTime = 0.0f;
        float transitionElapsed = 0.0f;
        float transitionDuration = 0.0f;
        bool entered = false;
        Pending pending = Pending::None;
        const AnimatorState* pendingState = nullptr;
        float pendingTime = 0.0f;  // seconds into the state
        float pendingDuration = 0.0f;
    };
    struct Hook {
        int layer;
        const AnimatorState* state;
        std::shared_ptr<StateMachineBehaviour> behaviour;
    };

    int FindParameter(std::string_view name, AnimatorControllerParameterType type) const;
    bool FindState(std::string_view name, int& layer, const AnimatorState*& state) const;
    void Rebuild();
    void EvaluateLayer(int index, float dt);
    void Switch(int index, const AnimatorState* target, float seconds, float timeOffset);
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    void ConsumeTriggers(const AnimatorStateTransition& t);
    void CallHooks(int layer, const AnimatorState* state, bool enter);
    void RaiseEvents(const AnimatorState* state, float from, float to);
    AnimatorStateInfo Info(const AnimatorState* state, float time) const;
    const Layer* LayerAt(int index) const;

    Ref<AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<Layer> layers_;
    std::vector<Hook> hooks_;
};

}  // namespace Vell
