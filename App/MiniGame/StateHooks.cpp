/*
 * Turns animator state entries into calls on the puzzle's actors. When an animator enters a named
 * state, its hook looks up the actor component on the animator's own object and calls the method
 * for that state. Actors thus advance by setting flags or playing states, and the longer effects
 * follow from here. The hooks must be registered by name before a controller that uses them can
 * resolve them.
 */
#include "App/MiniGame/StateHooks.h"

#include "App/MiniGame/FaHaiBehaviour.h"
#include "App/MiniGame/FireBehaviour.h"
#include "App/MiniGame/RoleBehaviour.h"
#include "App/MiniGame/SnakeBehaviour.h"
#include "App/MiniGame/WallBehaviour.h"
#include "Vell/Anim/Animator.h"
#include "Vell/Core/GameObject.h"

namespace Pinewick::Game {

namespace {

// The result is used at once by the hooks, so the actor must sit on the same object as its
// animator.
template <class Actor>
Vell::Ref<Actor> ActorOf(Vell::Animator& animator) {
    return animator.gameObject()->GetComponent<Actor>();
}

}  // namespace

void FaHaiSMB::OnStateEnter(Vell::Animator& animator, const Vell::AnimatorStateInfo& stateInfo, int) {
    if (stateInfo.IsName("outu")) ActorOf<FaHaiBehaviour>(animator)->FahaiOuto();
}

void FireSMB::OnStateEnter(Vell::Animator& animator, const Vell::AnimatorStateInfo& stateInfo, int) {
    if (stateInfo.IsName("diffuse")) ActorOf<FireBehaviour>(animator)->Diffuse();
}

// The two role states are separate tests on one entry; their body swaps expect "xiaoqing" to come
// before "finally".
void RoleSMB::OnStateEnter(Vell::Animator& animator, const Vell::AnimatorStateInfo& stateInfo, int) {
    if (stateInfo.IsName("xiaoqing")) ActorOf<RoleBehaviour>(animator)->ChangeXiaoQing();
    if (stateInfo.IsName("finally")) ActorOf<RoleBehaviour>(animator)->ChangeFinally();
}

void SnakeSMB::OnStateEnter(Vell::Animator& animator, const Vell::AnimatorStateInfo& stateInfo, int) {
    if (stateInfo.IsName("Move")) ActorOf<SnakeBehaviour>(animator)->MoveToRole();
    if (stateInfo.IsName("knock")) ActorOf<SnakeBehaviour>(animator)->MoveToHole();
}

void WallSMB::OnStateEnter(Vell::Animator& animator, const Vell::AnimatorStateInfo& stateInfo, int) {
    // Entering "bigDong", which Knock plays when the hammering ends, starts the wind and rain;
    // "done", played when the board is accepted, ends them.
    if (stateInfo.IsName("bigDong")) ActorOf<WallBehaviour>(animator)->Rain();
    if (stateInfo.IsName("done")) ActorOf<WallBehaviour>(animator)->Fixied();
}

void RegisterStateHooks() {
    Vell::StateMachineBehaviourRegistry::Register<FaHaiSMB>("FaHaiSMB");
    Vell::StateMachineBehaviourRegistry::Register<FireSMB>("FireSMB");
    Vell::StateMachineBehaviourRegistry::Register<RoleSMB>("RoleSMB");
    Vell::StateMachineBehaviourRegistry::Register<SnakeSMB>("SnakeSMB");
    Vell::StateMachineBehaviourRegistry::Register<WallSMB>("WallSMB");
    // Has no handler of its own, but is registered so that a controller naming it still finds a
    // class.
    Vell::StateMachineBehaviourRegistry::Register<RainSMB>("RainSMB");
}

}  // namespace Pinewick::Game
