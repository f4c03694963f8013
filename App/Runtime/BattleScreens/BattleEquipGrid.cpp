/*
 * Puts equipment pieces into the recycled cells of the two battle grids and opens a piece's tip on
 * a press. The adapter's UpdateViewsHolder calls UpdateItem, which stores the piece, and
 * OnItemClicked later reads that stored piece.
 */
#include "App/Runtime/BattleScreens/BattleEquipGrid.h"

#include <string>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/BattleScreens/BattleScreenHelpers.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Vell/Core/Log.h"
#include "Vell/UI/ComponentRegistry.h"

namespace App::Runtime::BattleScreens {
namespace {

ORU_REGISTER_LIST(BattleEquipGridAdapter);
ORU_REGISTER_LIST(BattleCheatsGridAdapter);

}  // namespace

template <class THolder>
void EquipItemGridAdapter<THolder>::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

// Remap is defined in this file, so it has to be instantiated here for each holder. A grid with a
// new holder type needs its own line or it will not link.
template class EquipItemGridAdapter<BattleEquipItemHolder>;
template class EquipItemGridAdapter<BattleCheatsItemHolder>;

void BattleEquipItemHolder::OnCollected() {
    // The grid owns both the cell and this holder.
    StaticHelper::BtnAddlistener(_itemBtn, [this] { OnItemClicked(); });
}

// A null item is stored before the return, so the cell keeps its look but a press on it does
// nothing.
void BattleEquipItemHolder::UpdateItem(const Equipment::EquipItemPtr& item) {
    _equipItemData = item;
    if (!item) return;
    SetShown(_lockGme, item->IsLock);
    const cfg::Equip::EquipItemCfg* cfg = item->GetCfg();
    // Both a missing equipment row and a missing item row end in the else branch; the warning
    // tells which one it was.
    if (const cfg::Items::ItemCfg* itemCfg = cfg != nullptr ? cfg->ItemID_Ref : nullptr) {
        Common::ItemCfgEx::SetItemIconSprite(*itemCfg, _itemIcon);
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*itemCfg, _itemQuatilyBg);
    } else {
        Vell::Log::Warning("battle equipment " + std::to_string(item->Cid) + ": no " +
                           (cfg == nullptr ? "equipment" : "item") + " row");
        // A reused cell must not keep the last piece's look.
        if (_itemIcon.IsAlive()) _itemIcon->sprite({});
        if (_itemQuatilyBg.IsAlive()) _itemQuatilyBg->sprite({});
    }
    const std::int32_t star = item->StarLevel();
    SetShown(_starImg, star > 0);
    SetShown(_iteStar, star > 0);
    if (star > 0 && _iteStar.IsAlive()) _iteStar->text(std::to_string(star));
    if (_iteLevel.IsAlive()) _iteLevel->text("+" + std::to_string(item->Level));
}

// Reads the piece at the moment of the press, so a recycled cell opens the tip of what it shows
// now. Without a tips utility the press is ignored.
void BattleEquipItemHolder::OnItemClicked() const {
    if (!_equipItemData) return;
    if (auto* tips = UtilityOf<Common::IEquipTips>())
        tips->ShowEquipItemTipByUid(_equipItemData->Uid, true, false, false);
}

}  // namespace App::Runtime::BattleScreens
