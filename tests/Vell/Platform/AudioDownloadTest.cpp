/*
 * Downloads audio clips over real HTTP from a server inside the test and checks the three
 * outcomes: a clip, no clip, or no clip with a connection error. Fetch starts the task and steps
 * frames until it completes, and Download keeps just the clip from that result.
 */
#include <gtest/gtest.h>

#include <string>

#include "Vell/Core/Log.h"
#include "Vell/Platform/Audio/AudioDownload.h"
#include "Vell/Platform/Http/CurlHttpClient.h"
#include "Vell/Platform/Http/Http.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/Http/LoopbackHttpServer.h"

namespace Vell {
namespace {

// Builds one second of silence as 16-bit mono PCM at 8000 Hz: 8000 samples of 2 bytes make 16000
// data bytes. The RIFF size is 36 more, as it counts the rest of the header but not its own first
// 8 bytes.
std::string Wav() {
    auto le32 = [](std::uint32_t v) {
        // RIFF numbers are stored low byte first, whatever the byte order of the host.
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto le16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    return "RIFF" + le32(36 + 16000) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(8000) + le32(16000) +
           le16(2) + le16(16) + "data" + le32(16000) + std::string(16000, '\0');
}

class AudioDownloadTest : public Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Http::SetClient(std::make_unique<CurlHttpClient>(CurlHttpClient::Options{.loopbackOnly = true}));
    }
    AudioClipDownload Fetch(const std::string& url) {
        Task<AudioClipDownload> task = DownloadAudioClip(url);
        EXPECT_TRUE(Vell::Test::StepFramesUntil([&] { return task.IsCompleted(); }));
        return task.Result();
    }
    Ref<AudioClip> Download(const std::string& url) { return Fetch(url).clip; }
};

TEST_F(AudioDownloadTest, FetchesAClipAndRefusesWhatIsNotOne) {
    Vell::Test::LoopbackHttpServer server;
    server.On("GET", "/bgm/theme.wav", Vell::Test::ScriptedReply::Ok(Wav()));
    server.On("GET", "/bgm/page.html", Vell::Test::ScriptedReply::Ok("<html>"));
    Ref<AudioClip> clip = Download(server.Url("/bgm/theme.wav"));
    ASSERT_TRUE(clip.IsSet());
    EXPECT_EQ(clip->name(), "theme.wav");
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);

    // This reply succeeds as HTTP but its body is no audio; the next address has no scripted
    // reply.
    EXPECT_FALSE(Download(server.Url("/bgm/page.html")).IsSet());
    EXPECT_FALSE(Download(server.Url("/bgm/missing.ogg")).IsSet());
    EXPECT_FALSE(Download("file:///etc/passwd").IsSet());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "not an http or https address"));
}

TEST_F(AudioDownloadTest, AConnectionErrorIsHandedBackUnlogged) {
    Vell::Test::LoopbackHttpServer server;
    Log::ClearEntries();
    const AudioClipDownload d = Fetch(server.RefusingUrl("/bgm/theme.wav"));
    EXPECT_FALSE(d.clip.IsSet());
    // The caller gets the error text and decides what to do with it, which is why the log must
    // stay empty.
    ASSERT_TRUE(d.connectionError.has_value());
    EXPECT_FALSE(d.connectionError->empty());
    EXPECT_TRUE(Log::Entries().empty());

    server.On("GET", "/bgm/theme.wav", Vell::Test::ScriptedReply::Ok(Wav()));
    // A fetch that reaches the server leaves the error unset, so callers can tell the cases apart
    // by it.
    EXPECT_FALSE(Fetch(server.Url("/bgm/theme.wav")).connectionError.has_value());
}

}  // namespace
}  // namespace Vell
