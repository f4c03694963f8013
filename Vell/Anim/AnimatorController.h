#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Vell/Core/Object.h"

namespace Vell {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds of its clip at speed 1
    bool loop = false;
    float speed = 1.0f;
    std::string clip;  // the clip's name; the state's name when not given
    // State hooks by registered name (see StateMachineBehaviourRegistry).
    std::vector<std::string> behaviours;
};

struct AnimatorStateTransition {
    // Empty: from any state.
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // Normalised time of the source state after which the transition may go.
    std::optional<float> exitTime;
    float duration = 0.0f;
    // Duration in seconds; otherwise a fraction of the source state's length.
    bool fixedDuration = true;
};

struct AnimatorControllerLayer {
    std::string name;
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> transitions;

    const AnimatorState* FindState(std::string_view stateName) const;
};

// The authored state machines an Animator runs: parameters with their types
// and defaults, and per layer its states and the transitions between them.
//
// Catalog kind "animator", JSON:
//   {"parameters": [{"name": "die", "type": "Bool", "default": false}, {"name": "Play", "type": "Trigger"}],
//    "layers": [{"name": "Base Layer", "defaultState": "default",
//                "states": [{"name": "default", "length": 1, "loop": true, "speed": 1, "clip": "idle",
//                            "behaviours": ["RoleHook"]}],
//                "transitions": [{"from": "default", "to": "die", "duration": 0.1, "fixedDuration": true,
//                                 "exitTime": 0.9, "conditions": [{"parameter": "die", "mode": "If"}]}]}]}
// "from" "Any" (or absent) is any state; "type" is Float, Int, Bool or Trigger;
// "mode" is If, IfNot, Greater, Less, Equals or NotEqual.
class AnimatorController : public Object {
public:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    const AnimatorControllerParameter* FindParameter(std::string_view name) const;
    // Throws FormatError for a machine that cannot run: no layer or no state, a
    // default, source or target state that does not exist, a condition on a
    // missing parameter or of a mode its type lacks, a transition that could
    // never or would always go (no condition and no exit time).
    void Validate() const;

    static Ref<AnimatorController> FromJson(const std::vector<std::uint8_t>& bytes, std::string_view address);
    static void RegisterAssetKind();
};

}  // namespace Vell
