#pragma once
#include <span>
#include <vector>

#include "App/Runtime/Equipment/EquipModel.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Equipment {

class EquipDisassembleViewParam : public Oru::Core::UI::UIViewParam {
public:
    EquipItemPtr EquipItemData;
};

class EquipDisassembleViewController : public Oru::Core::UI::UIControllerOf<EquipDisassembleViewController> {
public:
    ORU_WIDGET(Vell::Image, EquipQualiyBg, "Panel/Equip/EquipQualiyBg");
    ORU_WIDGET(Vell::Image, EquipIcon, "Panel/Equip/EquipIcon");
    ORU_WIDGET(Vell::UI::Text, Step, "Panel/Equip/Step");
    ORU_WIDGET(Vell::Image, SuitTypeImg, "Panel/Equip/SuitTypeImg");
    ORU_WIDGET(Vell::Transform, ItemContentTran, "Panel/ItemContentTran");
    ORU_WIDGET(Vell::Button, CancelBtn, "Panel/CancelBtn");
    ORU_WIDGET(Vell::Button, DisassemableBtn, "Panel/DisassemableBtn");
    ORU_WIDGET(Vell::UI::Text, DisassebleDes, "Panel/DisassebleDes");
};

// Asks before one piece is decomposed, showing what it gives back.
class EquipDisassembleView
    : public Oru::Core::UI::UIViewOf<EquipDisassembleViewController, EquipDisassembleViewParam> {
public:
    // Entries of one item id are added up, in the order the ids first come;
    // an id enters only with a positive amount.
    static std::vector<cfg::item::Simple> MergeGains(std::span<const cfg::item::Simple> gains);

    void CancelBtnOnclick();
    void DisassemableBtnOnclick();

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    EquipItemPtr _equipItemData;
};

}  // namespace App::Runtime::Equipment
