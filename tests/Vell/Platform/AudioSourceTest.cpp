/*
 * Drives an AudioSource frame by frame and checks its playback position, its state and the calls
 * it makes to its output. No sound is played: RecordingOutput turns each call into a line of text,
 * so a test can compare the whole sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Vell/Core/GameObject.h"
#include "Vell/Core/Time.h"
#include "Vell/Platform/Audio/AudioSource.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

struct RecordingOutput : IAudioOutput {
    std::vector<std::string> calls;
    void Play(AudioSource& s) override { calls.push_back("play " + s.clip->name()); }
    void Stop(AudioSource& s) override { calls.push_back("stop " + s.clip->name()); }
    void SetPaused(AudioSource&, bool p) override { calls.push_back(p ? "pause" : "unpause"); }
    void Changed(AudioSource&) override { calls.push_back("changed"); }
    void PlayOneShot(AudioSource&, const Ref<AudioClip>& c, float v) override {
        // The volume is logged in whole tenths, so 0.5 becomes "5".
        calls.push_back("oneshot " + c->name() + " " + std::to_string(static_cast<int>(v * 10)));
    }
};

class AudioSourceTest : public Test::EngineTest {};

TEST_F(AudioSourceTest, PlaybackFollowsUnscaledTimeAndPitchAndStopsAtTheEnd) {
    RecordingOutput out;
    AudioSource::SetOutput(&out);
    Ref<GameObject> go = GameObject::Create("Music");
    Ref<AudioSource> src = go->AddComponent<AudioSource>();
    src->playOnAwake = false;
    src->clip = MakeRef<AudioClip>("theme", 1.0f);
    src->pitch = 2.0f;
    Time::timeScale = 0.0f;  // paused games still play sound
    src->Play();
    // A quarter second at pitch 2 moves the position by 0.5 s.
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(src->time(), 0.5f);
    src->Pause();
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(src->time(), 0.5f);
    src->UnPause();
    // Another 0.5 s brings the position to the clip's 1.0 s length, so the source stops by itself
    // and tells the output.
    Frames(1, 0.25f);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(out.calls, (std::vector<std::string>{"play theme", "pause", "unpause", "stop theme"}));

    src->loop = true;
    src->Play();
    // Three steps of 0.5 s make 1.5 s, which wraps round the 1 s clip to 0.5 s instead of
    // stopping.
    Frames(3, 0.25f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), 0.5f);
    src->PlayOneShot(MakeRef<AudioClip>("click", 0.1f), 0.5f);
    // Destroying the object while it plays must stop the sound, so "stop theme" comes last, right
    // after the one-shot.
    Object::DestroyImmediate(go);
    EXPECT_EQ(out.calls.back(), "stop theme");
    EXPECT_EQ(out.calls[out.calls.size() - 2], "oneshot click 5");
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClip) {
    Ref<GameObject> go = GameObject::Create("Sfx");
    // Adding the component to an active object could wake it before it has a clip; inactive, it
    // waits until SetActive(true).
    go->SetActive(false);
    Ref<AudioSource> src = go->AddComponent<AudioSource>();
    src->clip = MakeRef<AudioClip>("hit", 0.2f);
    EXPECT_FALSE(src->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(src->isPlaying());
}

}  // namespace
}  // namespace Vell
