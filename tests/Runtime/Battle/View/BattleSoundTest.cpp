/*
 * Checks how battle sounds are addressed, loaded and cached, using a loader that holds each
 * request until the test completes it. PlayBattleSound either plays from the cache or asks the
 * loader, and the clip is played and cached when the callback arrives with one. Because completion
 * is a separate step, the tests can look at the state while loads are still open.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Battle/View/AudioManagerExtend.h"
#include "Vell/Core/Object.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

struct RecordingAudio : IBattleAudio {
    std::vector<std::string> played;
    void PlayOneShot(const Vell::Ref<Vell::AudioClip>& clip) override { played.push_back(clip->name()); }
};

class BattleSoundTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioManagerExtend::SetLoader(
            [this](const std::string& address, std::function<void(Vell::Ref<Vell::AudioClip>)> done) {
                requests.push_back(address);
                pending.emplace_back(address, std::move(done));
            },
            [this](const std::string& address) { unloaded.push_back(address); });
    }
    // Completes the pending loads; addresses in `missing` fail.
    void Complete(const std::vector<std::string>& missing = {}) {
        // The list is moved out first, so a callback that asks for another sound adds to a fresh
        // list and does not disturb the loop. The clear gives the moved-from vector a known empty
        // state.
        auto loads = std::move(pending);
        pending.clear();
        for (auto& [address, done] : loads) {
            const bool fail = std::find(missing.begin(), missing.end(), address) != missing.end();
            // An empty handle stands for a failed load. A good clip takes its address as its name,
            // so the recorded plays can be told apart.
            done(fail ? Vell::Ref<Vell::AudioClip>{} : Vell::MakeRef<Vell::AudioClip>(address, 1.0f));
        }
    }
    std::vector<std::string> requests, unloaded;
    std::vector<std::pair<std::string, std::function<void(Vell::Ref<Vell::AudioClip>)>>> pending;
    RecordingAudio audio;
};

TEST_F(BattleSoundTest, NamesArePrefixedAndClipsCachedOnce) {
    AudioManagerExtend::PlayBattleSound(audio, "hit01");
    AudioManagerExtend::PlayBattleSound(audio, "hit01");
    AudioManagerExtend::PlayBattleSound(audio, "Sound/ui/click");
    // The bare name gets the "Sound/combat/" prefix, while a name already under "Sound/" is kept.
    // The repeat is asked for again because nothing is cached until a load completes.
    EXPECT_EQ(requests,
              (std::vector<std::string>{"Sound/combat/hit01", "Sound/combat/hit01", "Sound/ui/click"}));
    Complete();
    EXPECT_EQ(audio.played.size(), 3u);
    // Three loads finished, but two of them share an address and so take one cache entry.
    EXPECT_EQ(AudioManagerExtend::CachedCount(), 2u);
    AudioManagerExtend::PlayBattleSound(audio, "hit01");
    EXPECT_EQ(requests.size(), 3u);  // from the cache
    EXPECT_EQ(audio.played.size(), 4u);
    AudioManagerExtend::ClearCache();
    // Each cached address is unloaded once, even though hit01 was loaded twice.
    EXPECT_EQ(unloaded.size(), 2u);
    EXPECT_EQ(AudioManagerExtend::CachedCount(), 0u);
}

TEST_F(BattleSoundTest, AFailedLoadIsNeitherPlayedNorCached) {
    AudioManagerExtend::PlayBattleSound(audio, "gone");
    Complete({"Sound/combat/gone"});
    EXPECT_TRUE(audio.played.empty());
    EXPECT_EQ(AudioManagerExtend::CachedCount(), 0u);
    AudioManagerExtend::PlayBattleSound(audio, "gone");
    // The failure is not remembered, so the second play sends a new request.
    EXPECT_EQ(requests.size(), 2u);
}

}  // namespace
}  // namespace App::Runtime::Battle
