/*
 * Stores the settings the game asks for and logs each request as a name and value pair, in call
 * order. A setter updates its field in one process-wide state and then appends to the log through
 * Record; a getter reads the field back and logs nothing. The frame rate is the exception, as its
 * value lives in Time. A reset of the engine restores the defaults and empties the log together.
 */
#include "Vell/Platform/EngineSettings.h"

#include "Vell/Core/Engine.h"
#include "Vell/Core/Time.h"

namespace Vell {
namespace {

struct SettingsState {
    bool runInBackground = false;
    int sleepTimeout = -2;  // the system's own setting
    bool multiTouch = true;
    bool portrait = true;
    bool portraitUpsideDown = true;
    bool landscapeLeft = true;
    bool landscapeRight = true;
    std::vector<EngineSettings::Entry> recorded;
};

// The first call creates the state and registers the reset hook, so the hook is added once. The
// hook assigns over the same object, so a reference from Recorded stays valid across a reset,
// though its entries go.
SettingsState& S() {
    static SettingsState* s = [] {
        static SettingsState state;
        Engine::AddResetHook([] { S() = SettingsState(); });
        return &state;
    }();
    return *s;
}

const char* Bool(bool v) {
    return v ? "true" : "false";
}

}  // namespace

bool EngineSettings::runInBackground() {
    return S().runInBackground;
}
void EngineSettings::runInBackground(bool on) {
    S().runInBackground = on;
    Record("Application.runInBackground", Bool(on));
}
int EngineSettings::sleepTimeout() {
    return S().sleepTimeout;
}
void EngineSettings::sleepTimeout(int value) {
    S().sleepTimeout = value;
    Record("Screen.sleepTimeout", value);
}
bool EngineSettings::multiTouchEnabled() {
    return S().multiTouch;
}
void EngineSettings::multiTouchEnabled(bool on) {
    S().multiTouch = on;
    Record("Input.multiTouchEnabled", Bool(on));
}
bool EngineSettings::autorotateToPortrait() {
    return S().portrait;
}
void EngineSettings::autorotateToPortrait(bool on) {
    S().portrait = on;
    Record("Screen.autorotateToPortrait", Bool(on));
}
bool EngineSettings::autorotateToPortraitUpsideDown() {
    return S().portraitUpsideDown;
}
void EngineSettings::autorotateToPortraitUpsideDown(bool on) {
    S().portraitUpsideDown = on;
    Record("Screen.autorotateToPortraitUpsideDown", Bool(on));
}
bool EngineSettings::autorotateToLandscapeLeft() {
    return S().landscapeLeft;
}
void EngineSettings::autorotateToLandscapeLeft(bool on) {
    S().landscapeLeft = on;
    Record("Screen.autorotateToLandscapeLeft", Bool(on));
}
bool EngineSettings::autorotateToLandscapeRight() {
    return S().landscapeRight;
}
void EngineSettings::autorotateToLandscapeRight(bool on) {
    S().landscapeRight = on;
    Record("Screen.autorotateToLandscapeRight", Bool(on));
}
// No copy is kept in SettingsState, so the reset hook here does not restore the frame rate.
void EngineSettings::targetFrameRate(int fps) {
    Time::targetFrameRate = fps;
    Record("Application.targetFrameRate", fps);
}
void EngineSettings::UnloadUnusedAssets() {
    Record("Resources.UnloadUnusedAssets", "");
}
void EngineSettings::CollectGarbage() {
    Record("GC.Collect", "");
}

// This is the live log, not a snapshot: a later setter call may reallocate it and invalidate
// iterators and references to entries.
const std::vector<EngineSettings::Entry>& EngineSettings::Recorded() {
    return S().recorded;
}
void EngineSettings::ClearRecorded() {
    S().recorded.clear();
}
void EngineSettings::Record(std::string_view name, std::string_view value) {
    S().recorded.push_back({std::string(name), std::string(value)});
}
void EngineSettings::Record(std::string_view name, int value) {
    Record(name, std::to_string(value));
}

}  // namespace Vell
