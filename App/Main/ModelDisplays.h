#pragma once
#include <string>
#include <vector>

#include "Oru/Core/UI/UIView.h"
#include "Vell/Anim/SkeletonComponent.h"

// Where the game draws its models, for programs that check what a screen or
// a battle shows from its pictures: the figures of a screen's model displays
// (a hero, its weapon and wing, a pet, an artifact, the elite box) and the
// effect bodies of a battle, each with the box its shapes cover now, in pixels
// of the game's screen from its top left.
namespace ModelDisplays {

struct Drawn {
    // The path of the figure's node under the view's root; an effect's skeleton and node name.
    std::string path;
    Vell::Ref<Vell::SkeletonComponent> skeleton;
    int left = 0, top = 0, width = 0, height = 0;
};

// The figures drawn under the view now: its skeletons with bones (a screen's
// flat effects have none), active, with at least one shape.
std::vector<Drawn> In(const Oru::Core::UI::UIView& view);
// The bodies the battle's cameras draw now that no fighter moves: effects, missiles, drops.
std::vector<Drawn> Effects();
// The screen box the skeleton's current shapes cover; false when it draws none.
bool Bounds(const Vell::SkeletonComponent& skeleton, Drawn& out);

}  // namespace ModelDisplays
