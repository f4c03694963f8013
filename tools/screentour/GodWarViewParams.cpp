/*
 * Builds the parameters of two enhancement popups from fixed values, without reading or changing
 * any model; each call makes a new object, and another name gives null.
 */
#include "tools/screentour/GodWarViewParams.h"

#include <memory>
#include <string>

#include "App/Runtime/Dungeons/Views/GodWarEnhanceViews.h"

namespace ScreenTour {

std::shared_ptr<Oru::Core::UI::UIViewParam> GodWarParamFor(const std::string& viewName) {
    namespace Dungeons = App::Runtime::Dungeons;
    if (viewName == "EnhanceTipsView") {
        auto p = std::make_shared<Dungeons::EnhanceTipsViewParam>();
        p->EnhanceData = {4, 2, 0};  // a percentage bonus, as held by the prepared player
        return p;
    }
    if (viewName == "ReplaceEnhanceView") {
        auto p = std::make_shared<Dungeons::ReplaceEnhanceViewParam>();
        // This popup gets just the selection, not the enhancement data itself.
        p->CurrSelectEnhance = 1;
        return p;
    }
    return nullptr;
}

}  // namespace ScreenTour
