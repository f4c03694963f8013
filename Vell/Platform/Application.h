#pragma once
#include <filesystem>
#include <string>

#include "Vell/Core/Event.h"

namespace Vell {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

// The running application: identity, life cycle and the notifications the
// platform sends (focus, pause, quitting).
class Application {
public:
    static std::string version();
    static void version(std::string value);
    static std::string identifier();
    static void identifier(std::string value);
    static RuntimePlatform platform();
    static void platform(RuntimePlatform value);
    static bool isMobilePlatform();
    // True from start-up until Quit completes.
    static bool isPlaying();
    static bool isFocused();
    static bool isPaused();
    static std::filesystem::path persistentDataPath();

    // Sends OnApplicationQuit to every enabled behaviour, raises quitting, saves
    // the preferences and asks the frame loop to stop. A second call does nothing.
    static void Quit();
    static bool isQuitting();
    static Event<>& quitting();

    // The platform reports focus and pause; behaviours get OnApplicationFocus
    // and OnApplicationPause, listeners get the events. Repeats are ignored.
    static void SetFocus(bool hasFocus);
    static void SetPaused(bool paused);
    static Event<bool>& focusChanged();
    static Event<bool>& pauseChanged();
};

}  // namespace Vell
