/*
 * Plays generated WAV data through SdlAudioOutput and checks the result on SDL_mixer itself. An
 * AudioSource reaches the output registered with AudioSource::SetOutput; ChannelOf then links the
 * source to its mixer channel, or gives -1 when it has none. The output has to be registered
 * before Play.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <string>

#include "Vell/Core/GameObject.h"
#include "Vell/Sdl/SdlAudioOutput.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

// Builds a 16-bit mono PCM file of silence at 44100 Hz. Two seconds need 44100 * 2 * 2 = 176400
// data bytes, and the RIFF size is 36 more.
std::vector<std::uint8_t> Wav(int seconds) {
    auto le32 = [](std::uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto le16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const std::uint32_t data = static_cast<std::uint32_t>(44100 * 2 * seconds);
    const std::string s = "RIFF" + le32(36 + data) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(44100) +
                          le32(88200) + le16(2) + le16(16) + "data" + le32(data) + std::string(data, '\0');
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

class SdlAudioOutputTest : public Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // SDL reads this when audio is opened, so it must be set before an output is constructed.
        setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound card in CI
    }
};

TEST_F(SdlAudioOutputTest, SourcesPlayPauseAndStopOnMixerChannels) {
    SdlAudioOutput out;
    ASSERT_TRUE(out.Ok());
    AudioSource::SetOutput(&out);
    Ref<AudioSource> src = GameObject::Create("Music")->AddComponent<AudioSource>();
    src->clip = AudioClip::FromEncoded("theme", Wav(2));
    src->volume = 0.5f;
    src->Play();
    const int channel = out.ChannelOf(*src);
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(Mix_Playing(channel));
    // A volume of -1 only queries the channel; half of 128 is 64.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
    // Within the mixer clock's first millisecond too (as in an optimised build).
    src->Pause();
    EXPECT_TRUE(out.Paused(*src));
    EXPECT_TRUE(Mix_Paused(channel));
    src->UnPause();
    EXPECT_FALSE(out.Paused(*src));
    EXPECT_FALSE(Mix_Paused(channel));
    src->mute = true;
    src->Apply();
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    src->Stop();
    EXPECT_EQ(out.ChannelOf(*src), -1);
    EXPECT_FALSE(Mix_Playing(channel));

    // Bytes that are no clip leave the source silent rather than failing.
    src->clip = MakeRef<AudioClip>("broken", 1.0f, 44100, 2, std::vector<std::uint8_t>{1, 2, 3});
    src->Play();
    EXPECT_EQ(out.ChannelOf(*src), -1);
    // out is a local, so it is unregistered before it goes out of scope.
    AudioSource::SetOutput(nullptr);
}

}  // namespace
}  // namespace Vell
