#pragma once
#include <string>

#include "Vell/Async/Task.h"

namespace App::Runtime::Common {

// Failed loads of a screen's atlas in a row before the wait gives up: a read error or a bundle still
// arriving is over by the second try, so a third failure means the atlas is missing or broken.
inline constexpr int kAtlasLoadAttempts = 3;

// Waits, asking the resource manager again once per frame, until the sprite atlas has loaded. The
// resource manager lets a failed load go, so the next poll starts a fresh one and a passing fault costs a
// frame or two; only an atlas that keeps failing ends the wait without it (one error, naming the screen),
// rather than never. A load still running is waited for however long it takes. True once loaded.
Vell::Task<bool> WaitForSpriteAtlas(std::string atlas, std::string screen);

}  // namespace App::Runtime::Common
