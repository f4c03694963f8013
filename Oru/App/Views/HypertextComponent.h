#pragma once

namespace Oru::App::Views {

// Declares the colour-tag hypertext as a prefab component, once; every view
// whose asset holds one calls it with its own registration.
void RegisterHypertextComponent();

}  // namespace Oru::App::Views
