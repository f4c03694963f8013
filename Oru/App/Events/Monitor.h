#pragma once
#include "Oru/Core/Singleton/MonoSingleton.h"

namespace Oru::App::Events {

// Turns the platform's focus, pause and quit notifications into the
// framework's events on the global bus, for code that is no component.
class Monitor final : public Singleton::MonoSingleton<Monitor> {
public:
    // Run once at start-up; later calls keep the one instance.
    static void AutoInit();

protected:
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace Oru::App::Events
