#pragma once
#include <string>

#include "Vell/Anim/Animator.h"
#include "Vell/Core/Component.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Battle {

// A role's speech over its head: shown, its hide animation after 1.5 s, gone
// after 2.5 s; a new line within that time starts both delays again.
class UIFloatingText : public Vell::Cloneable<UIFloatingText, Vell::Behaviour> {
public:
    static constexpr float kHideAnimAfter = 1.5f;
    static constexpr float kOffAfter = 2.5f;

    Vell::Ref<Vell::UI::Text> _text;
    Vell::Ref<Vell::Animator> anim;

    void Awake() override { LookUp(); }
    void ShowContent(const std::string& content);

private:
    void LookUp();
    bool lookedUp_ = false;
    // The delayed calls' keys: one slot each on this component.
    char hideSlot_ = 0, offSlot_ = 0;
};

}  // namespace App::Runtime::Battle
