#pragma once
#include "App/Runtime/Tutorial/GuideTempViewParam.h"
#include "Vell/Async/Task.h"

namespace Oru::App::UI {

// Opening and closing the tutorial overlay. The overlay is found by its
// registered name, so these build before the overlay's own screen does.
struct UIManagerExtension {
    // Completes when the overlay is open, not when it closes: true then.
    // False, at once, when no overlay is registered or no UI manager runs,
    // and when the overlay was closed or failed while it opened.
    static Vell::Task<bool> ShowGuide(GuideTempViewParam param);
    static void CloseGuide();
};

}  // namespace Oru::App::UI
