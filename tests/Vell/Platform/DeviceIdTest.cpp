// The host's device id, which a visitor's login presents alone: random, kept
// across starts in the player's data folder, and never taken from the machine.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "Vell/Platform/DeviceInfo.h"
#include "Vell/Platform/Files.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

namespace fs = std::filesystem;

class DeviceIdTest : public Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        one_ = Folder("one");
        other_ = Folder("other");
    }
    void TearDown() override {
        fs::remove_all(one_);
        fs::remove_all(other_);
        EngineTest::TearDown();
    }
    static fs::path Folder(const std::string& name) {
        const fs::path dir =
            fs::temp_directory_path() /
            // The process id: the suite runs each test in a process of its own, side by side.
            ("vell-device-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        return dir;
    }
    static std::string IdIn(const fs::path& dir) {
        Files::SetPersistentDataPath(dir);
        return DeviceInfo::Host()->deviceUniqueIdentifier();
    }

    fs::path one_;
    fs::path other_;
};

// Two installations on one machine get ids of their own, and each keeps its
// id from one start to the next.
TEST_F(DeviceIdTest, EachInstallationMakesARandomIdOnceAndKeepsIt) {
    const std::string first = IdIn(one_);
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{32}"))) << first;
    EXPECT_EQ(Files::ReadAllText(one_ / "device-id"), first);
    EXPECT_EQ(IdIn(one_), first);
    const std::string second = IdIn(other_);
    EXPECT_NE(second, first);
    EXPECT_EQ(IdIn(one_), first);
}

// A kept text that is no id is moved aside, not lost, and a new id made.
TEST_F(DeviceIdTest, AKeptTextThatIsNoIdIsMovedAsideForANewOne) {
    std::ofstream(one_ / "device-id") << "not an id";
    const std::string id = IdIn(one_);
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    EXPECT_EQ(Files::ReadAllText(one_ / "device-id.corrupt"), std::string("not an id"));
    EXPECT_EQ(IdIn(one_), id);
}

}  // namespace
}  // namespace Vell
