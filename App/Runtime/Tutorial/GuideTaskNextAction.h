#pragma once
#include <map>
#include <string>

#include "Vell/Async/Task.h"

namespace App::Runtime::Tutorial {

// Marks the catalogue of the guide tasks' next actions; the registry lists
// its operations by hand.
struct GuideTaskNextActionAttribute {};

// The scripted actions a guide-task step runs once the player has tapped its
// target and the next screen is up, by the names the steps table gives.
class GuideTaskNextAction : public GuideTaskNextActionAttribute {
public:
    using Action = Vell::Task<void> (*)();
    using Registry = std::map<std::string, Action, std::less<>>;

    static const Registry& All();

    // Waits for the lottery screen, then scrolls its box list to the pet box
    // at the left and bottom end. A layout without that list scrolls nothing.
    static Vell::Task<void> ScrollToPetBox();
    static constexpr const char* kPetBoxPath = "ShopView/ContentBg/Content/ChouKaView/BoxGroup";
};

}  // namespace App::Runtime::Tutorial
