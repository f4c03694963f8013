#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Vell {

// Engine settings the game asks for that have no effect headless (run in
// background, screen sleep, multi-touch, orientation and auto-rotation, frame
// rate, unloading unused assets, collecting garbage). Each request is kept in
// order so tests can read what was asked; the current values can be read back.
class EngineSettings {
public:
    struct Entry {
        std::string name;
        std::string value;
        bool operator==(const Entry&) const = default;
    };

    // The value SleepTimeout takes for "never sleep".
    static constexpr int kNeverSleep = -1;

    static bool runInBackground();
    static void runInBackground(bool on);
    static int sleepTimeout();
    static void sleepTimeout(int value);
    static bool multiTouchEnabled();
    static void multiTouchEnabled(bool on);
    static bool autorotateToPortrait();
    static void autorotateToPortrait(bool on);
    static bool autorotateToPortraitUpsideDown();
    static void autorotateToPortraitUpsideDown(bool on);
    static bool autorotateToLandscapeLeft();
    static void autorotateToLandscapeLeft(bool on);
    static bool autorotateToLandscapeRight();
    static void autorotateToLandscapeRight(bool on);
    // Writes Time::targetFrameRate, which the wall-clock loop honours.
    static void targetFrameRate(int fps);
    static void UnloadUnusedAssets();
    static void CollectGarbage();

    static const std::vector<Entry>& Recorded();
    static void ClearRecorded();
    static void Record(std::string_view name, std::string_view value);
    static void Record(std::string_view name, int value);
};

}  // namespace Vell
