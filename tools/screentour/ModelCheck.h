#pragma once
#include <string>

namespace Vell {
class SdlFrontEnd;
}

namespace ScreenTour {

// Whether every model the open screens show draws a figure in the last frame:
// more than two colours inside the box its shapes cover (a plain box over the
// screen shows two), and every hero look that was asked for has its body.
// Prints a line per model and per fault; false on a fault.
bool ModelsDrawn(Vell::SdlFrontEnd& frontEnd, const std::string& page);

}  // namespace ScreenTour
