/*
 * Registers the collected features with the game in a fixed sequence: models, systems, utilities,
 * the main screen's entries, then red-dot handlers. Models and systems follow the caller's name
 * lists, and an unlisted one is logged and made last.
 */
#include "App/Runtime/Common/FeatureInstall.h"

#include <algorithm>

#include "Vell/Core/Log.h"

namespace App::Runtime::Common {

void FeatureInstall::InOrder(GameArchitecture& a, const std::vector<Entry>& entries,
                             const std::vector<std::string_view>& order, const char* kind) {
    std::vector<bool> done(entries.size(), false);
    // The name list drives the outer loop, so it sets the order; entries sharing a name are all
    // made, in their stored order. The done flags keep a name listed twice from making an entry
    // again.
    for (std::string_view name : order)
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (!done[i] && entries[i].name == name) {
                entries[i].make(a);
                done[i] = true;
            }
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!done[i]) {
            Vell::Log::Error(std::string("the ") + kind + " " + entries[i].name +
                             " has no place in the game's list; registered last");
            entries[i].make(a);
        }
}

void FeatureInstall::Register(GameArchitecture& a, const std::vector<std::string_view>& modelOrder,
                              const std::vector<std::string_view>& systemOrder) const {
    InOrder(a, models_, modelOrder, "model");
    InOrder(a, systems_, systemOrder, "system");
    for (const Make& make : utilities_) make(a);
    a.RegisterUtility(std::make_shared<MainScreenEntries>(MainScreenEntries{mainScreen_}));
    if (redDots_.empty()) return;
    // Found only if the systems step above has registered it.
    RedDotSystem* dots = a.GetSystem<RedDotSystem>();
    if (!dots) {
        Vell::Log::Error("red-dot handlers without the red-dot system");
        return;
    }
    for (const auto& [place, handlers] : redDots_) dots->AddHandlers(place, handlers);
}

}  // namespace App::Runtime::Common
