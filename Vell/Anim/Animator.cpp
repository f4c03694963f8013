/*
 * Plays the state machines of an animator controller, one per layer. Rebuild turns the shared
 * asset into this animator's own parameter values, layers and hooks; layers and hooks point into
 * the asset, so controller_ must hold it as long as they exist. Play and the cross-fades only
 * leave a request on a layer. Evaluate later carries it out: EvaluateLayer applies the request,
 * moves time on, raises clip events and then looks for a transition whose conditions hold. Switch
 * changes the state or starts a timed transition, and CallHooks reports entering and leaving.
 */
#include "Vell/Anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "Vell/Core/Guard.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"

namespace Vell {
namespace {

// One static empty list, so parameters() can return a reference even when no controller is set.
const std::vector<AnimatorControllerParameter>& NoParameters() {
    static const std::vector<AnimatorControllerParameter> none;
    return none;
}

void WarnMissing(std::string_view name) {
    Log::Warning("Parameter '" + std::string(name) + "' does not exist.");
}

}  // namespace

Animator::Animator(const Animator& other)
    : Cloneable<Animator>(other), speed(other.speed), clipEvents(other.clipEvents) {
    // Goes through the setter so that layers and asset hooks are built anew for the copy.
    // Parameters are back at their defaults, and the AnimationEvent listeners are not carried
    // over.
    if (other.controller_.IsSet()) runtimeAnimatorController(other.controller_);
}

void Animator::runtimeAnimatorController(Ref<AnimatorController> controller) {
    // Validated before anything changes: if this throws, the old controller keeps running as it
    // was. An unset controller is allowed and leaves the animator without layers.
    if (controller.IsSet()) controller->Validate();
    controller_ = std::move(controller);
    Rebuild();
}

// Starts over from the controller's data. Hooks added from code go too, so they must be added
// again after a controller is assigned. Layers and hooks keep raw pointers to the asset's layers
// and states, and values_ matches its parameters by index, so those lists must not change while
// the controller is in use here.
void Animator::Rebuild() {
    values_.clear();
    layers_.clear();
    hooks_.clear();
    if (!controller_.IsSet()) return;
    for (const AnimatorControllerParameter& p : controller_->parameters)
        values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    for (std::size_t li = 0; li < controller_->layers.size(); ++li) {
        const AnimatorControllerLayer& data = controller_->layers[li];
        Layer layer;
        layer.data = &data;
        // Not null, since Validate requires the default state to exist. Its OnStateEnter waits for
        // the first evaluation, because `entered` is still false.
        layer.current = data.FindState(data.defaultState);
        layers_.push_back(layer);
        for (const AnimatorState& s : data.states)
            for (const std::string& hookName : s.behaviours) {
                std::unique_ptr<StateMachineBehaviour> b = StateMachineBehaviourRegistry::Create(hookName);
                if (!b) {
                    // An unknown hook costs only itself: it is logged, and the state and its other
                    // hooks still work.
                    Log::Error("Animator controller \"" + controller_->name() + "\": state \"" + s.name +
                               "\" names the unknown hook \"" + hookName + "\"");
                    continue;
                }
                hooks_.push_back({static_cast<int>(li), &s, std::move(b)});
            }
    }
}

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    return controller_.IsSet() ? controller_->parameters : NoParameters();
}

std::string Animator::GetLayerName(int layerIndex) const {
    const Layer* l = LayerAt(layerIndex);
    return l ? l->data->name : std::string();
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].data->name == layerName) return static_cast<int>(i);
    return -1;
}

// Returns the index shared by the controller's parameters and values_, or -1. A name found with
// another type ends the search and gets the same warning as a missing one; without a controller
// every name is missing. The getters turn -1 into false or zero.
int Animator::FindParameter(std::string_view name, AnimatorControllerParameterType type) const {
    const auto& ps = parameters();
    for (std::size_t i = 0; i < ps.size(); ++i)
        if (ps[i].name == name) {
            if (ps[i].type != type) break;
            return static_cast<int>(i);
        }
    WarnMissing(name);
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    // Recorded before the lookup, so the log also shows calls that name no parameter.
    calls.Record("SetBool", name, 0, 0.0f, value);
    if (int i = FindParameter(name, AnimatorControllerParameterType::Bool); i >= 0)
        values_[static_cast<std::size_t>(i)].b = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = FindParameter(name, AnimatorControllerParameterType::Bool);
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}

