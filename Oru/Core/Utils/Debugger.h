#pragma once
#include <exception>
#include <string_view>

#include "Vell/Core/Log.h"
#include "Vell/Lang/StringFormat.h"
#include "Vell/Math/Color.h"
#include "Vell/Math/Vector3.h"

namespace Vell {
class Object;
}

namespace Oru::Core::Utils {

// The engine log under the framework's name: texts go through unchanged at
// the same level, and assertions are compiled-in no-ops. A context links an
// entry to an object in the editor's console; it never changes the text.
class Debugger {
public:
    using Context = const Vell::Object&;

    static void Log(std::string_view message) { Vell::Log::Info(message); }
    static void Log(std::string_view message, Context) { Log(message); }
    static void LogWarning(std::string_view message) { Vell::Log::Warning(message); }
    static void LogWarning(std::string_view message, Context) { LogWarning(message); }
    static void LogError(std::string_view message) { Vell::Log::Error(message); }
    static void LogError(std::string_view message, Context) { LogError(message); }
    static void LogException(const std::exception& exception) { Vell::Log::Exception(exception.what()); }
    static void LogException(const std::exception& exception, Context) { LogException(exception); }

    // Composite format ("{0}/{1}"); a bad format raises FormatError as the platform's does.
    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        Vell::Log::Info(Vell::Lang::StringFormat::Format(format, args...));
    }
    template <class... Args>
    static void LogFormat(Context, std::string_view format, const Args&... args) {
        LogFormat(format, args...);
    }
    template <class... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        Vell::Log::Warning(Vell::Lang::StringFormat::Format(format, args...));
    }
    template <class... Args>
    static void LogWarningFormat(Context, std::string_view format, const Args&... args) {
        LogWarningFormat(format, args...);
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        Vell::Log::Error(Vell::Lang::StringFormat::Format(format, args...));
    }
    template <class... Args>
    static void LogErrorFormat(Context, std::string_view format, const Args&... args) {
        LogErrorFormat(format, args...);
    }

    static void Assert(bool) {}
    static void Assert(bool, Context) {}
    static void Assert(bool, std::string_view) {}
    static void Assert(bool, std::string_view, Context) {}
    template <class... Args>
    static void AssertFormat(bool, std::string_view, const Args&...) {}
    template <class... Args>
    static void AssertFormat(bool, Context, std::string_view, const Args&...) {}
    static void LogAssertion(std::string_view) {}
    static void LogAssertion(std::string_view, Context) {}
    template <class... Args>
    static void LogAssertionFormat(std::string_view, const Args&...) {}
    template <class... Args>
    static void LogAssertionFormat(Context, std::string_view, const Args&...) {}

    // The engine layer has no editor pause, developer console or debug
    // drawing, so these have nothing to forward to.
    static void Break() {}
    static void ClearDeveloperConsole() {}
    static void DrawLine(Vell::Vector3, Vell::Vector3, Vell::Color = Vell::Color(1, 1, 1, 1), float = 0.0f,
                         bool = true) {}
    static void DrawRay(Vell::Vector3, Vell::Vector3, Vell::Color = Vell::Color(1, 1, 1, 1), float = 0.0f,
                        bool = true) {}
};

}  // namespace Oru::Core::Utils
