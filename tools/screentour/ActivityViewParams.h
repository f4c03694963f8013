#pragma once

namespace ScreenTour {

// Keeps the day's first-charge gift from popping up over the pages (and takes
// down one already up); the gift's own page opens it by itself.
void HoldDailyChargeGift();

}  // namespace ScreenTour
