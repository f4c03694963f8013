#include "Oru/Core/Utils/GameUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "Oru/Core/Utils/NetUtil.h"
#include "Oru/Core/Utils/ProcessUtil.h"
#include "Vell/Core/Exception.h"
#include "Vell/Platform/Files.h"
#include "Vell/Platform/Http/FakeHttpClient.h"
#include "Vell/Platform/Http/Http.h"
#include "Vell/Platform/Native/Process.h"
#include "Vell/Platform/Native/UrlOpener.h"
#include "Vell/Platform/Net/Host.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/Http/LoopbackHttpServer.h"

namespace Oru::Core::Utils {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class GameUtilTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = Vell::Files::persistentDataPath() / "copy";
        src = root / "src";
        fs::create_directories(src / "sub" / "deeper");
        // Each file holds its own relative name, so a copy is proved by comparing its content with
        // the path it was read from.
        for (const char* name :
             {"a.txt", "b.meta", "c.meta.txt", "sub/d.txt", "sub/e.meta", "sub/deeper/f.txt"})
            std::ofstream(src / name) << name;
    }

    fs::path root;
    fs::path src;
};

// The flags after the two paths are recursive, overwrite and ignoreMeta, in that order. The last
// one goes by the end of the name: c.meta.txt is copied while b.meta is left out. Without
// recursion the folder sub is not even created empty.
TEST_F(GameUtilTest, CopyDirectoryFollowsItsFlags) {
    const struct {
        bool recursive;
        bool ignoreMeta;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    } cases[] = {
        {false, false, {"a.txt", "b.meta", "c.meta.txt"}, {"sub"}},
        {true, true, {"a.txt", "c.meta.txt", "sub/d.txt", "sub/deeper/f.txt"}, {"b.meta", "sub/e.meta"}},
        {true, false, {"b.meta", "sub/e.meta", "sub/deeper/f.txt"}, {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets a fresh tree, out0 to out2, and the extra nested level means that more
        // than one missing folder has to be created.
        const fs::path dest = root / ("out" + std::to_string(n++)) / "nested";
        GameUtil::CopyDirectory(src, dest, c.recursive, false, c.ignoreMeta);
        for (const auto& p : c.present) EXPECT_EQ(ReadFile(dest / p), p) << p;
        for (const auto& p : c.absent) EXPECT_FALSE(fs::exists(dest / p)) << p;
    }
}

TEST_F(GameUtilTest, ExistingFilesNeedOverwrite) {
    const fs::path dest = root / "out";
    fs::create_directories(dest);
    std::ofstream(dest / "a.txt") << "old";
    // The destination already has a.txt, so without overwrite the copy throws and the old content
    // survives.
    EXPECT_THROW(GameUtil::CopyDirectory(src, dest, false, false, false), Vell::Exception);
    EXPECT_EQ(ReadFile(dest / "a.txt"), "old");
    GameUtil::CopyDirectory(src, dest, false, true, false);
    EXPECT_EQ(ReadFile(dest / "a.txt"), "a.txt");
}

TEST_F(GameUtilTest, MissingSourceNamesItsFullPath) {
    try {
        GameUtil::CopyDirectory(root / "nowhere", root / "out", true, true, true);
        ADD_FAILURE();
    } catch (const Vell::DirectoryNotFoundError& e) {
        EXPECT_EQ(std::string(e.what()), "Source directory not found: " + (root / "nowhere").string());
    }
    // The failure has to come before the destination folder is made.
    EXPECT_FALSE(fs::exists(root / "out"));
}

TEST_F(GameUtilTest, OpenUrlHandsOnOnlyWebAddresses) {
    auto opener = std::make_unique<Vell::DesktopUrlOpener>();
    const Vell::DesktopUrlOpener& recorded = *opener;
    Vell::UrlOpener::SetCurrent(std::move(opener));
    EXPECT_TRUE(GameUtil::OpenURL("https://example.com/notice?id=3"));
    // The last address has an accepted scheme but contains a space.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "/tmp", "https://a b"})
        EXPECT_FALSE(GameUtil::OpenURL(refused)) << refused;
    EXPECT_EQ(recorded.Opened(), std::vector<std::string>{"https://example.com/notice?id=3"});
}

TEST_F(GameUtilTest, LocalAddressesTakeTheFirstOfTheirFamily) {
    // An IPv6 address stands first, so the IPv4 lookup has to skip it rather than take the head of
    // the list.
    Vell::Host::SetAddressesForTest(std::vector<std::string>{"fe80::1", "192.168.1.7", "10.0.0.2"});
    EXPECT_EQ(NetUtil::GetLocalIPv4(), "192.168.1.7");
    EXPECT_EQ(NetUtil::GetLocalIPv6(), "fe80::1");
    Vell::Host::SetAddressesForTest(std::vector<std::string>{"10.0.0.2"});
    // With no address of the family, the lookup throws instead of returning an empty text.
    EXPECT_THROW(NetUtil::GetLocalIPv6(), Vell::InvalidOperationError);
}

// In the first case lo leads the list but is down, so eth is chosen, and wlan, though up, loses by
// order. A byte gives two upper-case digits with the leading zero kept: 0x0a becomes "0A". An
// empty list gives an empty text.
TEST_F(GameUtilTest, MacAddressIsThatOfTheFirstInterfaceUp) {
    using I = Vell::NetworkInterface;
    const I lo{"lo", {0, 0, 0, 0, 0, 0}, false};
    const I eth{"eth0", {0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f}, true};
    const I wlan{"wlan0", {0xf0, 0, 0, 0, 0, 0x01}, true};
    const struct {
        std::vector<I> interfaces;
        std::string mac;
    } cases[] = {
        {{lo, eth, wlan}, "0A1B2C3D4E5F"},
        {{I{"eth0", eth.hardwareAddress, false}, lo}, "0A1B2C3D4E5F"},  // none up: the first
        {{}, ""},
    };
    for (const auto& c : cases) {
        Vell::Host::SetInterfacesForTest(c.interfaces);
        EXPECT_EQ(NetUtil::GetMacAddress(), c.mac);
    }
    // The platform's own list gives the same text form.
    Vell::Host::SetInterfacesForTest(std::nullopt);
    const std::string mac = NetUtil::GetMacAddress();
    // The machine's hardware is unknown here, so just the shape is checked: whole bytes in
    // upper-case hex. An empty text passes too.
    EXPECT_EQ(mac.size() % 2, 0u);
    EXPECT_EQ(mac.find_first_not_of("0123456789ABCDEF"), std::string::npos) << mac;
}

TEST_F(GameUtilTest, PublicAddressIsTheEchoServicesBodyOverHttpsOnly) {
    auto owned = std::make_unique<Vell::FakeHttpClient>();
    Vell::FakeHttpClient& http = *owned;
    Vell::Http::SetClient(std::move(owned));
    // One exact address answers 200; anything else gets a 503 marked as an HTTP error, which has
    // to surface as a faulted task.
    http.SetAutoReply([](const Vell::HttpRequest& r) -> std::optional<Vell::HttpResponse> {
        Vell::HttpResponse response;
        const bool found = r.url == "https://echo.test/";
        response.status = found ? 200 : 503;
        response.body = found ? "203.0.113.7\n" : "busy";
        if (!found) response.errorKind = Vell::HttpErrorKind::Http;
        return response;
    });

    NetUtil::SetPublicIPServiceUrl("https://echo.test/");
    Vell::Task<std::string> ok = NetUtil::GetPublicIP();
    ASSERT_TRUE(Vell::Test::StepFramesUntil([&] { return ok.IsCompleted(); }));
    ASSERT_TRUE(ok.IsSucceeded());
    // The line end is still there: the body is handed on untrimmed.
    EXPECT_EQ(ok.Result(), "203.0.113.7\n");
    ASSERT_EQ(http.Requests().size(), 1u);
    EXPECT_EQ(http.Requests()[0].request.method, "GET");
    EXPECT_GT(http.Requests()[0].request.timeout, 0.0);  // a silent service cannot hold the task forever

    NetUtil::SetPublicIPServiceUrl("https://echo.test/broken");
    Vell::Task<std::string> broken = NetUtil::GetPublicIP();
    ASSERT_TRUE(Vell::Test::StepFramesUntil([&] { return broken.IsCompleted(); }));
    EXPECT_TRUE(broken.IsFaulted());

    // These fail on the address itself, so the task is already complete without a frame being
    // stepped.
    for (const char* refused : {"http://echo.test/", "ftp://echo.test/", "echo.test/", "https://"}) {
        NetUtil::SetPublicIPServiceUrl(refused);
        Vell::Task<std::string> t = NetUtil::GetPublicIP();
        ASSERT_TRUE(t.IsCompleted()) << refused;
        EXPECT_TRUE(t.IsFaulted()) << refused;
    }
    // The two requests from above are still the whole list, so no refused address was sent.
    EXPECT_EQ(http.Requests().size(), 2u);
}

TEST_F(GameUtilTest, ProcessOutputReachesTheCallbackUnlessItIsOnlyWhiteSpace) {
    auto owned = std::make_unique<Vell::RecordingProcessRunner>();
    Vell::RecordingProcessRunner& runner = *owned;
    Vell::Process::SetCurrent(std::move(owned));
    const struct {
        std::string output;
        std::vector<std::string> calls;
    } cases[] = {
        {"built\n", {"built\n"}},
        {" \t\r\n", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        runner.reply.standardOutput = c.output;
        // Set in all three cases and expected in none, so error output must not reach the
        // callback.
        runner.reply.standardError = "warnings";
        std::vector<std::string> calls;
        ProcessUtil::RunProcess("tool", {"--out", "a b"}, "/work",
                                [&](const std::string& t) { calls.push_back(t); });
        EXPECT_EQ(calls, c.calls) << c.output;
    }
    // A null callback is accepted, and this run brings the started count to 3 + 1 = 4.
    ProcessUtil::RunProcess("tool", {}, {}, nullptr);
    ASSERT_EQ(runner.started.size(), 4u);
    EXPECT_EQ(runner.started[0].program, "tool");
    // The argument with a space arrives as one item.
    EXPECT_EQ(runner.started[0].arguments, (std::vector<std::string>{"--out", "a b"}));
    EXPECT_EQ(runner.started[0].workingDirectory, "/work");
}

}  // namespace
}  // namespace Oru::Core::Utils
