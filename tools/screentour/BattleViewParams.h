#pragma once
#include <memory>
#include <string>

#include "Oru/Core/UI/UIViewParam.h"

namespace ScreenTour {

// The battle screens: the pause and attribute screens over the running
// chapter battle and its hero, the others over a run standing still (a pick
// with its offers, the result of a won chapter); null for a screen that is
// not one of them.
std::shared_ptr<Oru::Core::UI::UIViewParam> BattleParamFor(const std::string& viewName);

// The screens the tour opens over a running chapter battle.
bool IsBattleScreen(const std::string& viewName);

}  // namespace ScreenTour
