#pragma once
#include <cstdint>

#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Core/Component.h"

namespace App::Runtime::Common {

// A row of stars made from a lit and an unlit template.
class StarsItem : public Oru::Core::UI::UIControllerOf<StarsItem, Vell::Behaviour> {
public:
    Vell::Ref<Vell::GameObject> ActiveStar;
    Vell::Ref<Vell::GameObject> DisActiveStar;
    Vell::Ref<Vell::Transform> Contents;

    // Exactly maxNum stars under Contents, the first activeStarNum lit, whatever was there.
    void SetStars(std::int32_t maxNum, std::int32_t activeStarNum);
};

}  // namespace App::Runtime::Common
