/*
 * Runs real programs by name through Process::Run and checks what comes back: both output streams,
 * the exit code, and the exception thrown when the program or its folder is missing.
 */
#include "Vell/Platform/Native/Process.h"

#include <gtest/gtest.h>

#include "Vell/Core/Exception.h"
#include "Vell/Platform/Files.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

class ProcessRunning : public Test::EngineTest {};

TEST_F(ProcessRunning, ArgumentsReachTheProgramUntouchedByAnyShell) {
    // The format has three slots for three arguments, so the trailing bar in the result shows that
    // the empty last argument arrived too.
    const ProcessOutput out = Process::Run({"printf", {"%s|%s|%s", "a b", "$(echo no);`x` *", ""}, {}});
    EXPECT_EQ(out.standardOutput, "a b|$(echo no);`x` *|");
    EXPECT_EQ(out.exitCode, 0);
}

TEST_F(ProcessRunning, BothStreamsAreReadToTheirEndsWithoutStalling) {
    // Far more than a pipe holds, on both streams at once.
    const ProcessOutput out = Process::Run(
        {"sh",
         {"-c", "head -c 300000 /dev/zero | tr '\\0' e >&2; head -c 300000 /dev/zero | tr '\\0' o; exit 3"},
         {}});
    // The child fills stderr before it writes to stdout, so a reader that drained stdout to its
    // end first would wait forever.
    EXPECT_EQ(out.standardOutput, std::string(300000, 'o'));
    EXPECT_EQ(out.standardError, std::string(300000, 'e'));
    EXPECT_EQ(out.exitCode, 3);
}

TEST_F(ProcessRunning, RunsInTheGivenFolderAndFailsClearlyWhenItCannotStart) {
    std::filesystem::create_directories(Files::persistentDataPath());
    // canonical needs an existing folder and resolves symbolic links, so the text can match what
    // pwd prints.
    const std::filesystem::path folder = std::filesystem::canonical(Files::persistentDataPath());
    EXPECT_EQ(Process::Run({"pwd", {}, folder}).standardOutput, folder.string() + "\n");
    EXPECT_THROW(Process::Run({"no-such-program-here", {}, {}}), Exception);
    EXPECT_THROW(Process::Run({"pwd", {}, folder / "missing"}), Exception);
}

}  // namespace
}  // namespace Vell
