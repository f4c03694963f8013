#include "tools/screentour/SignLuckyViewParams.h"

#include "App/Runtime/Activities/Views/SignLuckyTaskView.h"

namespace ScreenTour {

// The screens open as the play server keeps the lucky sign: the prepared player's first week.
std::shared_ptr<Oru::Core::UI::UIViewParam> SignLuckyParamFor(const std::string& viewName) {
    if (viewName == "SignLuckyView" || viewName == "SignLuckyDayWelfareView")
        return std::make_shared<Oru::Core::UI::UIViewParam>();
    if (viewName == "SignLuckyTaskView") {
        auto p = std::make_shared<App::Runtime::Activities::SignLuckyTaskViewParam>();
        p->ViewType = App::Runtime::Activities::SignLuckyTaskViewType::Activity;
        return p;
    }
    return nullptr;
}

}  // namespace ScreenTour
