/*
 * Declares the equipment cell and the list adapters of two battle grids. One adapter template
 * passes each item to its holder's UpdateItem, and the two grids differ only in their holder and
 * adapter types.
 */
#pragma once
#include <vector>

#include "App/Runtime/Equipment/EquipModel.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::BattleScreens {

// One equipment cell: icon, quality square, star level, enhancement level and
// lock mark; a press opens the piece's tip.
class BattleEquipItemHolder : public Oru::Core::UI::UICellOf<BattleEquipItemHolder> {
public:
    // The button sits on the parent node of the other widgets.
    ORU_WIDGET(Vell::Button, _itemBtn, "Views");
    ORU_WIDGET(Vell::Image, _itemQuatilyBg, "Views/IconQuatilyBG");
    ORU_WIDGET(Vell::Image, _itemIcon, "Views/Icon");
    ORU_WIDGET(Vell::UI::Text, _iteLevel, "Views/LevelTxt");
    ORU_WIDGET(Vell::UI::Text, _iteStar, "Views/StarTxt");
    ORU_WIDGET(Vell::Image, _starImg, "Views/StarImg");
    ORU_WIDGET(Vell::GameObject, _lockGme, "Views/Lock");
    // The piece bound last, null until the first UpdateItem or after a null item.
    Equipment::EquipItemPtr _equipItemData;

    void OnCollected() override;
    void UpdateItem(const Equipment::EquipItemPtr& item);

private:
    void OnItemClicked() const;
};

// The cheats grid's cell holds the same widgets.
class BattleCheatsItemHolder final : public BattleEquipItemHolder {};

template <class THolder>
class EquipItemGridAdapter : public Vell::RecyclingListAdapter<Equipment::EquipItemPtr, THolder> {
protected:
    // Cells are reused for other items while scrolling, so UpdateItem has to set or clear whatever
    // the previous piece left behind.
    void UpdateViewsHolder(THolder& holder, const Equipment::EquipItemPtr& item) override {
        holder.UpdateItem(item);
    }
    // Defined in the source file, which instantiates it for both holders.
    void Remap(const Vell::RefRemap& remap) override;
};

// A concrete class over the template gives the list registration a plain name, and Cloneable is
// told the final type.
class BattleEquipGridAdapter final
    : public Vell::Cloneable<BattleEquipGridAdapter, EquipItemGridAdapter<BattleEquipItemHolder>> {};

class BattleCheatsGridAdapter final
    : public Vell::Cloneable<BattleCheatsGridAdapter, EquipItemGridAdapter<BattleCheatsItemHolder>> {};

}  // namespace App::Runtime::BattleScreens
