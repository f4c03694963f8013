/*
 * Checks that the models on the open screens were really drawn, by reading back the rendered
 * frame. For each active view it first looks for hero looks that have data but no model, then
 * counts the distinct colours inside each model's rectangle. The frame is read once at the start,
 * so the screen must be rendered before the call. Findings are printed under the page name, and
 * the result is false if any check fails.
 */
#include "tools/screentour/ModelCheck.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

#include "App/Main/ModelDisplays.h"
#include "App/Runtime/Heroes/HeroAnimationCtrl.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Platform/Screen.h"
#include "Vell/Sdl/SdlFrontEnd.h"
#include "Vell/Sdl/SdlRenderTarget.h"

namespace ScreenTour {

bool ModelsDrawn(Vell::SdlFrontEnd& frontEnd, const std::string& page) {
    const std::vector<std::uint8_t> px = frontEnd.target().ReadPixels();
    const int w = frontEnd.target().width(), h = frontEnd.target().height();
    // Model rectangles are in screen units, the pixels in the target's own size. With a screen
    // 1080 wide and a target 540 wide, sx is 0.5 and a left edge of 200 becomes column 100. An
    // unset screen size gives a factor of 1 instead of a division by zero.
    const float sx =
        Vell::Screen::width() > 0 ? static_cast<float>(w) / static_cast<float>(Vell::Screen::width()) : 1.0f;
    const float sy = Vell::Screen::height() > 0
                         ? static_cast<float>(h) / static_cast<float>(Vell::Screen::height())
                         : 1.0f;
    // A failure only clears this flag and the loops go on, so one call reports every failing
    // model.
    bool ok = true;
    for (const auto& [type, list] : Oru::Core::UI::UIManager::_openedViewsByType())
        for (const Oru::Core::UI::ViewPtr& view : list) {
            if (!view || !view->Controller.IsAlive() || !view->Controller->gameObject()->activeInHierarchy())
                continue;
            for (const auto& look :
                 view->Controller->GetComponentsInChildren<App::Runtime::Heroes::HeroAnimationCtrl>(true)) {
                // A look that is still loading, or has no data yet, is not counted as a failure.
                if (look->_data && !look->IsLoading() && !look->_animationModel.IsAlive()) {
                    std::fprintf(stderr, "screentour: %s: the hero look %s has no model (\"%s\")\n",
                                 page.c_str(), look->gameObject()->name().c_str(),
                                 look->_data->RoleModelName.c_str());
                    ok = false;
                }
            }
            for (const ModelDisplays::Drawn& d : ModelDisplays::In(*view)) {
                std::set<std::uint32_t> colours;
                // Clamped to the target so the pixel index stays in bounds. A rectangle wholly
                // outside gives an empty range, hence zero colours and a failure.
                const int x0 = std::max(0, static_cast<int>(d.left * sx)),
                          x1 = std::min(w, static_cast<int>((d.left + d.width) * sx));
                const int y0 = std::max(0, static_cast<int>(d.top * sy)),
                          y1 = std::min(h, static_cast<int>((d.top + d.height) * sy));
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) {
                        // Rows are w pixels of four bytes: in a target 540 wide, x 2 and y 1 give
                        // pixel 542 and byte 2168. The fourth byte is left out of the colour.
                        const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
                        colours.insert(static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]));
                    }
                std::printf("screentour: %s: model %s at %d,%d %dx%d, %zu colours\n", page.c_str(),
                            d.path.c_str(), d.left, d.top, d.width, d.height, colours.size());
                // One colour is a flat area and two are still too few for a figure; three or more
                // pass.
                if (colours.size() < 3) {
                    std::fprintf(stderr, "screentour: %s: the model %s draws no figure\n", page.c_str(),
                                 d.path.c_str());
                    ok = false;
                }
            }
        }
    return ok;
}

}  // namespace ScreenTour
