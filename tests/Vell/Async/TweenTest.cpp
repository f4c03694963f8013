/*
 * Drives tweens and sequences with fixed frame steps and compares the values they write, and the
 * order of their callbacks, with timelines worked out by hand. Toast is the shared subject: its
 * methods build tweens that write its fields and log their completion, and Play joins them into
 * one two-second sequence. Time moves when a test calls Engine::Step or Frames, so a step of 0.25
 * lands on known points of the timeline. Tests that loop over cases reset the engine first, so
 * that no tween or clock value carries over.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "Vell/Async/Ease.h"
#include "Vell/Async/Tween.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Time.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

class TweenTest : public Test::EngineTest {};

TEST(EaseTest, CurvesMeetTheirEndsAndBackOvershoots) {
    // The loop covers the enum's values from 0 up to InOutBack, so a curve declared after
    // InOutBack would go unchecked until this bound moves.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBack); ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f);
    }
    struct Case {
        Ease ease;
        float t;
        float value;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},       {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InOutBack, 0.25f, -0.0996818f},
    };
    // The back curves leave the 0 to 1 range on purpose: InBack at 0.5 is 2.70158 * 0.125 -
    // 1.70158 * 0.25 = -0.0876975, and OutBack mirrors it to 1.0876975.
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.value, 1e-6f) << static_cast<int>(c.ease);
    EXPECT_EQ(Evaluate(Ease::OutBack, 0.5f, 0.0f), Evaluate(Ease::OutCubic, 0.5f));  // no overshoot: cubic
}

// A rising, fading message: up while fading in, a pause, up again while fading
// out, then back to the start in no time.
struct Toast {
    float y = 10.0f;
    float alpha = 0.0f;
    std::vector<std::string> calls;
    // Turned off where allocations are counted, since the log's strings and vector would allocate
    // by themselves.
    bool record = true;

    // The lambdas hold this, so a Toast must outlive its tweens and stay at one address while they
    // play.
    Tween MoveY(float to, float duration) {
        return Tween::To<float>([this] { return y; }, [this](float v) { y = v; }, to, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this, to] {
                if (record) calls.push_back("y=" + std::to_string(int(to)));
            });
    }
    Tween Fade(float to, float duration) {
        return Tween::To<float>([this] { return alpha; }, [this](float v) { alpha = v; }, to, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this, to] {
                if (record) calls.push_back("alpha=" + std::to_string(int(to)));
            });
    }
    // Timeline: 0 to 0.5 rises to 100 and fades in, 0.5 to 1.5 waits, 1.5 to 2.0 rises to 190 and
    // fades out, and at 2.0 y jumps back to 10. Join places its tween beside the one just
    // appended, so it adds no length here.
    Sequence Play() {
        Sequence s = Sequence::Create();
        s.Append(MoveY(100.0f, 0.5f)).Join(Fade(1.0f, 0.5f)).AppendInterval(1.0f);
        s.Append(MoveY(190.0f, 0.5f)).Join(Fade(0.0f, 0.5f)).Append(MoveY(10.0f, 0.0f));
        s.SetUpdate(TimeKind::Realtime).OnComplete([this] {
            if (record) calls.push_back("done");
        });
        return s;
    }
};

TEST_F(TweenTest, SequenceTimeline) {
    Time::timeScale = 0.0f;  // real time: the game's pause does not hold it
    Toast toast;
    Sequence s = toast.Play();
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    struct Point {
        float y, alpha;
    };
    // One row per 0.25 second step. Step 7 is at 1.75, halfway through the second rise: 145 lies
    // between 100 and 190, so that tween reads its start value when its turn comes, not when Play
    // builds it at y = 10. Step 8 shows 10 because the zero-length move runs in the same step that
    // ends the rise.
    const Point expected[] = {
        {55.0f, 0.5f},  {100.0f, 1.0f}, {100.0f, 1.0f}, {100.0f, 1.0f},
        {100.0f, 1.0f}, {100.0f, 1.0f}, {145.0f, 0.5f}, {10.0f, 0.0f},
    };
    for (int i = 0; i < 8; ++i) {
        Engine::Step(0.25f);
        SCOPED_TRACE(i + 1);
        EXPECT_FLOAT_EQ(toast.y, expected[i].y);
        EXPECT_FLOAT_EQ(toast.alpha, expected[i].alpha);
        // At 0.5 seconds both joined tweens end in the same step, and their callbacks run in the
        // order they were added.
        if (i == 1) {
            EXPECT_EQ(toast.calls, (std::vector<std::string>{"y=100", "alpha=1"}));
        }
    }
    EXPECT_EQ(toast.calls,
              (std::vector<std::string>{"y=100", "alpha=1", "y=190", "alpha=0", "y=10", "done"}));
    EXPECT_FALSE(s.IsActive());
}

// A screen's idle frames must not allocate, and a toast ending is one of them.
TEST_F(TweenTest, PlayingASequenceToItsEndAllocatesNothing) {
    // One frame passes before counting starts, so whatever a first frame allocates stays out of
    // the count; so does the building of the sequence below.
    Frames(1, 0.25f);
    Toast toast;
    toast.record = false;
    Sequence s = toast.Play();
    App::Runtime::Progression::Test::ThreadAllocations::Start();
    Frames(8, 0.25f);
    App::Runtime::Progression::Test::ThreadAllocations::Stop();
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(App::Runtime::Progression::Test::ThreadAllocations::Count(), 0u);
}

TEST_F(TweenTest, LargeStepRunsEverythingItPassesInOrder) {
    Toast toast;
    // The returned handle is dropped and the sequence plays on: a handle does not own the playing.
    toast.Play();
    Engine::Step(0.25f);
    // The limit on a frame's time is lifted above 5, so the next step can pass the remaining 1.75
    // seconds of the timeline at once.
    Time::maximumDeltaTime = 10.0f;
    Engine::Step(5.0f);
    EXPECT_EQ(toast.calls,
              (std::vector<std::string>{"y=100", "alpha=1", "y=190", "alpha=0", "y=10", "done"}));
    EXPECT_FLOAT_EQ(toast.y, 10.0f);
}

TEST_F(TweenTest, GameTimeTweenFreezesAtTimeScaleZero) {
    float v = 0.0f;
    Tween::FromTo(0.0f, 1.0f, 1.0f, [&](float x) { v = x; }).SetEase(Ease::Linear);
    Time::timeScale = 0.0f;
    Frames(4, 0.25f);
    EXPECT_EQ(v, 0.0f);
    // One frame of 0.25 at scale 2 is 0.5 seconds of game time, half of the one-second tween.
    Time::timeScale = 2.0f;
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST_F(TweenTest, CountersStepInWholeUnits) {
    int coins = 0;
    std::int64_t gold = 0;
    // This value has no exact double: near 9e18 doubles lie 1024 apart, so the final 1 would be
    // lost if the last step were computed from the start and the progress.
    const std::int64_t big = 9'000'000'000'000'000'001;
    Tween::FromTo(0, 7, 1.0f, [&](int v) { coins = v; }).SetEase(Ease::Linear);
    Tween::FromTo<std::int64_t>(1, big, 1.0f, [&](std::int64_t v) { gold = v; }).SetEase(Ease::Linear);
    Frames(1, 0.25f);
    EXPECT_EQ(coins, 2);  // 1.75 rounds to 2
    // A quarter of the way is about 2.25e18.
    EXPECT_GT(gold, 2'000'000'000'000'000'000);
    Frames(3, 0.25f);
    EXPECT_EQ(coins, 7);
    EXPECT_EQ(gold, big);  // exact at the end despite double steps
}

TEST_F(TweenTest, KillWithOrWithoutCompleting) {
    struct Case {
        const char* name;
        bool complete;
        float value;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"without completing", false, 145.0f, {"y=100", "alpha=1"}},
        {"completing", true, 10.0f, {"y=100", "alpha=1", "y=190", "alpha=0", "y=10", "done"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::ResetForTest();
        Toast toast;
        Sequence s = toast.Play();
        // Seven frames reach 1.75 seconds, where y is 145 and the second rise is still running.
        Frames(7, 0.25f);
        s.Kill(c.complete);
        // Frames after the kill show that nothing is left to write y or call back.
        Frames(4, 0.25f);
        EXPECT_FLOAT_EQ(toast.y, c.value);
        EXPECT_EQ(toast.calls, c.calls);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(TweenTest, KillAllAndADeadOwnerStopOnlyThatOwnersTweens) {
    int key = 0;
    int otherKey = 0;
    bool alive = true;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    // An owner is a key to kill by plus an optional check of whether it still lives; here the
    // check is empty, so the key alone counts.
    Tween ta = Tween::FromTo(0.0f, 1.0f, 1.0f, [&](float v) { a = v; }).SetOwner({&key, {}});
    Tween tb =
        Tween::FromTo(0.0f, 1.0f, 1.0f, [&](float v) { b = v; }).SetOwner({&otherKey, [&] { return alive; }});
    Tween tc = Tween::FromTo(0.0f, 1.0f, 1.0f, [&](float v) { c = v; }).OnComplete([&] { c = 5.0f; });
    tc.SetOwner({&key, {}});
    Frames(1, 0.25f);
    Tween::KillAll(&key, false);
    // The dead owner is noticed in a later frame, not at the moment the flag changes, so a frame
    // must follow before tb is checked.
    alive = false;
    Frames(1, 0.25f);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    EXPECT_FALSE(tc.IsActive());
    EXPECT_LT(a, 1.0f);
    EXPECT_LT(b, 1.0f);
    EXPECT_LT(c, 1.0f);  // not completed: its callback did not run

    Tween td = Tween::FromTo(0.0f, 1.0f, 1.0f, [&](float v) { a = v; }).SetOwner({&key, {}});
    // Completing writes the end value within the call; no frame runs between this and the check.
    Tween::KillAll(&key, true);
    EXPECT_EQ(a, 1.0f);
    EXPECT_FALSE(td.IsActive());
}

TEST_F(TweenTest, ATweenInASequenceFollowsTheSequence) {
    Toast toast;
    Tween move = toast.MoveY(100.0f, 1.0f);
    Sequence s = Sequence::Create();
    s.Append(move);
    move.Kill();  // not on its own
    // A tween belongs to one sequence at most, and a second Append is refused with an exception.
    EXPECT_THROW(Sequence::Create().Append(move), ArgumentError);
    Frames(2, 0.25f);
    // The ignored Kill left the move running: after 0.5 of 1 second, y is halfway from 10 to 100.
    EXPECT_FLOAT_EQ(toast.y, 55.0f);
    s.Kill();
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillTheirOwnSequence) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "while completing" : "while running");
        Engine::ResetForTest();
        Toast toast;
        Sequence s = Sequence::Create();
        // The callback takes s by reference, so s has to be declared before the chain and outlive
        // the frames below.
        s.Append(toast.MoveY(100.0f, 0.5f)).AppendCallback([&] { s.Kill(); }).Append(toast.MoveY(0.0f, 0.5f));
        if (complete)
            s.Kill(true);
        else
            Frames(4, 0.25f);
        EXPECT_FALSE(s.IsActive());
        EXPECT_FLOAT_EQ(toast.y, 100.0f);  // the rest of the timeline never ran
    }
}

}  // namespace
}  // namespace Vell
