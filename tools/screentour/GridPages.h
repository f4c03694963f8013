#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Vell/Core/GameObject.h"

namespace ScreenTour {

// A block of widgets that no registered screen places: the tour shows it on
// its own over the game scene, filled from the player's state.
struct GridPage {
    std::string address;  // the block's prefab, also the picture's name
    std::function<void(const Vell::Ref<Vell::GameObject>& block)> fill;
};

const std::vector<GridPage>& GridPages();

// Builds the page over every screen from the block's loaded prefab and fills it.
Vell::Ref<Vell::GameObject> ShowGridPage(const GridPage& page, const Vell::Ref<Vell::GameObject>& prefab);

}  // namespace ScreenTour
