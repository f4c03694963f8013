/*
 * Reads animator controllers from JSON and checks that they are fit to run. FromJson fills the
 * parameters, then the layers with their states and transitions, supplying defaults for optional
 * fields, and finally calls Validate. References by name are checked only there, once everything
 * is read, so a transition may name a state listed in any position. Animator calls Validate again
 * when a controller is assigned, which covers controllers built in code, and its evaluation leans
 * on what Validate guarantees.
 */
#include "Vell/Anim/AnimatorController.h"

#include "Vell/Assets/AssetDecoders.h"
#include "Vell/Core/Exception.h"
#include "Vell/Render/JsonFields.h"

namespace Vell {
namespace {

// Registers the asset kind during static initialisation; the comma expression only gives the call
// a value to initialise with.
[[maybe_unused]] const bool registered = (AnimatorController::RegisterAssetKind(), true);

AnimatorControllerParameterType ParseType(const JsonFields& p, const std::string& type) {
    if (type == "Float") return AnimatorControllerParameterType::Float;
    if (type == "Int") return AnimatorControllerParameterType::Int;
    if (type == "Bool") return AnimatorControllerParameterType::Bool;
    if (type == "Trigger") return AnimatorControllerParameterType::Trigger;
    // Fail must not return, as there is no value to give back here. ParseMode relies on the same.
    p.Fail("unknown parameter type \"" + type + "\"");
}

AnimatorConditionMode ParseMode(const JsonFields& c, const std::string& mode) {
    if (mode == "If") return AnimatorConditionMode::If;
    if (mode == "IfNot") return AnimatorConditionMode::IfNot;
    if (mode == "Greater") return AnimatorConditionMode::Greater;
    if (mode == "Less") return AnimatorConditionMode::Less;
    if (mode == "Equals") return AnimatorConditionMode::Equals;
    if (mode == "NotEqual") return AnimatorConditionMode::NotEqual;
    c.Fail("unknown condition mode \"" + mode + "\"");
}

// Keeps each condition to a mode that Animator::ConditionsHold can answer from the field its
// parameter type uses. A trigger can only be tested for being set, and floats have no equality
// test.
bool ModeFits(AnimatorControllerParameterType type, AnimatorConditionMode mode) {
    using T = AnimatorControllerParameterType;
    using M = AnimatorConditionMode;
    switch (type) {
        case T::Bool:
            return mode == M::If || mode == M::IfNot;
        case T::Trigger:
            return mode == M::If;
        case T::Float:
            return mode == M::Greater || mode == M::Less;
        case T::Int:
            return mode == M::Greater || mode == M::Less || mode == M::Equals || mode == M::NotEqual;
    }
    return false;
}

}  // namespace

// The pointer leads into `states` and is good only until that vector changes. Animator keeps such
// pointers for as long as it runs the controller.
const AnimatorState* AnimatorControllerLayer::FindState(std::string_view stateName) const {
    for (const AnimatorState& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

const AnimatorControllerParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const AnimatorControllerParameter& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

// Throws FormatError at the first problem found. After it passes, each layer has a default state,
// transitions lead to existing states and conditions name existing parameters, so Animator looks
// these up without checking the result.
void AnimatorController::Validate() const {
    const std::string who = "Animator controller \"" + name() + "\"";
    if (layers.empty()) throw FormatError(who + " has no layer");
    for (const AnimatorControllerLayer& layer : layers) {
        const std::string where = who + " layer \"" + layer.name + "\"";
        if (layer.states.empty()) throw FormatError(where + " has no state");
        if (!layer.FindState(layer.defaultState))
            throw FormatError(where + ": default state \"" + layer.defaultState + "\" does not exist");
        // Written as a negated comparison so that NaN is refused too, since any comparison with
        // NaN is false. The duration check below does the same.
        for (const AnimatorState& s : layer.states)
            if (!(s.length >= 0.0f) || !(s.speed >= 0.0f))
                throw FormatError(where + " state \"" + s.name + "\": negative length or speed");
        for (const AnimatorStateTransition& t : layer.transitions) {
            const std::string tw =
                where + " transition \"" + (t.from.empty() ? "Any" : t.from) + "\" -> \"" + t.to + "\"";
            if (!t.from.empty() && !layer.FindState(t.from)) throw FormatError(tw + ": no such source state");
            if (!layer.FindState(t.to)) throw FormatError(tw + ": no such target state");
            // Such a transition would be taken at the first chance, as an empty condition list
            // always holds.
            if (t.conditions.empty() && !t.exitTime)
                throw FormatError(tw + " has neither a condition nor an exit time");
            if (!(t.duration >= 0.0f)) throw FormatError(tw + ": negative duration");
            for (const AnimatorCondition& c : t.conditions) {
                const AnimatorControllerParameter* p = FindParameter(c.parameter);
                if (!p) throw FormatError(tw + ": no parameter \"" + c.parameter + "\"");
                if (!ModeFits(p->type, c.mode))
                    throw FormatError(tw + ": parameter \"" + c.parameter + "\" cannot be tested that way");
            }
        }
    }
}

Ref<AnimatorController> AnimatorController::FromJson(const std::vector<std::uint8_t>& bytes,
                                                     std::string_view address) {
    nlohmann::json json;
    const JsonFields root = JsonFields::Parse(bytes, address, json);
    Ref<AnimatorController> c = MakeRef<AnimatorController>();
    c->name(std::string(address));
    root.ForEach("parameters", [&](const JsonFields& p) {
        p.RequireObject();
        AnimatorControllerParameter param;
        param.name = p.String("name");
        param.type = ParseType(p, p.String("type"));
        switch (param.type) {
            case AnimatorControllerParameterType::Float:
                param.defaultFloat = p.Float("default", 0.0f);
                break;
            case AnimatorControllerParameterType::Int:
                param.defaultInt = p.Int("default", 0);
                break;
            case AnimatorControllerParameterType::Bool:
                param.defaultBool = p.Bool("default", false);
                break;
            case AnimatorControllerParameterType::Trigger:
                break;
        }
        // Must come before the push, or the parameter would find itself. States are checked the
        // same way below.
        if (c->FindParameter(param.name)) p.Fail("parameter \"" + param.name + "\" is declared twice");
        c->parameters.push_back(std::move(param));
    });
    root.ForEach("layers", [&](const JsonFields& l) {
        l.RequireObject();
        AnimatorControllerLayer layer;
        // An unnamed layer is named by its position, counting from zero: the first is "Layer 0".
        layer.name = l.OptString("name").value_or("Layer " + std::to_string(c->layers.size()));
        l.ForEach("states", [&](const JsonFields& s) {
            s.RequireObject();
            AnimatorState state;
            state.name = s.String("name");
            state.length = s.Float("length", state.length);
            state.loop = s.Bool("loop", state.loop);
            state.speed = s.Float("speed", state.speed);
            // Without a clip name the state's own name serves, which is also the name Animator
            // then looks up for clip events.
            state.clip = s.OptString("clip").value_or(state.name);
            s.ForEach("behaviours", [&](const JsonFields& b) { state.behaviours.push_back(b.AsString()); });
            if (layer.FindState(state.name)) s.Fail("state \"" + state.name + "\" is declared twice");
            layer.states.push_back(std::move(state));
        });
        // The first state listed is the default. With no states the name stays empty, and Validate
        // reports the missing states before it looks at the name.
        layer.defaultState =
            l.OptString("defaultState").value_or(layer.states.empty() ? std::string() : layer.states[0].name);
        l.ForEach("transitions", [&](const JsonFields& t) {
            t.RequireObject();
            AnimatorStateTransition tr;
            tr.from = t.OptString("from").value_or("");
            // An empty source stands for any state, whether the field was left out or says "Any".
            if (tr.from == "Any") tr.from.clear();
            tr.to = t.String("to");
            // Left unset when absent, which differs from 0: an unset exit time does not count as a
            // reason to leave, while 0 does.
            if (t.Has("exitTime")) tr.exitTime = t.Float("exitTime", 0.0f);
            tr.duration = t.Float("duration", 0.0f);
            // Durations are in seconds unless the data says otherwise.
            tr.fixedDuration = t.Bool("fixedDuration", true);
            t.ForEach("conditions", [&](const JsonFields& k) {
                k.RequireObject();
                AnimatorCondition cond;
                cond.parameter = k.String("parameter");
                // "If" suits bools and triggers. A condition on a number must name its mode, or
                // ModeFits refuses it.
                cond.mode = ParseMode(k, k.OptString("mode").value_or("If"));
                cond.threshold = k.Float("threshold", 0.0f);
                tr.conditions.push_back(std::move(cond));
            });
            layer.transitions.push_back(std::move(tr));
        });
        c->layers.push_back(std::move(layer));
    });
    // Problems found by Validate are passed on through root.Fail, the same way as errors in single
    // fields.
    try {
        c->Validate();
    } catch (const FormatError& e) {
        root.Fail(e.what());
    }
    return c;
}

void AnimatorController::RegisterAssetKind() {
    // The check makes repeated calls harmless, so code may call this directly even though the
    // static initialiser above does too.
    if (AssetDecoders::Has("animator")) return;
    AssetDecoders::Register("animator", [](const std::vector<std::uint8_t>& bytes, const ResourceLocation& l,
                                           const AssetDecoders::ReadSibling&) {
        // The resource's primary key becomes the controller's name, which the error messages
        // quote.
        return Ref<Object>(FromJson(bytes, l.primaryKey));
    });
}

}  // namespace Vell
