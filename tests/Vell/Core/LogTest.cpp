/*
 * Feeds text with broken UTF-8 and control bytes to the log and checks both the stored entry and
 * the line echoed to stderr. Bytes that can't be shown become \x escapes, while valid text, tabs
 * and newlines pass unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "Vell/Core/Log.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

using LogTest = Test::EngineTest;

TEST_F(LogTest, BytesFromADamagedFileAreWrittenEscapedAndTheLineStaysWhole) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        // A std::string and not a char pointer, so that the case with a zero byte keeps what
        // follows it.
        std::string in;
        std::string out;
    } cases[] = {
        {"well-formed text as it is", "表 \"道具\"\tok\nnext", "表 \"道具\"\tok\nnext"},
        {"a zero byte inside a name", "block \"ab\0cd\" is damaged"s, "block \"ab\\x00cd\" is damaged"},
        {"a byte that starts nothing", "x\xFFy", "x\\xffy"},
        {"a sequence cut at the end", "x\xE4\xB8", "x\\xe4\\xb8"},
        {"an overlong form", "\xC0\xAF", "\\xc0\\xaf"},
        {"a surrogate half", "\xED\xA0\x80", "\\xed\\xa0\\x80"},
        {"terminal controls", "\x1B[2J\r\x7F", "\\x1b[2J\\x0d\\x7f"},
    };
    Log::SetEchoToStderr(true);
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        Log::Error(c.in);
        const std::string echoed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Log::Entries().back().text, c.out) << c.what;
        // Comparing the whole capture also shows that nothing is cut at the zero byte and no
        // second line is written.
        EXPECT_EQ(echoed, "[error] " + c.out + "\n") << c.what;
    }
}

}  // namespace
}  // namespace Vell
