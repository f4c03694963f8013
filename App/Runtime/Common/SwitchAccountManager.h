#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "App/Runtime/Common/IClearData.h"

namespace App::Runtime::Common {

// The registry of everything that resets itself when the player switches account.
class SwitchAccountManager {
public:
    // The screen and tutorial steps of a switch, installed by their owners.
    struct Hooks {
        std::function<void()> closeAllViews;       // every screen, then all but the bottom tab bar at once
        std::function<void()> loadLoaderScene;     // defaults to loading "Loader"
        std::function<void()> destroyGuideDriver;  // the tutorial driver's scene object
    };

    static SwitchAccountManager& Instance();

    // No duplicate check: an object added twice is cleared twice.
    void AddClearData(IClearData* clearData);
    void ClearData();
    void SwitchAccout();

    std::vector<IClearData*> ClearDatas;
    Hooks hooks;
};

}  // namespace App::Runtime::Common
