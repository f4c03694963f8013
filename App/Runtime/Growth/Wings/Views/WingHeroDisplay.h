#pragma once
#include <memory>

#include "App/Runtime/Growth/Wings/Views/WingViews.h"

namespace App::Runtime::Growth {

// The battle hero with its worn wing and the battle pet beside it, drawn by
// the heroes' model display and the common pet model widget on the wing screen.
std::unique_ptr<IWingHeroDisplay> MakeWingHeroDisplay(const Vell::Ref<Vell::Transform>& heroRoot,
                                                      const Vell::Ref<Vell::Transform>& petRoot);

// Lets every wing screen created from now on show the hero.
void InstallWingHeroDisplay();

}  // namespace App::Runtime::Growth
