#pragma once
#include "Vell/Anim/StateMachineBehaviour.h"

namespace Pinewick::Game {

// The state hooks of the actors' animators, by the names the controllers give
// them. Each finds its actor on the animator's own object.
class FaHaiSMB : public Vell::StateMachineBehaviour {
public:
    void OnStateEnter(Vell::Animator& animator, const Vell::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
};
class FireSMB : public Vell::StateMachineBehaviour {
public:
    void OnStateEnter(Vell::Animator& animator, const Vell::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
};
class RoleSMB : public Vell::StateMachineBehaviour {
public:
    void OnStateEnter(Vell::Animator& animator, const Vell::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
};
class SnakeSMB : public Vell::StateMachineBehaviour {
public:
    void OnStateEnter(Vell::Animator& animator, const Vell::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
};
class WallSMB : public Vell::StateMachineBehaviour {
public:
    void OnStateEnter(Vell::Animator& animator, const Vell::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
};
class RainSMB : public Vell::StateMachineBehaviour {};

// Registers the hooks above under their names; safe to call more than once.
void RegisterStateHooks();

}  // namespace Pinewick::Game