void Animator::SetTrigger(std::string_view name) {
    calls.Record("SetTrigger", name);
    // A trigger is kept in the same `b` field as a bool. Setting it twice before a transition uses
    // it counts once.
    if (int i = FindParameter(name, AnimatorControllerParameterType::Trigger); i >= 0)
        values_[static_cast<std::size_t>(i)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    calls.Record("ResetTrigger", name);
    if (int i = FindParameter(name, AnimatorControllerParameterType::Trigger); i >= 0)
        values_[static_cast<std::size_t>(i)].b = false;
}

void Animator::SetFloat(std::string_view name, float value) {
    calls.Record("SetFloat", name, 0, value);
    if (int i = FindParameter(name, AnimatorControllerParameterType::Float); i >= 0)
        values_[static_cast<std::size_t>(i)].f = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = FindParameter(name, AnimatorControllerParameterType::Float);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    calls.Record("SetInteger", name, 0, static_cast<float>(value));
    if (int i = FindParameter(name, AnimatorControllerParameterType::Int); i >= 0)
        values_[static_cast<std::size_t>(i)].i = value;
}

int Animator::GetInteger(std::string_view name) const {
    const int i = FindParameter(name, AnimatorControllerParameterType::Int);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}

// Fills `state` and, for a negative `layer`, the index of the layer that has it. The caller must
// pass `state` as null, because the search over the layers runs only while it is null. On false,
// `layer` may still be negative and must not be used as an index.
bool Animator::FindState(std::string_view name, int& layer, const AnimatorState*& state) const {
    if (layer >= 0) {
        const Layer* l = LayerAt(layer);
        state = l ? l->data->FindState(name) : nullptr;
    } else {
        for (std::size_t i = 0; i < layers_.size() && !state; ++i)
            if ((state = layers_[i].data->FindState(name))) layer = static_cast<int>(i);
    }
    if (!state) Log::Warning("Animator.GotoState: State could not be found");
    return state != nullptr;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    calls.Record("Play", stateName, layer, normalizedTime);
    const AnimatorState* state = nullptr;
    if (!FindState(stateName, layer, state)) return;
    Layer& l = layers_[static_cast<std::size_t>(layer)];
    // A layer holds one request. A second Play or cross-fade before the next evaluation replaces
    // the first, and hooks hear only of the last.
    l.pending = Pending::Play;
    l.pendingState = state;
    // Turns a fraction into seconds: 0.5 in a state of 2 seconds starts at 1. The default argument
    // is minus infinity, which is not finite and so means the beginning.
    l.pendingTime = std::isfinite(normalizedTime) ? normalizedTime * state->length : 0.0f;
    l.pendingDuration = 0.0f;
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    calls.Record("CrossFade", stateName, layer, normalizedTransitionDuration);
    const AnimatorState* state = nullptr;
    if (!FindState(stateName, layer, state)) return;
    Layer& l = layers_[static_cast<std::size_t>(layer)];
    l.pending = Pending::CrossFade;
    l.pendingState = state;
    // Both values become seconds here, the offset by the target's length and the duration by the
    // current state's. Leaving a 2 second state with 0.25 gives a transition of 0.5 seconds;
    // leaving one of zero length gives 0, which Switch treats as immediate.
    l.pendingTime = normalizedTimeOffset * state->length;
    // A fraction of the state being left, as the engine measures it.
    l.pendingDuration = normalizedTransitionDuration * (l.current ? l.current->length : 0.0f);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer,
                                    float fixedTimeOffset) {
    calls.Record("CrossFadeInFixedTime", stateName, layer, fixedTransitionDuration);
    const AnimatorState* state = nullptr;
    if (!FindState(stateName, layer, state)) return;
    Layer& l = layers_[static_cast<std::size_t>(layer)];
    l.pending = Pending::CrossFade;
    l.pendingState = state;
    l.pendingTime = fixedTimeOffset;
    l.pendingDuration = fixedTransitionDuration;
}

const Animator::Layer* Animator::LayerAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= layers_.size()) {
        Log::Error("Invalid Layer Index '" + std::to_string(index) + "'");
        return nullptr;
    }
    return &layers_[static_cast<std::size_t>(index)];
}

AnimatorStateInfo Animator::Info(const AnimatorState* state, float time) const {
    AnimatorStateInfo info;
    info.state = state;
    if (!state) return info;
    // Not wrapped for looping states: 5 seconds into a state of length 2 gives 2.5, two full
    // passes and a half. A state of zero length counts as finished as soon as any time has passed,
    // which also avoids dividing by zero.
    info.normalizedTime = state->length > 0.0f ? time / state->length : (time > 0.0f ? 1.0f : 0.0f);
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    const Layer* l = LayerAt(layerIndex);
    return l ? Info(l->current, l->currentTime) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layerIndex) const {
    const Layer* l = LayerAt(layerIndex);
    return l ? Info(l->next, l->nextTime) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layerIndex) const {
    const Layer* l = LayerAt(layerIndex);
    return l && l->next;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layerIndex) const {
    const Layer* l = LayerAt(layerIndex);
    if (!l || !l->current) return {};
    const AnimatorState& s = *l->current;
    float weight = 1.0f;
    // The current state fades out linearly: 0.1 seconds into a transition of 0.4 leaves it a
    // weight of 0.75. Only the current state's clip is returned, not that of the state being
    // entered.
    if (l->next && l->transitionDuration > 0.0f) weight = 1.0f - l->transitionElapsed / l->transitionDuration;
    return {AnimatorClipInfo{{s.clip, s.length, s.loop}, weight}};
}

