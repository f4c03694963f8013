#pragma once
#include <cstdint>
#include <string>

#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/InputField.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Profile {

class RenameViewController : public Oru::Core::UI::UIControllerOf<RenameViewController> {
public:
    ORU_WIDGET(Vell::UI::Text, RenameNum, "Panel/RenameNum");
    ORU_WIDGET(Vell::InputField, InputField, "Panel/InputField");
    ORU_WIDGET(Vell::Button, RenameBtn, "Panel/RenameBtn");
    ORU_WIDGET(Vell::GameObject, Free, "Panel/RenameBtn/Free");
    ORU_WIDGET(Vell::GameObject, CostTrans, "Panel/RenameBtn/CostTrans");
    ORU_WIDGET(Vell::Image, CostIcon, "Panel/RenameBtn/CostTrans/CostIcon");
    ORU_WIDGET(Vell::UI::Text, CostNum, "Panel/RenameBtn/CostTrans/CostNum");
};

// Takes a new display name: trims it while typing, checks it and asks the
// profile system for the rename; closes once the rename succeeded.
class RenameView : public Oru::Core::UI::UIViewOf<RenameViewController> {
public:
    void OnInputNameClick(const std::string& name);
    void OnConfirmClick();

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void RefreshUI();

    std::int32_t _nameLengthLimit = 0;
};

}  // namespace App::Runtime::Profile
