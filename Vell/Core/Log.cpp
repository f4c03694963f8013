/*
 * Keeps log entries in one function-local state and echoes them to stderr while echoing is on.
 * Write is the one place that adds entries, and it escapes the text first, so the stored and the
 * echoed line agree.
 */
#include "Vell/Core/Log.h"

#include <cstdio>

#include "Vell/Core/Engine.h"
#include "Vell/Core/Text/Escape.h"

namespace Vell {
namespace {
struct LogState {
    std::vector<LogEntry> entries;
    bool echo = true;
    bool resetRegistered = false;
};
LogState& State() {
    static LogState s;
    // The flag goes up before the hook is added, so a State() call made during registration does
    // not register a second hook. A reset clears the entries and leaves echo as it was.
    if (!s.resetRegistered) {
        s.resetRegistered = true;
        Engine::AddResetHook([] { State().entries.clear(); });
    }
    return s;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
        case LogLevel::Exception:
            return "[exception] ";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    s.entries.push_back({level, Text::EscapeBytes(text)});
    const std::string& line = s.entries.back().text;
    if (s.echo) std::fprintf(stderr, "%s%s\n", Prefix(level), line.c_str());
}

void Log::SetEchoToStderr(bool on) {
    State().echo = on;
}
const std::vector<LogEntry>& Log::Entries() {
    return State().entries;
}
void Log::ClearEntries() {
    State().entries.clear();
}

// Searches the escaped text: a logged byte 0x01 is found as the four characters \x01.
bool Log::Contains(LogLevel level, std::string_view fragment) {
    for (const LogEntry& e : State().entries)
        if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace Vell
