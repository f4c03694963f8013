#pragma once
#include <string>
#include <utility>

#include "Oru/Core/UI/UIViewOf.h"
#include "Oru/Core/UI/UIViewRegistry.h"

namespace App::Runtime::Common {

// Registers a screen that the manager opens whatever arguments it is given: the
// screen itself says what it shows without its own (reading Param, not param()).
template <class TView>
bool RegisterViewOpenedWithoutParam(Oru::Core::UI::UIViewInfo info) {
    using C = typename TView::ControllerType;
    const std::string controllerName = info.Name + "Controller";
    Oru::Core::UI::RegisterComponent<C>(controllerName);
    // Registered without a parameter class, so that no open is refused for the lack of one.
    return Oru::Core::UI::UIViewRegistry::Register<TView, C>(std::move(info), controllerName);
}

}  // namespace App::Runtime::Common

#define APP_REGISTER_VIEW_OPENED_WITHOUT_PARAM(View)                                                      \
    namespace {                                                                                           \
    [[maybe_unused]] const bool appRegistered_##View =                                                    \
        ::App::Runtime::Common::RegisterViewOpenedWithoutParam<View>(::Oru::Core::UI::UIViewInfo(#View)); \
    }                                                                                                     \
    static_assert(true)
