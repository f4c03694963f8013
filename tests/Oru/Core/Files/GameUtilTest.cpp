#include "Oru/Core/Utils/GameUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "Oru/Core/Utils/NetUtil.h"
#include "Vell/Core/Exception.h"
#include "Vell/Platform/Files.h"
#include "Vell/Platform/Native/UrlOpener.h"
#include "Vell/Platform/Net/Host.h"
#include "tests/Support/EngineTest.h"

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
        for (const char* name :
             {"a.txt", "b.meta", "c.meta.txt", "sub/d.txt", "sub/e.meta", "sub/deeper/f.txt"})
            std::ofstream(src / name) << name;
    }

    fs::path root;
    fs::path src;
};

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
    EXPECT_THROW(GameUtil::CopyDirectory(src, dest, false, false, false), Vell::Exception);
    EXPECT_EQ(ReadFile(dest / "a.txt"), "old");
    GameUtil::CopyDirectory(src, dest, false, true, false);
    EXPECT_EQ(ReadFile(dest / "a.txt"), "a.txt");
}

TEST_F(GameUtilTest, MissingSourceNamesItsFullPath) {
    try {
        GameUtil::CopyDirectory(root / "nowhere", root / "out", true, true, true);
        ADD_FAILURE();
    } catch (const Vell::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Source directory not found: " + (root / "nowhere").string());
    }
    EXPECT_FALSE(fs::exists(root / "out"));
}

TEST_F(GameUtilTest, OpenUrlHandsOnOnlyWebAddresses) {
    auto opener = std::make_unique<Vell::DesktopUrlOpener>();
    const Vell::DesktopUrlOpener& recorded = *opener;
    Vell::UrlOpener::SetCurrent(std::move(opener));
    EXPECT_TRUE(GameUtil::OpenURL("https://example.com/notice?id=3"));
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "/tmp", "https://a b"})
        EXPECT_FALSE(GameUtil::OpenURL(refused)) << refused;
    EXPECT_EQ(recorded.Opened(), std::vector<std::string>{"https://example.com/notice?id=3"});
}

TEST_F(GameUtilTest, LocalAddressesTakeTheFirstOfTheirFamily) {
    Vell::Host::SetAddressesForTest(std::vector<std::string>{"fe80::1", "192.168.1.7", "10.0.0.2"});
    EXPECT_EQ(NetUtil::GetLocalIPv4(), "192.168.1.7");
    EXPECT_EQ(NetUtil::GetLocalIPv6(), "fe80::1");
    Vell::Host::SetAddressesForTest(std::vector<std::string>{"10.0.0.2"});
    EXPECT_THROW(NetUtil::GetLocalIPv6(), Vell::InvalidOperationError);
}

}  // namespace
}  // namespace Oru::Core::Utils
