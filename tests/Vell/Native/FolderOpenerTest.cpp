/*
 * Runs the folder opener over a real directory tree and checks which paths it hands on and which
 * it refuses with a warning. An accepted path is recorded in resolved form, so the expected values
 * are built from the canonical data directory.
 */
#include "Vell/Platform/Native/FolderOpener.h"

#include <gtest/gtest.h>

#include <fstream>

#include "Vell/Core/Log.h"
#include "Vell/Platform/Files.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

namespace fs = std::filesystem;

class FolderOpening : public Test::EngineTest {};

TEST_F(FolderOpening, OnlyFoldersInsideTheDataDirectoryAreHandedOn) {
    auto owned = std::make_unique<DesktopFolderOpener>();
    // Taken before the move, since SetCurrent receives the ownership and owned is null afterwards.
    const DesktopFolderOpener& opener = *owned;
    FolderOpener::SetCurrent(std::move(owned));
    fs::create_directories(Files::persistentDataPath());
    // canonical fails on a path that does not exist, so the directory is created first.
    const fs::path data = fs::canonical(Files::persistentDataPath());
    fs::create_directories(data / "logs" / "old");
    std::ofstream(data / "logs" / "a.txt") << "a";
    // Shares the data directory's full name as a prefix, so comparing paths as plain strings would
    // wrongly accept it.
    const fs::path outside = data.parent_path() / (data.filename().string() + "-sibling");
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, data / "link-out");

    struct Case {
        fs::path path;
        std::optional<fs::path> opened;
    };
    const Case cases[] = {
        {data / "logs", data / "logs"},
        {"logs/old", data / "logs" / "old"},
        {data / "logs" / "old" / ".." / "..", data},
        {data / ".." / data.filename() / "logs", data / "logs"},
        {data / "logs" / ".." / "..", std::nullopt},
        {outside, std::nullopt},
        {data / "link-out", std::nullopt},
        {data / "logs" / "a.txt", std::nullopt},
        {data / "missing", std::nullopt},
        {"/", std::nullopt},
    };
    std::size_t handed = 0;
    for (const Case& c : cases) {
        // Cleared per case, or a warning from an earlier refusal would satisfy the check below.
        Log::ClearEntries();
        EXPECT_EQ(FolderOpener::Open(c.path), c.opened.has_value()) << c.path;
        if (c.opened) {
            ASSERT_EQ(opener.Opened().size(), ++handed) << c.path;
            EXPECT_EQ(opener.Opened().back(), *c.opened) << c.path;
        } else {
            EXPECT_EQ(opener.Opened().size(), handed) << c.path;
            EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Refused to open a folder")) << c.path;
        }
    }
    fs::remove_all(outside);
}

}  // namespace
}  // namespace Vell
