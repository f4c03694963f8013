#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "App/Runtime/Common/IClearData.h"

namespace App::Runtime::Common {

// The registry of everything that resets itself when the player switches account.
class SwitchAccountManager {
public:
    // The screen, scene and tutorial steps of a switch. Each empty one does
    // the game's own step: every screen closes, then all but the bottom tab
    // bar at once (the hidden ones too); "Loader" loads; the tutorial
    // driver's object is destroyed.
    struct Hooks {
        std::function<void()> closeAllViews;
        std::function<void()> loadLoaderScene;
        std::function<void()> destroyGuideDriver;
    };
    static constexpr const char* kGuideDriverName = "GuideTempSystem";

    static SwitchAccountManager& Instance();
    // Lets the native bridge's account switch (the channel SDK's logout and
    // switch callbacks) reach SwitchAccout.
    static void InstallNativeSwitch();

    // No duplicate check: an object added twice is cleared twice.
    void AddClearData(IClearData* clearData);
    void ClearData();
    void SwitchAccout();

    std::vector<IClearData*> ClearDatas;
    Hooks hooks;
};

}  // namespace App::Runtime::Common
