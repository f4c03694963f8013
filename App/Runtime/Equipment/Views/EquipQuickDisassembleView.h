/*
 * Declares the bulk decomposition screen: its list entry, the grid cell, the grid adapter and the
 * view with its controller. The view owns a list of shared entries and passes it to the adapter,
 * which binds each entry to a cell; cell and view therefore see the same tick.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "App/Runtime/Equipment/EquipModel.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Dropdown.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Equipment {

// One piece offered for bulk decomposition and whether it is ticked.
class QuickDisassembleItemData {
public:
    EquipItemPtr EquipItemData;
    // False until the view fills the entry; RefreshContent then ticks each piece that is not
    // locked.
    bool IsSelect = false;
};
using QuickDisassembleItemPtr = std::shared_ptr<QuickDisassembleItemData>;

class EquipQuickDisassembleItemViewsHolder
    : public Oru::Core::UI::UICellOf<EquipQuickDisassembleItemViewsHolder> {
public:
    ORU_WIDGET(Vell::Button, _itemBtn, "Views");
    ORU_WIDGET(Vell::Image, _itemQuatilyBg, "Views/IconQuatilyBG");
    ORU_WIDGET(Vell::Image, _itemIcon, "Views/Icon");
    ORU_WIDGET(Vell::UI::Text, _step, "Views/Step/Step");
    ORU_WIDGET(Vell::Image, _suitType, "Views/SuitIcon");
    ORU_WIDGET(Vell::GameObject, _selectGme, "Views/Select");
    ORU_WIDGET(Vell::GameObject, _maskGme, "Views/Mask");
    ORU_WIDGET(Vell::GameObject, _lockGme, "Views/Lock");
    // The entry this cell shows at present. Cells are recycled, so it changes with each bind, and
    // OnClick acts on whatever it holds at that moment.
    QuickDisassembleItemPtr _quickDisassembleItemData;

    void UpdateIetmInfo(const QuickDisassembleItemPtr& data);

protected:
    void OnCollected() override;

private:
    void OnClick();
};

// Connects entries to cells; binding is left entirely to the holder, which uses the same method to
// redraw itself after a tap.
class EquipQuickDisassembleViewGridAdpter
    : public Vell::Cloneable<
          EquipQuickDisassembleViewGridAdpter,
          Vell::RecyclingListAdapter<QuickDisassembleItemPtr, EquipQuickDisassembleItemViewsHolder>> {
protected:
    void UpdateViewsHolder(EquipQuickDisassembleItemViewsHolder& holder,
                           const QuickDisassembleItemPtr& item) override {
        holder.UpdateIetmInfo(item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

class EquipQuickDisassembleViewController
    : public Oru::Core::UI::UIControllerOf<EquipQuickDisassembleViewController> {
public:
    ORU_WIDGET(Vell::Button, ConfirmBtn, "Panel/ConfirmBtn");
    ORU_WIDGET(Vell::Dropdown, StepDropdown, "Panel/StepDropdown");
    ORU_WIDGET(Vell::Dropdown, QualityDropdown, "Panel/QualityDropdown");
    ORU_WIDGET(EquipQuickDisassembleViewGridAdpter, QuickDisassembleViewGridAdpter,
               "Panel/QuickDisassembleViewGridAdpter");
};

// Every unworn piece up to a chosen step and quality, ticked unless locked,
// decomposed together.
class EquipQuickDisassembleView : public Oru::Core::UI::UIViewOf<EquipQuickDisassembleViewController> {
public:
    // Highest quality still listed; OnShow puts it back to this value.
    cfg::TypeQuality _quality = cfg::TypeQuality::N;
    // Step that the first dropdown option stands for. It is set in OnCreate and added to the
    // option index to get _step.
    std::int32_t _lowerStep = 0;
    std::int32_t _step = 0;
    // Rebuilt by RefreshContent and read by ConfirmBtnOnclick, so what is sent matches the list as
    // it was last built.
    std::vector<QuickDisassembleItemPtr> showQuickDisassembleItemDatas;

    void RefreshContent();
    void ConfirmBtnOnclick();

protected:
    void OnCreate() override;
    void OnShow() override;
};

}  // namespace App::Runtime::Equipment
