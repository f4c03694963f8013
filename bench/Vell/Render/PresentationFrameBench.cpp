/*
 * Measures the time and allocations of a whole engine step over a scene of animated roles and
 * sprites. Setup parses one animator controller and one skeleton from the JSON texts and gives
 * them to every role. A step function then sets one attack trigger and advances the engine by
 * 1/60. The same function drives the warm-up and the timed loop, so the frame number and the
 * animation carry on from one into the other.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Vell/Anim/Animator.h"
#include "Vell/Anim/ParticleSystem.h"
#include "Vell/Anim/SkeletonAnimation.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Render/Camera.h"
#include "Vell/Render/SpriteRenderer.h"
#include "bench/Support/AllocCounter.h"

namespace {

// Copies the characters without a terminating zero, as the JSON loaders are given a byte vector.
std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// A role's machine: idle, attack on a trigger, back to idle at the end of the attack.
const char* const kRole = R"({
  "parameters": [{"name": "Attack", "type": "Trigger"}],
  "layers": [{"states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Attack", "length": 0.5}],
              "transitions": [{"from": "Idle", "to": "Attack", "duration": 0.05,
                               "conditions": [{"parameter": "Attack"}]},
                              {"from": "Attack", "to": "Idle", "exitTime": 1, "duration": 0.1}]}]})";

// The idle clip has two events in 0.5, so a looping role passes four a second and 50 roles about
// 200.
const char* const kSkeleton = R"({
  "slots": [{"name": "body", "box": [-0.5, 0, 1, 2]}],
  "animations": {"idle": {"duration": 0.5, "events": [{"name": "step", "time": 0.1}, {"name": "step", "time": 0.3}]}}})";

// One frame of a busy battle view: 50 animated roles (animator, skeleton,
// particles each) and 200 sprite renderers with property blocks, drawn by one camera.
void PresentationFrame(benchmark::State& state) {
    Vell::Engine::ResetForTest();
    Vell::Log::SetEchoToStderr(false);
    auto controller = Vell::AnimatorController::FromJson(Bytes(kRole), "Role");
    auto skeleton = Vell::SkeletonDataAsset::FromJson(Bytes(kSkeleton), "Role");
    Vell::GameObject::Create("Camera")->AddComponent<Vell::Camera>()->orthographic = true;

    std::vector<Vell::Ref<Vell::Animator>> animators;
    int steps = 0;
    for (int i = 0; i < 50; ++i) {
        Vell::Ref<Vell::GameObject> role = Vell::GameObject::Create("Role");
        Vell::Ref<Vell::Animator> a = role->AddComponent<Vell::Animator>();
        a->runtimeAnimatorController(controller);
        animators.push_back(a);
        Vell::Ref<Vell::SkeletonAnimation> s = role->AddComponent<Vell::SkeletonAnimation>();
        s->SetData(skeleton);
        s->Initialize();
        // The handler keeps a reference to `steps`, which therefore has to outlive the roles; the
        // reset at the end comes while it is still in scope.
        s->SetAnimation(0, "idle", true)->NamedEvent.Add([&](Vell::TrackEntry&, const Vell::SkeletonEvent&) {
            ++steps;
        });
        Vell::Ref<Vell::ParticleSystem> p = role->AddComponent<Vell::ParticleSystem>();
        p->main.startLifetime = 0.5f;
        // At 30 particles a second living 0.5 each, a role settles at about 15 alive, or some 750
        // over the 50 roles.
        p->emission.rateOverTime = 30.0f;
    }
    Vell::MaterialPropertyBlock block;
    for (int i = 0; i < 200; ++i) {
        Vell::Ref<Vell::SpriteRenderer> r =
            Vell::GameObject::Create("Sprite")->AddComponent<Vell::SpriteRenderer>();
        // Gives 0, 4, 8, 1, 5, 9 and so on: creation order differs from drawing order, so the
        // sprites do not arrive already sorted.
        r->sortingOrder = (i * 37) % 11;
        block.SetFloat("_Alpha", 1.0f);
        block.SetColor("_EmissColor", Vell::Color::red());
        r->SetPropertyBlock(block);
    }
    int frame = 0;
    // The second remainder keeps the index below 50: frames 50 to 59 of each 60 fall on roles 0 to
    // 9 again.
    auto step = [&] {
        // Every role attacks once a second, staggered.
        animators[static_cast<std::size_t>(frame % 60 % 50)]->SetTrigger("Attack");
        // Comes after the trigger is set, so the trigger is already pending when this frame runs.
        Vell::Engine::Step(1.0f / 60.0f);
        ++frame;
    };
    // Warm up: particle and draw lists, call logs and trail storage reach their size.
    for (int i = 0; i < 240; ++i) step();

    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) step();
    const std::size_t allocations = Vell::Bench::AllocationCount() - before;

    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    // A total, not a per-frame figure: it includes the events of the 240 warm-up frames.
    state.counters["skeleton events"] = static_cast<double>(steps);
    Vell::Engine::ResetForTest();
}
BENCHMARK(PresentationFrame);

}  // namespace

BENCHMARK_MAIN();