void Animator::AddStateMachineBehaviour(int layerIndex, std::string_view stateName,
                                        std::shared_ptr<StateMachineBehaviour> behaviour) {
    const Layer* l = LayerAt(layerIndex);
    const AnimatorState* state = l ? l->data->FindState(stateName) : nullptr;
    // A bad layer index ends here too, since LayerAt then gives null. A hook added while its state
    // is already running gets no OnStateEnter for that visit.
    if (!state) throw ArgumentError("No state \"" + std::string(stateName) + "\" on that layer", "stateName");
    hooks_.push_back({layerIndex, state, std::move(behaviour)});
}

void Animator::CallHooks(int layer, const AnimatorState* state, bool enter) {
    if (hooks_.empty()) return;
    const Layer& l = layers_[static_cast<std::size_t>(layer)];
    // Taken once, so each hook in this round sees the same info. A state being entered by a timed
    // transition is l.next and has its own clock, which is why Switch sets l.next before it calls
    // the hooks.
    const AnimatorStateInfo info = Info(state, state == l.next ? l.nextTime : l.currentTime);
    // By index: a hook may add hooks.
    for (std::size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].layer != layer || hooks_[i].state != state) continue;
        // A copy of the pointer keeps the hook alive during its call, even if the call changes
        // hooks_.
        std::shared_ptr<StateMachineBehaviour> b = hooks_[i].behaviour;
        Guard([&] {
            if (enter)
                b->OnStateEnter(*this, info, layer);
            else
                b->OnStateExit(*this, info, layer);
        });
    }
}

// All conditions must hold, and an empty list holds. Nothing is consumed here, so a failed test
// leaves its triggers set. The name search has no bound of its own and relies on Validate.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const auto& ps = controller_->parameters;
        std::size_t i = 0;
        while (ps[i].name != c.parameter) ++i;  // validated: it exists
        const Value& v = values_[i];
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                ok = ps[i].type == AnimatorControllerParameterType::Int
                         ? static_cast<float>(v.i) > c.threshold
                         : v.f > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = ps[i].type == AnimatorControllerParameterType::Int
                         ? static_cast<float>(v.i) < c.threshold
                         : v.f < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = static_cast<float>(v.i) == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = static_cast<float>(v.i) != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimatorStateTransition& t) {
    const auto& ps = controller_->parameters;
    for (const AnimatorCondition& c : t.conditions)
        for (std::size_t i = 0; i < ps.size(); ++i)
            if (ps[i].name == c.parameter && ps[i].type == AnimatorControllerParameterType::Trigger)
                values_[i].b = false;
}

void Animator::Switch(int index, const AnimatorState* target, float seconds, float timeOffset) {
    Layer& l = layers_[static_cast<std::size_t>(index)];
    // The state being entered becomes the current one and the old one gets its exit now. There is
    // no enter call, because that came when the transition started.
    if (l.next) {
        // A new switch cuts the running transition short.
        const AnimatorState* left = l.current;
        l.current = l.next;
        l.currentTime = l.nextTime;
        l.next = nullptr;
        CallHooks(index, left, false);
    }
    // An immediate change: the layer already stands in the target when the old state's exit is
    // called, and exit comes before enter.
    if (seconds <= 0.0f) {
        const AnimatorState* left = l.current;
        l.current = target;
        l.currentTime = timeOffset;
        CallHooks(index, left, false);
        CallHooks(index, target, true);
        return;
    }
    l.next = target;
    l.nextTime = timeOffset;
    l.transitionElapsed = 0.0f;
    l.transitionDuration = seconds;
    // The exit of the state being left comes later, when EvaluateLayer sees the transition run
    // out.
    CallHooks(index, target, true);
}

