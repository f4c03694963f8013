#include "tools/screentour/SevenDayViewParams.h"

#include <memory>
#include <string>

#include "App/Runtime/Activities/SevenDayLoginModel.h"
#include "App/Runtime/Common/GameArchitecture.h"

namespace ScreenTour {

std::shared_ptr<Oru::Core::UI::UIViewParam> SevenDayParamFor(const std::string& viewName) {
    auto& game = App::Runtime::GameArchitecture::Interface();
    if (viewName == "SevenDayLoginView") {
        // Two days taken, the third today's: both marks and the highlight show.
        if (auto* m = game.GetModel<App::Runtime::Activities::SevenDayLoginModel>()) {
            m->SetCurrReceiveDay(2);
            m->SetTodayIsReceived(false);
        }
        return std::make_shared<Oru::Core::UI::UIViewParam>();
    }
    // The celebration opens as the play server keeps it: the prepared player's first day.
    if (viewName == "SevenDayCelebrationView") return std::make_shared<Oru::Core::UI::UIViewParam>();
    return nullptr;
}

}  // namespace ScreenTour
