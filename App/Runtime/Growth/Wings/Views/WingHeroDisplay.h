#pragma once
#include <memory>

#include "App/Runtime/Growth/Wings/Views/WingViews.h"

namespace App::Runtime::Game {

// The battle hero with its worn wing and the battle pet beside it, drawn by
// the heroes' and the common pet model widgets on the wing screen.
std::unique_ptr<Growth::IWingHeroDisplay> MakeWingHeroDisplay(const Vell::Ref<Vell::Transform>& heroRoot,
                                                              const Vell::Ref<Vell::Transform>& petRoot);

// Lets every wing screen created from now on show the hero.
void InstallWingHeroDisplay();

}  // namespace App::Runtime::Game
