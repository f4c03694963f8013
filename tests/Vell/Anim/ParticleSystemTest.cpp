/*
 * Builds particle systems from JSON descriptions and steps them with fixed frames, checking their
 * counts, clock and play state. Make prepares an object while it is inactive and then activates
 * it, which starts the system unless playOnAwake is false. The frames are 0.25 s long, so delays,
 * rates and bursts fall on exact frame edges and the counts can be compared without tolerance. The
 * last test feeds faulty descriptions to the parser and checks that the error names the asset and
 * the fault.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Vell/Anim/ParticleSystemAsset.h"
#include "Vell/Assets/AssetDecoders.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/GameObject.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

class ParticleSystemTest : public Test::EngineTest {
protected:
    // Each call makes a new object. The parent is optional; given one, the new system counts among
    // its children when the parent is paused, played or stopped.
    static Ref<ParticleSystem> Make(const std::string& json, const Ref<Transform>& parent = {}) {
        // Set up while inactive, as a loaded effect is, so that enabling plays the description.
        Ref<GameObject> go = GameObject::Create("Effect");
        go->SetActive(false);
        if (parent.IsSet()) go->transform()->SetParent(parent, false);
        Ref<ParticleSystem> ps = go->AddComponent<ParticleSystem>();
        ps->Apply(*ParticleSystemAsset::FromJson(Bytes(json), "FX_Hit"));
        go->SetActive(true);
        return ps;
    }
};

TEST_F(ParticleSystemTest, DurationLoopAndDelayAreReportedAsAuthored) {
    Ref<ParticleSystem> ps = Make(R"({"duration": 2, "loop": false, "startDelay": 1, "playOnAwake": false})");
    EXPECT_EQ(ps->main.duration, 2.0f);
    EXPECT_FALSE(ps->main.loop);
    EXPECT_EQ(ps->main.startDelay, 1.0f);
    EXPECT_EQ(ps->main.startDelayMultiplier(), 1.0f);
    EXPECT_FALSE(ps->isPlaying());

    // An empty description is valid and yields the defaults: 5 s, looping, no trails.
    Ref<ParticleSystem> defaults = Make("{}");
    EXPECT_EQ(defaults->main.duration, 5.0f);
    EXPECT_TRUE(defaults->main.loop);
    EXPECT_FALSE(defaults->trails.enabled);
}

TEST_F(ParticleSystemTest, OneShotRunsDelayPlusDurationThenPlaysUntilItsParticlesDie) {
    Ref<ParticleSystem> ps = Make(R"({"duration": 1, "loop": false, "startDelay": 0.5, "startLifetime": 1,
        "emission": {"rateOverTime": 4, "bursts": [{"time": 0, "count": 3}]}})");
    EXPECT_TRUE(ps->isPlaying()) << "plays when enabled";
    // Two frames use up the 0.5 s delay exactly, and nothing may be emitted yet, not even the
    // burst at time 0.
    Frames(2, 0.25f);
    EXPECT_EQ(ps->particleCount(), 0) << "still in its start delay";
    Frames(1, 0.25f);
    // The first 0.25 s after the delay gives 3 from the burst and 4 x 0.25 = 1 by rate.
    EXPECT_EQ(ps->particleCount(), 4);  // the burst and one by rate
    Frames(3, 0.25f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    // The clock leaves out the delay: six frames are 1.5 s, of which 0.5 s was waiting. Emission
    // has ended, but living particles keep the system playing.
    EXPECT_EQ(ps->time(), 1.0f);
    // A particle born as late as 1.0 s with a lifetime of 1 s is gone by 2.0 s, which these four
    // frames reach.
    Frames(4, 0.25f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, PooledEffectHandedOutAgainStartsOver) {
    Ref<ParticleSystem> ps = Make(R"({"duration": 1, "loop": false, "startDelay": 0.5, "startLifetime": 1,
        "emission": {"rateOverTime": 4, "bursts": [{"time": 0, "count": 3}]}})");
    Frames(4, 0.25f);
    // Half a second past the delay: 3 from the burst and 4 x 0.5 = 2 by rate. Without living
    // particles here, the zero after reactivation would prove nothing.
    ASSERT_EQ(ps->particleCount(), 5);
    ps->gameObject()->SetActive(false);
    ps->gameObject()->SetActive(true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(ps->time(), 0.0f);
    Frames(2, 0.25f);
    EXPECT_EQ(ps->particleCount(), 0) << "its delay runs again";
    Frames(1, 0.25f);
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(ParticleSystemTest, LoopingKeepsPlayingAndSimulationSpeedScalesIt) {
    Ref<ParticleSystem> ps =
        Make(R"({"duration": 1, "loop": true, "simulationSpeed": 2, "emission": {"rateOverTime": 0,
                 "bursts": [{"time": 0.5, "count": 1}]}})");
    Frames(8, 0.25f);  // four passes at double speed
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->isEmitting());
    // Eight frames at double speed make 4 s, with one burst in each 1 s pass. A frame covers 0.5
    // s, so the burst lies right on a frame edge and must not fire on both sides of it.
    EXPECT_EQ(ps->particleCount(), 4);
    // The clock wraps at the end of a pass to 0 and does not rest at 1.
    EXPECT_EQ(ps->time(), 0.0f);
}

TEST_F(ParticleSystemTest, StopPauseEmitAndChildren) {
    // With no emission by rate, the particles counted below are those from Emit alone.
    Ref<ParticleSystem> root = Make(R"({"emission": {"rateOverTime": 0}})");
    Ref<ParticleSystem> child = Make(R"({"emission": {"rateOverTime": 0}})", root->transform());
    ParticleSystemEmitParams params;
    params.position = Vector3(1, 2, 3);
    params.angularVelocity = 90.0f;
    root->Emit(params, 2);
    Frames(1, 0.25f);
    ASSERT_EQ(root->particleCount(), 2);
    // 90 degrees a second for 0.25 s is 22.5.
    EXPECT_EQ(root->particles()[0].rotation, 22.5f);
    EXPECT_EQ(root->particles()[0].position, Vector3(1, 2 + 5 * 0.25f, 3)) << "moves up at its start speed";

    root->Pause();
    Frames(1, 0.25f);
    EXPECT_TRUE(child->isPaused());
    // The frame run while paused must not turn the particle any further.
    EXPECT_EQ(root->particles()[0].rotation, 22.5f);
    root->Play();
    EXPECT_TRUE(child->isPlaying());

    // Without children and without clearing: this system stops emitting, its particles live on,
    // and the child is untouched.
    root->Stop(false);
    EXPECT_FALSE(root->isEmitting());
    EXPECT_TRUE(root->isPlaying()) << "its particles still live";
    EXPECT_TRUE(child->isEmitting());
    root->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(root->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    EXPECT_EQ(root->particleCount(), 0);
    // The call record keeps the stop behavior as a number in its index field.
    EXPECT_EQ(root->calls.Last("Stop")->index,
              static_cast<int>(ParticleSystemStopBehavior::StopEmittingAndClear));
}

TEST_F(ParticleSystemTest, BrokenDescriptionsAreRefused) {
    EXPECT_TRUE(AssetDecoders::Has("particles"));
    struct Case {
        const char* json;
        const char* fragment;
    };
    // Wrong types are refused, not converted: 1 does not pass for true.
    const Case cases[] = {
        {R"({"duration": 0})", "\"duration\" must be above zero"},
        {R"({"startDelay": -1})", "\"startDelay\" is negative"},
        {R"({"loop": 1})", "\"loop\" is not true or false"},
        {R"({"emission": {"bursts": [{"time": 0, "count": -2}]}})", "\"count\" is negative"},
        {R"({"emission": 3})", "\"emission\": is not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            ParticleSystemAsset::FromJson(Bytes(c.json), "Broken");
            ADD_FAILURE() << "no error";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find("Asset \"Broken\""), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace Vell
