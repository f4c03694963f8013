#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Oru/Core/UI/UIViewRegistry.h"

namespace Vell {
class SdlFrontEnd;
}

namespace ScreenTour {

// The names of the pictures of a chapter battle in progress, in the order
// the battle reaches them.
const std::vector<std::string>& BattleMomentNames();

// Enters chapter 1 from the main screen's challenge button, as a player does,
// and plays it by tapping whatever it asks for: the battle screens `screens`
// are opened over it once the fight has begun, and a picture is written of
// each moment in `moments` as the battle reaches it; the battle is left for
// the main screen at the end. `visit` opens, shoots and closes one screen.
// Appends the name of every page that failed to `failed`; the count of
// pictures written is returned.
int VisitBattle(Vell::SdlFrontEnd& frontEnd,
                const std::vector<const Oru::Core::UI::UIViewRegistry::Entry*>& screens,
                const std::vector<std::string>& moments, const std::filesystem::path& out,
                const std::function<bool(const Oru::Core::UI::UIViewRegistry::Entry&)>& visit,
                std::vector<std::string>& failed);

}  // namespace ScreenTour
