#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Vell {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// The engine log. Texts are written exactly as the caller composed them.
class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Exception(std::string_view text) { Write(LogLevel::Exception, text); }
    static void Write(LogLevel level, std::string_view text);

    // Whether entries also go to stderr (on by default).
    static void SetEchoToStderr(bool on);

    // What was logged since the last reset; tests read it.
    static const std::vector<LogEntry>& Entries();
    static void ClearEntries();
    static bool Contains(LogLevel level, std::string_view fragment);
};

}  // namespace Vell
