/*
 * Declares the jewel bag: its opening params, the row data, the recycled cell with its adapter,
 * and the view that builds the rows. The view fills the adapter with rows, and the adapter passes
 * each one to a cell through UpdateItemInfo.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Equipment/EquipModel.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Equipment {

class EquipSystem;

class EquipJewelBagViewParams : public Oru::Core::UI::UIViewParam {
public:
    // The piece travels as a uid and is looked up in the model on each show.
    std::int64_t EquipUid = 0;
    // Zero-based slot that the chosen jewel goes into.
    std::int32_t Index = 0;
};

// One kind of free jewel: the first of them in the model's list is the one socketed.
struct EquipJewelBagItem {
    std::int64_t JewelUID = 0;
    // Non-null in rows built by RefreshView, whose sort dereferences it.
    const cfg::Equip::EquipJewelCfg* Cfg = nullptr;
    std::int32_t Count = 0;
    // Index and EquipUid are the same in each row of a list; they are copied in so a cell can send
    // its request without reaching the view.
    std::int32_t Index = 0;
    std::int64_t EquipUid = 0;
};

class EquipJewelBagViewListItemViewsHolder
    : public Oru::Core::UI::UICellOf<EquipJewelBagViewListItemViewsHolder> {
public:
    ORU_WIDGET(Vell::Image, qualityBg, "Views/item/BG");
    ORU_WIDGET(Vell::Image, icon, "Views/item/Icon");
    ORU_WIDGET(Vell::UI::Text, jewelCount, "Views/count");
    ORU_WIDGET(Vell::UI::Text, jewelName, "Views/Name");
    ORU_WIDGET(Vell::UI::Text, jewelAttr, "Views/Attr");
    ORU_WIDGET(Vell::Button, wearBtn, "Views/WearBtn");

    void UpdateItemInfo(const EquipJewelBagItem& row);

protected:
    void OnCollected() override;

private:
    void Wear() const;

    EquipSystem* _equipSystem = nullptr;
    // A copy of the bound row, so a click does not depend on the adapter's storage.
    EquipJewelBagItem _jewelData;
};

class EquipJewelBagViewListAdapter
    : public Vell::Cloneable<
          EquipJewelBagViewListAdapter,
          Vell::RecyclingListAdapter<EquipJewelBagItem, EquipJewelBagViewListItemViewsHolder>> {
protected:
    void UpdateViewsHolder(EquipJewelBagViewListItemViewsHolder& holder,
                           const EquipJewelBagItem& item) override {
        holder.UpdateItemInfo(item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

class EquipJewelBagViewController : public Oru::Core::UI::UIControllerOf<EquipJewelBagViewController> {
public:
    ORU_WIDGET(EquipJewelBagViewListAdapter, ListAdapter, "Panel/List");
    ORU_WIDGET(Vell::Button, SynthesisBtn, "Panel/SynthesisBtn");
};

// The free jewels that fit a piece, one row per kind.
class EquipJewelBagView
    : public Oru::Core::UI::UIViewOf<EquipJewelBagViewController, EquipJewelBagViewParams> {
public:
    void RefreshView();
    void SynthesisBtnOnclick();

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    std::shared_ptr<EquipJewelBagViewParams> _params;
    EquipModel* _equipModel = nullptr;
    EquipSystem* _equipSystem = nullptr;
    // Null when the params or the model lack the piece; the list is then empty and synthesis does
    // nothing.
    EquipItemPtr _equipItemData;
    // Set from the piece's config in OnShow and compared with each jewel's type in RefreshView.
    cfg::Role::AttrType _attrType = cfg::Role::AttrType::NU;
};

}  // namespace App::Runtime::Equipment
