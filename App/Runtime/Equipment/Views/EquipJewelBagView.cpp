/*
 * Lists the unworn jewels that match a piece's main attribute and lets the player put one into a
 * chosen slot. OnShow resolves the piece from the uid in the params and stores its attribute type;
 * RefreshView then filters, groups and sorts the model's jewels into rows for the list adapter.
 * Each cell keeps a copy of its row, and its button sends that row's jewel, slot index and piece
 * to the equip system before closing the view. A synthesis event runs RefreshView again on the
 * same piece.
 */
#include "App/Runtime/Equipment/Views/EquipJewelBagView.h"

#include <algorithm>
#include <unordered_map>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/ViewEvents.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Equipment/EquipEvents.h"
#include "App/Runtime/Equipment/EquipSystem.h"
#include "App/Runtime/Equipment/Views/EquipViewTexts.h"
#include "Oru/Core/UI/UIManager.h"

namespace App::Runtime::Equipment {
namespace {

using namespace Common::ViewKit;
using namespace EquipViewTexts;

constexpr auto System = &SystemOf<EquipSystem>;
constexpr auto Model = &ModelOf<EquipModel>;

}  // namespace

ORU_REGISTER_LIST(EquipJewelBagViewListAdapter);
ORU_REGISTER_VIEW(EquipJewelBagView);

void EquipJewelBagViewListAdapter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

void EquipJewelBagViewListItemViewsHolder::OnCollected() {
    // The click handler holds just this cell, and Wear reads _jewelData at click time, so one
    // binding serves whatever row the cell currently shows.
    _equipSystem = System();
    // The list owns this holder and its node.
    StaticHelper::BtnAddlistener(wearBtn, [this] { Wear(); });
}

void EquipJewelBagViewListItemViewsHolder::UpdateItemInfo(const EquipJewelBagItem& row) {
    _jewelData = row;
    if (row.Cfg == nullptr) return;
    SetJewelSprites(*row.Cfg, qualityBg, icon);
    SetText(jewelName, JewelName(*row.Cfg));
    SetColor(jewelName, JewelNameColor(*row.Cfg));
    SetText(jewelAttr, JewelAttrText(*row.Cfg));
    SetText(jewelCount, StaticHelper::LongFormat(row.Count));
}

void EquipJewelBagViewListItemViewsHolder::Wear() const {
    if (_equipSystem)
        _equipSystem->WearEquipJewel(_jewelData.Index, _jewelData.JewelUID, _jewelData.EquipUid);
    // Closed at once; the jewel tab redraws on the reply's event.
    Oru::Core::UI::UIManager::Instance()->CloseView(typeid(EquipJewelBagView));
}

void EquipJewelBagView::OnCreate() {
    UIView::OnCreate();
    _equipModel = Model();
    _equipSystem = System();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(c->SynthesisBtn,
                                 BindWeak(this, [](EquipJewelBagView& v) { v.SynthesisBtnOnclick(); }));
    RegisterUntilDestroyed<SynthesisJewelEvent>(
        c->gameObject(),
        BindWeak(this, [](EquipJewelBagView& v, const SynthesisJewelEvent&) { v.RefreshView(); }));
}

void EquipJewelBagView::OnShow() {
    UIView::OnShow();
    _params = std::dynamic_pointer_cast<EquipJewelBagViewParams>(Param);
    // A piece is found only when _params is set, so RefreshView may read _params wherever
    // _equipItemData is non-null.
    _equipItemData = _params && _equipModel ? _equipModel->GetEquipItemData(_params->EquipUid) : nullptr;
    const auto* cfg = _equipItemData ? _equipItemData->GetCfg() : nullptr;
    _attrType = cfg ? cfg->MainAttrType : cfg::Role::AttrType::NU;
    RefreshView();
}

void EquipJewelBagView::RefreshView() {
    const auto& c = controller();
    if (!c.IsAlive() || !c->ListAdapter.IsAlive()) return;
    std::vector<EquipJewelBagItem> rows;
    if (_equipModel && _equipItemData) {
        std::unordered_map<std::int32_t, std::size_t> byCid;
        for (const auto& jewel : _equipModel->GetJewelDatas()) {
            const auto* row = jewel && !jewel->IsWear ? jewel->GetCfg() : nullptr;
            if (row == nullptr || row->AttrType != _attrType) continue;
            // Groups by config id. Uids 1, 2, 3 with Cids 7, 9, 7 give two rows: uid 1 with Count
            // 2 and uid 2 with Count 1. The map stores positions, not pointers, because push_back
            // may move the rows.
            const auto [it, added] = byCid.try_emplace(jewel->Cid, rows.size());
            if (added) rows.push_back({jewel->Uid, row, 0, _params->Index, _params->EquipUid});
            // Counts first and repeated jewels alike, which is why a new row starts at 0.
            ++rows[it->second].Count;
        }
    }
    // Highest level first; equal levels keep the model's order. Cfg is non-null here because the
    // loop skips jewels without a row.
    std::stable_sort(rows.begin(), rows.end(), [](const EquipJewelBagItem& a, const EquipJewelBagItem& b) {
        return a.Cfg->Level > b.Cfg->Level;
    });
    // Also runs with no rows, so a missing piece clears what the list showed before.
    c->ListAdapter->SetItems(std::move(rows));
}

void EquipJewelBagView::SynthesisBtnOnclick() {
    const auto* cfg = _equipItemData ? _equipItemData->GetCfg() : nullptr;
    if (_equipSystem && cfg) _equipSystem->SynthesisJewel(cfg->MainAttrType);
}

}  // namespace App::Runtime::Equipment
