#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Vell {

class Animator;
struct AnimatorStateInfo;

// A hook on a state of an animator's machine, called as the animator enters
// and leaves that state. Each animator gets its own instances.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
        (void)animator, (void)stateInfo, (void)layerIndex;
    }
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
        (void)animator, (void)stateInfo, (void)layerIndex;
    }
};

// Hooks that controller assets may name on their states. Code registers them
// at start-up; a name nobody registered is never built.
class StateMachineBehaviourRegistry {
public:
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    static void Register(std::string name, Factory factory);
    template <class T>
    static void Register(std::string name) {
        Register(std::move(name),
                 [] { return std::unique_ptr<StateMachineBehaviour>(std::make_unique<T>()); });
    }
    // Null for an unknown name.
    static std::unique_ptr<StateMachineBehaviour> Create(std::string_view name);
};

}  // namespace Vell
