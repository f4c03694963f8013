/*
 * Shows one equipment piece with the items its decomposition returns, and decomposes it once the
 * player confirms. The piece arrives in the view's param, is kept on show, and is what the confirm
 * button later acts on. The gain list comes from the equipment system and is merged by item id, so
 * that an item takes up a single row.
 */
#include "App/Runtime/Equipment/Views/EquipDisassembleView.h"

#include <algorithm>
#include <string>

#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Equipment/Views/EquipViewHelpers.h"
#include "Vell/Lang/CheckedMath.h"

namespace App::Runtime::Equipment {
namespace {

using namespace Common::ViewKit;
using namespace ViewSupport;

}  // namespace

ORU_REGISTER_VIEW(EquipDisassembleView);

std::vector<cfg::item::Simple> EquipDisassembleView::MergeGains(std::span<const cfg::item::Simple> gains) {
    std::vector<cfg::item::Simple> merged;
    for (const cfg::item::Simple& gain : gains) {
        const auto it = std::find_if(merged.begin(), merged.end(),
                                     [&gain](const cfg::item::Simple& m) { return m.Id == gain.Id; });
        // An id already in the list takes further amounts whatever their sign, and the sum stops
        // at the type's limit instead of wrapping. Gains {7,5}, {8,0}, {7,3} give the single entry
        // {7,8}: id 8 is dropped because it would start with nothing.
        if (it != merged.end())
            it->Num = Vell::Lang::CheckedMath::SaturatingAdd(it->Num, gain.Num);
        else if (gain.Num > 0) {
            cfg::item::Simple copy;
            copy.Id = gain.Id;
            copy.Num = gain.Num;
            merged.push_back(std::move(copy));
        }
    }
    return merged;
}

void EquipDisassembleView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    // Handlers are bound once here and read the piece when clicked, so showing the view with
    // another piece needs no rebinding.
    StaticHelper::BtnAddlistener(c->CancelBtn,
                                 BindWeak(this, [](EquipDisassembleView& v) { v.CancelBtnOnclick(); }));
    StaticHelper::BtnAddlistener(c->DisassemableBtn,
                                 BindWeak(this, [](EquipDisassembleView& v) { v.DisassemableBtnOnclick(); }));
    const cfg::Tables* t = Tables();
    SetText(c->DisassebleDes,
            t && t->Vertical() ? std::string(t->Vertical()->EquipDisassembleDes()) : std::string());
}

void EquipDisassembleView::OnShow() {
    UIView::OnShow();
    const auto& c = controller();
    // Stored before the checks below, since the confirm button reads this field and not the param.
    _equipItemData = param()->EquipItemData;
    const EquipSystem* s = System();
    if (!c.IsAlive() || !_equipItemData || !s) return;
    const EquipItemData& piece = *_equipItemData;
    SetItemLook(piece, c->EquipIcon, c->EquipQualiyBg);
    SetText(c->Step, StepText(piece));
    SetSuit(piece, c->SuitTypeImg);
    const std::vector<cfg::item::Simple> gains = MergeGains(s->GetEquipDecomposeGainItems(piece));
    // The row count must be set before the loop, which fetches one child for each merged gain by
    // index.
    StaticHelper::SetTranChild(c->ItemContentTran, static_cast<std::int32_t>(gains.size()));
    const auto bag = Common::ItemManager::Instance();
    for (std::size_t i = 0; i < gains.size(); ++i) {
        const Vell::Ref<Vell::Transform> row = c->ItemContentTran->GetChild(static_cast<int>(i));
        // An item without a config row gets no new sprites, but its amount is still written below.
        if (const cfg::Items::ItemCfg* item = bag ? bag->GetItemCfg(gains[i].Id) : nullptr) {
            Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, Part<Vell::Image>(row, "bg"));
            Common::ItemCfgEx::SetItemIconSprite(*item, Part<Vell::Image>(row, "Icon"));
        }
        SetText(Part<Vell::UI::Text>(row, "StarTxt"),
                "+" + StaticHelper::LongFormat(gains[i].Num, false, false));
    }
}

void EquipDisassembleView::CancelBtnOnclick() {
    Close();
}

void EquipDisassembleView::DisassemableBtnOnclick() {
    if (_equipItemData)
        if (EquipSystem* s = System()) {
            // The span covers this local variable, so the uid list holds only for the duration of
            // the call.
            const std::int64_t uid = _equipItemData->Uid;
            s->EquipDecomposeEquips(std::span(&uid, 1));
        }
    // The view closes whether or not a request was made.
    Close();
}

}  // namespace App::Runtime::Equipment