void Animator::EvaluateLayer(int index, float dt) {
    Layer& l = layers_[static_cast<std::size_t>(index)];
    const Pending pending = l.pending;
    // Cleared before any hook runs. A hook that calls Play on this layer thus leaves a new request
    // for the next evaluation instead of having it wiped here.
    l.pending = Pending::None;
    if (pending != Pending::None && !l.entered) {
        // Asked before the layer ever ran: it starts there, leaving nothing.
        l.entered = true;
        l.current = l.pendingState;
        l.currentTime = l.pendingTime;
        CallHooks(index, l.current, true);
    } else if (pending != Pending::None) {
        Switch(index, l.pendingState, pending == Pending::Play ? 0.0f : l.pendingDuration, l.pendingTime);
    } else if (!l.entered) {
        l.entered = true;
        CallHooks(index, l.current, true);
    }
    const float from = l.currentTime;
    l.currentTime += dt * l.current->speed;
    RaiseEvents(l.current, from, l.currentTime);
    // During a transition both states advance at their own speed and both raise events. The
    // elapsed time adds plain dt, so state speeds do not change how long the transition takes.
    if (l.next) {
        const float nextFrom = l.nextTime;
        l.nextTime += dt * l.next->speed;
        RaiseEvents(l.next, nextFrom, l.nextTime);
        l.transitionElapsed += dt;
        if (l.transitionElapsed >= l.transitionDuration) {
            const AnimatorState* left = l.current;
            l.current = l.next;
            l.currentTime = l.nextTime;
            l.next = nullptr;
            CallHooks(index, left, false);
        }
        // The controller's transitions are not looked at while one is running, nor in the step
        // that finishes it. Only a request can cut it short.
        return;
    }
    const float normalized = Info(l.current, l.currentTime).normalizedTime;
    // Pass 0 tries the transitions from any state, pass 1 those from the current state. Within a
    // pass the controller's order decides, and the first match ends the evaluation.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorStateTransition& t : l.data->transitions) {
            const bool fromAny = t.from.empty();
            if (pass == 0 ? !fromAny : (fromAny || t.from != l.current->name)) continue;
            // A transition from any state never restarts the state it leads to.
            if (fromAny && t.to == l.current->name) continue;
            // An exit time is a point to have passed, not a moment to hit: with 0.75, a looping
            // state at 2.5 still qualifies.
            if (t.exitTime && normalized < *t.exitTime) continue;
            if (!ConditionsHold(t)) continue;
            // Before Switch, so that a trigger set again by a hook during the switch survives for
            // a later transition.
            ConsumeTriggers(t);
            const AnimatorState* target = l.data->FindState(t.to);
            // A duration that is not fixed is a fraction of the state being left: 0.25 of 2
            // seconds is 0.5.
            Switch(index, target, t.fixedDuration ? t.duration : t.duration * l.current->length, 0.0f);
            return;
        }
    }
}

// Raises the clip events in the step from `from` to `to`, both in seconds of state time. The
// state's length, not the clip's duration, marks the end of a pass. A step that does not move
// forward raises nothing.
void Animator::RaiseEvents(const AnimatorState* state, float from, float to) {
    if (!clipEvents.IsSet() || AnimationEvent.empty() || state == nullptr || to <= from) return;
    const SkeletonAnimationData* clip =
        clipEvents->FindAnimation(state->clip.empty() ? state->name : state->clip);
    if (clip == nullptr || clip->events.empty()) return;
    // Held: a listener may replace the data.
    const Ref<SkeletonDataAsset> data = clipEvents;
    const float length = state->length;
    if (!state->loop || length <= 0.0f) {
        // The step that reaches the end also takes events exactly at the end, and later steps stop
        // here so that they do not repeat. With length 1, a step from 0.9 to 1.1 raises an event
        // at 1.0; the next starts at 1.1 and returns.
        if (from >= length && length > 0.0f) return;
        for (const SkeletonEvent& e : clip->events)
            if (e.time >= from && (e.time < to || (to >= length && e.time <= length)))
                AnimationEvent.Invoke(e);
        return;
    }
    // Each pass of the loop the step covers; bounded against a huge step.
    float passStart = std::floor(from / length) * length;
    // With length 2, a step from 1.5 to 2.5 covers [1.5, 2) of one pass and [0, 0.5) of the next.
    // Leaving out the end of each span keeps an event on the border of two steps from firing
    // twice.
    for (int passes = 0; passes < 1000 && passStart < to; ++passes, passStart += length) {
        const float a = std::max(from, passStart) - passStart;
        const float b = std::min(to, passStart + length) - passStart;
        for (const SkeletonEvent& e : clip->events)
            if (e.time >= a && e.time < b) AnimationEvent.Invoke(e);
    }
}

void Animator::Evaluate(float deltaTime) {
    for (std::size_t i = 0; i < layers_.size(); ++i) EvaluateLayer(static_cast<int>(i), deltaTime);
}

void Animator::Update() {
    // `speed` scales transitions as well as states: at 2, a transition of 1 second is over after
    // half a second of game time.
    Evaluate(Time::deltaTime * speed);
}

}  // namespace Vell
