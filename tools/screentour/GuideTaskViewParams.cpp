#include "tools/screentour/GuideTaskViewParams.h"

#include "App/Runtime/Tutorial/GuideTaskViewParam.h"

namespace ScreenTour {

std::shared_ptr<Oru::Core::UI::UIViewParam> GuideTaskParamFor(const std::string& viewName) {
    if (viewName != "GuideTaskView") return nullptr;
    // The first task's second step: the finger on the main screen's idle box.
    auto p = std::make_shared<App::Runtime::Tutorial::GuideTaskViewParam>();
    p->TaskId = 101;
    p->StepIndex = 2;
    return p;
}

}  // namespace ScreenTour
