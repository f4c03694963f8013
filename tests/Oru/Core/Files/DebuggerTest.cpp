/*
 * Drives the logging wrappers once and compares the engine log with an exact list of level and
 * text pairs. A missing, extra or reordered entry fails the comparison, so the calls and the
 * expected list have to change together. The log is emptied first so that earlier entries cannot
 * join in.
 */
#include "Oru/Core/Utils/Debugger.h"

#include <gtest/gtest.h>

#include "Vell/Core/Exception.h"
#include "tests/Support/EngineTest.h"

namespace Oru::Core::Utils {
namespace {

using Vell::LogLevel;

class DebuggerTest : public Vell::Test::EngineTest {};

TEST_F(DebuggerTest, PassesTextsThroughAtTheirLevel) {
    Vell::Log::ClearEntries();
    Debugger::Log("plain");
    Debugger::LogWarning("careful");
    Debugger::LogErrorFormat("{0}/{1}", 3, 4);
    Debugger::LogFormat("{0:d2}", 7);
    Debugger::LogException(Vell::InvalidOperationError("broken"));
    // These three calls have no place in the expected list, even though both conditions are false.
    Debugger::Assert(false, "never written");
    Debugger::AssertFormat(false, "{0}", 1);
    Debugger::LogAssertion("never written");

    const std::vector<std::pair<LogLevel, std::string>> expected = {{LogLevel::Info, "plain"},
                                                                    {LogLevel::Warning, "careful"},
                                                                    {LogLevel::Error, "3/4"},
                                                                    {LogLevel::Info, "07"},
                                                                    {LogLevel::Exception, "broken"}};
    std::vector<std::pair<LogLevel, std::string>> got;
    for (const auto& e : Vell::Log::Entries()) got.emplace_back(e.level, e.text);
    EXPECT_EQ(got, expected);
    // Index 1 asks for a second argument, and one is given.
    EXPECT_THROW(Debugger::LogFormat("{1}", 1), Vell::FormatError);
}

}  // namespace
}  // namespace Oru::Core::Utils
