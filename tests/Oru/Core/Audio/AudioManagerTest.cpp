/*
 * Plays music and sound effects through AudioManager in simulated time and checks what its
 * sources, pool, playlist and stored settings hold. Music tests follow a clip from the request
 * through its transition to the current clip; effect tests follow an effect from the pool to its
 * retirement. Clips are either built directly or loaded by key from a fake catalog. Time advances
 * only when frames are stepped, so durations are counted in frames and compared with a tolerance.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Oru/Core/Audio/AudioManager.h"
#include "Oru/Core/Storage/PlayerPrefs.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/Http/LoopbackHttpServer.h"

namespace Oru::Test {
namespace {

using namespace Oru::Core::Audio;
using Oru::Core::Storage::PlayerPrefs;
using Vell::Ref;

// Fine enough that a source ending by itself is retired in the frame after.
constexpr float kFrame = 0.02f;

class AudioManagerTest : public Vell::Test::EngineTest {
protected:
    static Ref<AudioManager> M() { return AudioManager::Instance(); }
    static Ref<Vell::AudioClip> Clip(const std::string& name, float length) {
        return Vell::MakeRef<Vell::AudioClip>(name, length);
    }
    // The catalog with one clip under `key`.
    static std::shared_ptr<Vell::FakeAssetProvider> Catalog(const std::string& key,
                                                            const Ref<Vell::AudioClip>& clip) {
        Vell::FakeAssetProvider::Item item;
        item.key = key;
        item.object = clip;
        item.kind = "audio";
        return Vell::FakeAssetProvider::Install({item});
    }
    // Steps until the predicate holds; the seconds that took, or -1.
    template <class F>
    static float SecondsUntil(F done, float limit = 10.0f) {
        // The predicate is tested before the first step, so a condition that already holds gives
        // 0.
        for (float t = 0; t <= limit; t += kFrame) {
            if (done()) return t;
            Vell::Engine::Step(kFrame);
        }
        // Negative, so a timeout fails the duration checks of the callers and cannot pass as a
        // short time.
        return -1.0f;
    }
};

// Despite their names, BGMMute and SFXMute hold 1 for on and 0 for off. The second case stores 0
// for music and 1 for sound, and expects music off and sound on.
TEST_F(AudioManagerTest, StartUpReadsTheStoredSettingsWhereOneMeansOn) {
    struct Case {
        std::vector<std::pair<const char*, float>> floats;
        std::vector<std::pair<const char*, int>> ints;
        // When set, the stored music volume is ignored: the third case stores 0.2 but starts at
        // 1.0. The sound volume is still read from its key.
        bool keepMusicVolume;
        bool musicOn, soundOn;
        float musicVolume, soundVolume;
    };
    const std::vector<Case> cases = {
        {{}, {}, false, true, true, 1.0f, 1.0f},  // fresh install
        {{{"BGMVol", 0.4f}}, {{"BGMMute", 0}, {"SFXMute", 1}}, false, false, true, 0.4f, 1.0f},
        {{{"BGMVol", 0.2f}, {"SFXVol", 0.3f}},
         {{"BGMMute", 1}, {"SFXMute", 0}},
         true,
         true,
         false,
         1.0f,
         0.3f},
    };
    for (const Case& c : cases) {
        // Each case needs a manager that starts up anew, since the settings are read at start-up.
        Vell::Engine::ResetForTest();
        for (const auto& [k, v] : c.floats) PlayerPrefs::SetFloat(k, v);
        for (const auto& [k, v] : c.ints) PlayerPrefs::SetInt(k, v);
        Ref<Vell::GameObject> go = Vell::GameObject::Create("Audio");
        // The object stays inactive while the component is added, so that _useMusicVolOnStart can
        // be set before the manager starts and reads it.
        go->SetActive(false);
        Ref<AudioManager> m = go->AddComponent<AudioManager>();
        m->_useMusicVolOnStart = c.keepMusicVolume;
        go->SetActive(true);
        // The manager placed by hand becomes the instance; no second one is created.
        EXPECT_EQ(M(), m);
        EXPECT_EQ(m->IsMusicOn(), c.musicOn);
        EXPECT_EQ(m->IsSoundOn(), c.soundOn);
        EXPECT_FLOAT_EQ(m->MusicVolume(), c.musicVolume);
        EXPECT_FLOAT_EQ(m->SoundVolume(), c.soundVolume);
        EXPECT_EQ(m->MusicSource()->mute, !c.musicOn);
        EXPECT_TRUE(m->MusicSource()->loop);
    }
}

// Volumes are clamped to 0 through 1: 1.5 becomes 1 and -0.2 becomes 0. The master mute switches
// music and sound off together, which is then saved as 0 under both mute keys.
TEST_F(AudioManagerTest, SettingsClampSwitchAndSaveExactlyAsStored) {
    const Ref<AudioManager> m = M();
    m->MusicVolume(1.5f);
    EXPECT_FLOAT_EQ(m->MusicSource()->volume, 1.0f);
    m->MusicVolume(-0.2f);
    EXPECT_FLOAT_EQ(m->MusicVolume(), 0.0f);
    m->IsMasterMute(true);
    EXPECT_FALSE(m->IsMusicOn());
    EXPECT_FALSE(m->IsSoundOn());
    EXPECT_TRUE(m->IsMasterMute());
    EXPECT_TRUE(m->MusicSource()->mute);
    m->SoundVolume(0.25f);
    m->SaveAllPreferences();
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("BGMMute", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("SFXMute", -1), 0);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SFXVol"), 0.25f);
    // Music alone is switched back on and saved, which writes 1 under a key named for muting.
    m->IsMusicOn(true);
    m->SaveBGMPreferences();
    EXPECT_EQ(PlayerPrefs::GetInt("BGMMute", -1), 1);
    AudioManager::ClearAllPreferences();
    EXPECT_FALSE(PlayerPrefs::HasKey("BGMVol"));
    EXPECT_FALSE(PlayerPrefs::HasKey("SFXMute"));
}

// The duration applies to each half of the fade: 2 seconds down on the old clip, then 2 seconds up
// on the new one, 4 in all.
TEST_F(AudioManagerTest, LinearFadeGoesDownThenUpOverTwiceItsDuration) {
    const Ref<AudioManager> m = M();
    const auto a = Clip("A", 60), b = Clip("B", 60);
    m->PlayBGM(b, MusicTransition::LinearFade, 2.0f);  // no music yet: at once
    EXPECT_EQ(m->CurrentBGMClip(), b);
    m->PlayBGM(a);
    // Asking for the clip that is already playing is ignored as a whole, including the new volume
    // of 0.3.
    m->PlayBGM(a, MusicTransition::Swift, 1, 0.3f);  // already current: nothing
    EXPECT_FLOAT_EQ(m->MusicVolume(), 1.0f);

    m->PlayBGM(b, MusicTransition::LinearFade, 2.0f);
    // The source changes its clip at the bottom of the fade, so the change marks the end of the
    // first half.
    const float down = SecondsUntil([&] { return m->MusicSource()->clip == b; });
    EXPECT_NEAR(down, 2.0f, 0.25f);
    EXPECT_LE(m->MusicSource()->volume, 0.001f);
    // nextClip stays set until the volume is back up, which makes it the sign that a transition is
    // still running.
    const float up = SecondsUntil([&] { return !m->BGM().nextClip.IsSet(); });
    EXPECT_NEAR(up, 2.0f, 0.25f);
    EXPECT_FLOAT_EQ(m->MusicSource()->volume, 1.0f);
    EXPECT_EQ(m->CurrentBGMClip(), b);

    // Another clip of the same name is taken over at once, where the old one had got to.
    const auto b2 = Clip("B", 60);
    // Taken just before the request, so the new clip must carry on from here and not start at 0.
    const float at = m->MusicSource()->time();
    m->PlayBGM(b2, MusicTransition::LinearFade, 2.0f);
    Vell::Engine::Step(kFrame);
    EXPECT_EQ(m->CurrentBGMClip(), b2);
    EXPECT_EQ(m->MusicSource()->clip, b2);
    EXPECT_GE(m->MusicSource()->time(), at);
    EXPECT_NEAR(m->MusicSource()->time(), at, 0.1f);
}

// A cross fade plays the new clip on a second source and, when done, hands it to the main source
// and drops the second. Until then a request for another transition is refused with a warning, not
// queued.
TEST_F(AudioManagerTest, CrossFadeHandsOverToOneSourceAndRefusesASecondTransition) {
    const Ref<AudioManager> m = M();
    const auto a = Clip("A", 60), b = Clip("B", 60), c = Clip("C", 60);
    m->PlayBGM(a);
    m->PlayBGM(b, MusicTransition::CrossFade, 3.0f);
    ASSERT_TRUE(m->CrossfadeSource().IsAlive());
    Vell::Engine::Step(kFrame);
    m->PlayBGM(c, MusicTransition::LinearFade, 1.0f);
    EXPECT_TRUE(
        Vell::Log::Contains(Vell::LogLevel::Warning, "尝试在背景音乐仍处于活动状态时对背景音乐执行过渡效果"));
    const float took = SecondsUntil([&] { return !m->CrossfadeSource().IsSet(); });
    // One frame was stepped before measuring began, so it is added back.
    EXPECT_NEAR(took + kFrame, 3.0f, 0.25f);
    EXPECT_EQ(m->MusicSource()->clip, b);
    EXPECT_NEAR(m->MusicSource()->time(), 3.0f, 0.3f);  // where the second source had got to

    Vell::Engine::Step(kFrame);
    EXPECT_EQ(m->CurrentBGMClip(), b);  // the refused clip never plays

    // Another clip object with the same name still finishes its transition.
    const auto b2 = Clip("B", 60);
    m->PlayBGM(b2, MusicTransition::CrossFade, 1.0f);
    // Above zero rules out both an immediate takeover and a timeout, which would give -1.
    EXPECT_GT(SecondsUntil([&] { return m->CurrentBGMClip() == b2; }), 0.0f);
}

// Each form by path loads the clip into the playlist and plays it as its clip
// form would, with the same defaults; a failed load plays nothing.
TEST_F(AudioManagerTest, EveryPathFormLoadsTheClipAndPlaysItWithItsDefaults) {
    using Play = std::function<Vell::Task<void>(AudioManager&, std::string)>;
    struct Case {
        const char* form;
        Play play;
        MusicTransition transition;
        // The Swift rows check volume, pitch and position, the others only the duration; values a
        // row does not check are left at 0.
        float duration, volume, pitch, position;
    };
    const std::vector<Case> cases = {
        {"all seven",
         [](AudioManager& m, std::string p) {
             // After the transition and its duration come volume, pitch and start position.
             return m.PlayBGM(std::move(p), MusicTransition::Swift, 1.0f, 0.4f, 1.5f, 2.0f,
                              AudioLoadType::AA);
         },
         MusicTransition::Swift, 0, 0.4f, 1.5f, 2.0f},
        {"volume",
         [](AudioManager& m, std::string p) {
             // Pitch and position are left out here, so they must come out as 1 and 0.
             return m.PlayBGM(std::move(p), MusicTransition::Swift, 1.0f, 0.4f, AudioLoadType::AA);
         },
         MusicTransition::Swift, 0, 0.4f, 1.0f, 0.0f},
        {"duration",
         [](AudioManager& m, std::string p) {
             return m.PlayBGM(std::move(p), MusicTransition::LinearFade, 2.5f, AudioLoadType::AA);
         },
         MusicTransition::LinearFade, 2.5f, 0, 0, 0},
        {"transition",
         [](AudioManager& m, std::string p) {
             // Without a duration the transition takes 1 second.
             return m.PlayBGM(std::move(p), MusicTransition::CrossFade, AudioLoadType::AA);
         },
         MusicTransition::CrossFade, 1.0f, 0, 0, 0},
        {"path only",
         [](AudioManager& m, std::string p) { return m.PlayBGM(std::move(p), AudioLoadType::AA); },
         MusicTransition::Swift, 0, 0.7f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        Vell::Engine::ResetForTest();
        const auto tune = Clip("Tune", 60);
        const auto catalog = Catalog("Music/Tune", tune);
        const Ref<AudioManager> m = M();
        // Not 1, so that the path-only form shows that it takes over the current music volume.
        m->MusicVolume(0.7f);
        const auto first = Clip("First", 60);
        // Something has to be playing, because a fade without current music starts the new clip at
        // once.
        m->PlayBGM(first);
        auto played = c.play(*m, "Music/Tune");
        Vell::Engine::Step(kFrame);
        ASSERT_TRUE(played.IsCompleted()) << c.form;
        ASSERT_EQ(m->Playlist().size(), 1u) << c.form;
        EXPECT_EQ(m->Playlist()[0].keyOrPath, "Music/Tune") << c.form;
        EXPECT_EQ(m->Playlist()[0].loadType, AudioLoadType::AA) << c.form;
        if (c.transition == MusicTransition::Swift) {
            EXPECT_EQ(m->CurrentBGMClip(), tune) << c.form;
            EXPECT_FLOAT_EQ(m->MusicSource()->volume, c.volume) << c.form;
            EXPECT_FLOAT_EQ(m->MusicSource()->pitch, c.pitch) << c.form;
            // One frame has played since the start, and it advances by the pitch: the first row
            // expects 2 + 0.02 * 1.5 = 2.03.
            EXPECT_NEAR(m->MusicSource()->time(), c.position + kFrame * c.pitch, 1e-3) << c.form;
        } else {
            // One frame into the transition the old clip is still current and the loaded one is
            // only waiting as next.
            EXPECT_EQ(m->CurrentBGMClip(), first) << c.form;
            EXPECT_EQ(m->BGM().nextClip, tune) << c.form;
            EXPECT_EQ(m->BGM().musicTransition, c.transition) << c.form;
            EXPECT_FLOAT_EQ(m->BGM().duration, c.duration) << c.form;
        }

        // A key that is not in the catalog completes normally, adds nothing to the playlist and
        // leaves the music as it was.
        auto missing = c.play(*m, "Music/Nothing");
        Vell::Engine::Step(kFrame);
        EXPECT_TRUE(missing.IsCompleted()) << c.form;
        EXPECT_EQ(m->Playlist().size(), 1u) << c.form;
        EXPECT_TRUE(m->CurrentBGMClip() == tune || m->BGM().nextClip == tune) << c.form;
    }
}

// A shared effect is found again by its clip, so a second PlaySFX returns the same source even
// when it does not ask for sharing. PlayOneShot adds a pool entry of its own.
TEST_F(AudioManagerTest, EffectsShareRenewRepeatAndRetireOnePerFrameNewestFirst) {
    const Ref<AudioManager> m = M();
    const auto x = Clip("X", 1.0f), y = Clip("Y", 2.0f);
    const auto shared = m->PlaySFX(x, 2.0f, true);
    Vell::Engine::Step(kFrame);
    EXPECT_EQ(m->PlaySFX(x, 5.0f, false), shared);  // renews the shared one
    // The remaining time is replaced, not extended: 5 and not almost 7.
    EXPECT_FLOAT_EQ(m->SFXPool()[0]->_time, 5.0f);
    EXPECT_TRUE(shared->loop);
    m->PlayOneShot(x);
    EXPECT_EQ(m->SFXPool().size(), 2u);

    Vell::Time::timeScale = 0.0f;  // effect timers run in real time
    m->StopAllSFX();
    m->RepeatSFX(y, 3, false);
    // Three repeats of a 2 second clip last 6 seconds, although the time scale is 0.
    EXPECT_NEAR(SecondsUntil([&] { return m->SFXPool().empty(); }), 6.0f, 0.25f);

    std::vector<std::string> ended;
    for (const char* n : {"1", "2", "3"}) m->PlaySFX(x, 0.5f, false, [&ended, n] { ended.push_back(n); });
    const auto silent = m->PlaySFX(y, 0.5f, false, [&ended] { ended.push_back("stopped"); });
    // An effect that is stopped does not run its end callback, so "stopped" must never appear.
    m->StopSFX(silent);
    // 20 frames are 0.4 seconds, just short of the 0.5 the effects last.
    for (int i = 0; i < 20; ++i) Vell::Engine::Step(kFrame);
    EXPECT_TRUE(ended.empty());
    while (ended.empty()) Vell::Engine::Step(kFrame);
    // All three run out together, but one frame retires one effect, starting with the newest; the
    // older two need a frame each.
    EXPECT_EQ(ended, (std::vector<std::string>{"3"}));
    Vell::Engine::Step(kFrame);
    Vell::Engine::Step(kFrame);
    EXPECT_EQ(ended, (std::vector<std::string>{"3", "2", "1"}));
}

// The volume passed in is multiplied by the effect volume: 0.5 * 0.5 gives 0.25. At pitch 2 a clip
// of 1 second is over after half a second, and the effect has to retire then.
TEST_F(AudioManagerTest, EffectsPlayAtTheEffectVolumeAndFastOneShotsRetire) {
    const Ref<AudioManager> m = M();
    m->SoundVolume(0.5f);
    const auto x = Clip("X", 1.0f);
    EXPECT_FLOAT_EQ(m->PlayOneShot(x)->volume, 0.5f);
    EXPECT_FLOAT_EQ(m->PlayOneShot(x, Vell::Vector3(), 0.5f, 1.0f)->volume, 0.25f);
    m->StopAllSFX();

    bool done = false;
    m->PlayOneShot(x, Vell::Vector3(), 1.0f, 2.0f, [&done] { done = true; });
    EXPECT_NEAR(SecondsUntil([&] { return done; }), 0.5f, 0.25f);
    EXPECT_TRUE(m->SFXPool().empty());
}

// Both effects use the same playlist entry, and the clip may be released only when neither needs
// it. The second starts at 0.5 seconds; by 1.1 seconds the first has ended and the second is still
// playing, so nothing is released yet.
TEST_F(AudioManagerTest, ALoadedClipIsUnloadedOnlyWhenItsLastEffectEnds) {
    const auto fake = Catalog("Click", Clip("Click", 1.0f));
    const Ref<AudioManager> m = M();
    auto first = m->PlayOneShot("Click", {}, AudioLoadType::AA);
    ASSERT_TRUE(first.IsCompleted());
    ASSERT_TRUE(first.Result().IsSet());
    for (int i = 0; i < 25; ++i) Vell::Engine::Step(kFrame);
    auto second = m->PlayOneShot("Click", {}, AudioLoadType::AA);
    ASSERT_TRUE(second.Result().IsSet());
    EXPECT_EQ(m->Playlist().size(), 1u);
    for (int i = 0; i < 30; ++i) Vell::Engine::Step(kFrame);  // the first has ended
    EXPECT_EQ(m->SFXPool().size(), 1u);
    EXPECT_EQ(fake->Releases("Click"), 0);
    EXPECT_EQ(m->Playlist().size(), 1u);
    for (int i = 0; i < 30; ++i) Vell::Engine::Step(kFrame);
    EXPECT_TRUE(m->SFXPool().empty());
    // Two loads but one release, since they shared one entry.
    EXPECT_EQ(fake->Releases("Click"), 1);
    EXPECT_TRUE(m->Playlist().empty());

    auto missing = m->PlayOneShot("Nothing", {}, AudioLoadType::AA);
    Vell::Engine::Step(kFrame);
    // A failed load gives an unset source and an error in the log, not a faulted task.
    EXPECT_FALSE(missing.Result().IsSet());
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "No audio clip found for the key 'Nothing'"));
}

TEST_F(AudioManagerTest, EveryEffectFormByPathPlaysAsItsClipTwin) {
    using Play = std::function<Vell::Task<AudioManager::SourceRef>(AudioManager&)>;
    // A constexpr value passed by value needs no capture, so the lambdas below can use it; the
    // position has to be captured.
    constexpr auto AA = AudioLoadType::AA;
    const Vell::Vector3 at(1, 2, 3);
    struct Case {
        const char* form;
        Play play;
        // RepeatSFX lasts the clip length times the count, here 1 * 2, and PlayOneShot lasts the
        // clip length. Forms without a position play at the origin.
        float duration;
        bool singleton;
        Vell::Vector3 position;
    };
    const std::vector<Case> cases = {
        {"PlaySFX at", [at](AudioManager& m) { return m.PlaySFX("Click", at, 3.0f, true, {}, AA); }, 3, true,
         at},
        {"PlaySFX", [](AudioManager& m) { return m.PlaySFX("Click", 3.0f, false, {}, AA); }, 3, false, {}},
        {"RepeatSFX at", [at](AudioManager& m) { return m.RepeatSFX("Click", at, 2, true, {}, AA); }, 2, true,
         at},
        {"RepeatSFX", [](AudioManager& m) { return m.RepeatSFX("Click", 2, false, {}, AA); }, 2, false, {}},
        {"PlayOneShot at", [at](AudioManager& m) { return m.PlayOneShot("Click", at, {}, AA); }, 1, false,
         at},
        {"PlayOneShot", [](AudioManager& m) { return m.PlayOneShot("Click", {}, AA); }, 1, false, {}},
    };
    for (const Case& c : cases) {
        const auto fake = Catalog("Click", Clip("Click", 1.0f));
        const Ref<AudioManager> m = M();
        auto task = c.play(*m);
        ASSERT_TRUE(task.IsCompleted()) << c.form;
        const AudioManager::SourceRef source = task.Result();
        ASSERT_TRUE(source.IsSet()) << c.form;
        EXPECT_EQ(m->Playlist().size(), 1u) << c.form;
        ASSERT_EQ(m->SFXPool().size(), 1u) << c.form;
        // Refers to the pool's own entry, so it may be used only until StopAllSFX below.
        const Ref<SoundEffect>& effect = m->SFXPool().front();
        EXPECT_EQ(effect->_audioSource, source) << c.form;
        EXPECT_FLOAT_EQ(effect->_duration, c.duration) << c.form;
        EXPECT_EQ(effect->_singleton, c.singleton) << c.form;
        EXPECT_FLOAT_EQ(source->pitch, 1.0f) << c.form;
        EXPECT_EQ(source->transform()->position(), c.position) << c.form;
        // Empties the pool, because the next case expects exactly one effect in it.
        m->StopAllSFX();
    }
}

// A refused connection is not a faulted task: the load succeeds with an unset clip, and nothing is
// added to the playlist. The reason appears only in the log.
TEST_F(AudioManagerTest, AClipByAddressThatCannotBeReachedLogsTheRequestsError) {
    Vell::Test::LoopbackHttpServer server;
    const std::string url = server.RefusingUrl("/bgm/theme.ogg");
    auto load = M()->LoadClip(AudioLoadType::Url, url, true);
    // The request goes over a real loopback socket, so the number of frames it takes is not fixed.
    ASSERT_TRUE(Vell::Test::StepFramesUntil([&] { return load.IsCompleted(); }));
    ASSERT_TRUE(load.IsSucceeded());
    EXPECT_FALSE(load.Result().IsSet());
    EXPECT_TRUE(M()->Playlist().empty());
    bool logged = false;
    // The fixed text around the address is 35 characters long, 32 before it and 3 after. A longer
    // entry therefore carries the request's own error text and not just the prefix.
    for (const Vell::LogEntry& e : Vell::Log::Entries())
        logged |= e.level == Vell::LogLevel::Error &&
                  e.text.rfind("Error downloading audio clip at " + url + " : ", 0) == 0 &&
                  e.text.size() > url.size() + 35;
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace Oru::Test
