#pragma once
#include <memory>
#include <string>

#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/Core/GameObject.h"

namespace ScreenTour {

// The merchant, black-market, energy, treasure-token and promotion screens; none for another screen.
std::shared_ptr<Oru::Core::UI::UIViewParam> ShopStallParamFor(const std::string& viewName);

// Fills the wish-item pet grid with the shipped pet as not owned, on its way and at the top level.
void FillReplacePetGrid(const Vell::Ref<Vell::GameObject>& block);

}  // namespace ScreenTour
