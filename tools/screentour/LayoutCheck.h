#pragma once
#include <string>
#include <vector>

#include "Vell/Core/GameObject.h"

namespace ScreenTour {

// Texts a shown screen spoils, one line each: a picture drawn after a text
// over its lines (the text is cut), or the frame of a picture drawn before it
// under its lines (the text lies over the picture's edge). A text's lines are
// placed in its own rectangle, as its prefab puts it, by its alignment.
std::vector<std::string> CheckTextLayout(const Vell::Ref<Vell::GameObject>& root);

}  // namespace ScreenTour
