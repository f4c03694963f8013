/*
 * Declares the equipment cell and the list adapters that fill such cells. The shared adapter
 * template hands each item to its holder's UpdateItem, and two final classes bind it to the
 * equipment grid and the cheats grid.
 */
#pragma once
#include <vector>

#include "App/Runtime/Equipment/EquipModel.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Battle::Screens {

// One equipment cell: icon, quality square, star level, enhancement level and
// lock mark; a press opens the piece's tip.
class BattleEquipItemHolder : public Vell::ViewsHolder {
public:
    Vell::Ref<Vell::Button> _itemBtn;
    Vell::Ref<Vell::Image> _itemQuatilyBg;
    Vell::Ref<Vell::Image> _itemIcon;
    Vell::Ref<Vell::UI::Text> _iteLevel;
    Vell::Ref<Vell::UI::Text> _iteStar;
    Vell::Ref<Vell::Image> _starImg;
    Vell::Ref<Vell::GameObject> _lockGme;
    Equipment::EquipItemPtr _equipItemData;

    void CollectViews() override;
    void UpdateItem(const Equipment::EquipItemPtr& item);

private:
    void OnItemClicked() const;
};

// The cheats grid's cell holds the same widgets.
class BattleCheatsItemHolder final : public BattleEquipItemHolder {};

// THolder must offer an UpdateItem that takes an EquipItemPtr, as BattleEquipItemHolder does.
template <class THolder>
class EquipItemGridAdapter : public Vell::RecyclingListAdapter<Equipment::EquipItemPtr, THolder> {
protected:
    // A recycled holder may have shown another item before, so UpdateItem has to set each widget
    // again, also for values that are absent.
    void UpdateViewsHolder(THolder& holder, const Equipment::EquipItemPtr& item) override {
        holder.UpdateItem(item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

// Cloneable takes the concrete class as its first argument, so each grid needs a class of its own.
class BattleEquipGridAdapter final
    : public Vell::Cloneable<BattleEquipGridAdapter, EquipItemGridAdapter<BattleEquipItemHolder>> {};

class BattleCheatsGridAdapter final
    : public Vell::Cloneable<BattleCheatsGridAdapter, EquipItemGridAdapter<BattleCheatsItemHolder>> {};

}  // namespace App::Runtime::Battle::Screens
