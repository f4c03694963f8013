#include "App/Runtime/Tutorial/Views/GuideTempTipsPositionFit.h"

#include "Oru/App/Views/GuideTipsPositionFit.h"
#include "Oru/Core/UI/UIViewOf.h"

namespace App::Runtime::Guide::Runtime {

ORU_REGISTER_COMPONENT(GuideTempTipsPositionFit, .Reference("target", &GuideTempTipsPositionFit::target));

void GuideTempTipsPositionFit::Place() {
    // The framework guide's tips placer does the same.
    Oru::App::Views::GuideTipsPositionFit::Place(transform().As<Vell::RectTransform>(), target);
}

}  // namespace App::Runtime::Guide::Runtime
