/*
 * Fills a grid with the unworn pieces that pass a step and a quality limit, and sends the ticked
 * ones off to be decomposed. The two dropdowns set the limits and rebuild the list; a tap on a
 * cell flips the tick in an entry shared with the view, and the confirm button reads the ticks
 * back from those same entries. OnCreate has to run before OnShow, because it works out the lowest
 * step that OnShow resets to.
 */
#include "App/Runtime/Equipment/Views/EquipQuickDisassembleView.h"

#include <string>

#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Equipment/Views/EquipViewHelpers.h"
#include "Vell/Lang/StringFormat.h"
#include "Vell/UI/ComponentRegistry.h"

namespace App::Runtime::Equipment {
namespace {

using namespace Common::ViewKit;
using namespace ViewSupport;

}  // namespace

ORU_REGISTER_VIEW(EquipQuickDisassembleView);
ORU_REGISTER_LIST(EquipQuickDisassembleViewGridAdpter);

void EquipQuickDisassembleViewGridAdpter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

void EquipQuickDisassembleItemViewsHolder::OnCollected() {
    // The grid owns both the cell and this holder.
    StaticHelper::BtnAddlistener(_itemBtn, [this] { OnClick(); });
}

void EquipQuickDisassembleItemViewsHolder::OnClick() {
    if (!_quickDisassembleItemData || !_quickDisassembleItemData->EquipItemData) return;
    if (_quickDisassembleItemData->EquipItemData->IsLock) return Toast("装备已锁定无法选中！");
    // The entry is shared with the view's list, so this flip is what ConfirmBtnOnclick later
    // reads. The call below then redraws this one cell without rebuilding the grid.
    _quickDisassembleItemData->IsSelect = !_quickDisassembleItemData->IsSelect;
    UpdateIetmInfo(_quickDisassembleItemData);
}

void EquipQuickDisassembleItemViewsHolder::UpdateIetmInfo(const QuickDisassembleItemPtr& data) {
    // Stored before the check, so a cell given no data also forgets its previous entry and OnClick
    // ignores taps on it.
    _quickDisassembleItemData = data;
    if (!data || !data->EquipItemData) return;
    const EquipItemData& piece = *data->EquipItemData;
    SetShown(_selectGme, data->IsSelect);
    SetShown(_maskGme, piece.IsLock);
    SetShown(_lockGme, piece.IsLock);
    SetItemLook(piece, _itemIcon, _itemQuatilyBg);
    SetText(_step, StepText(piece));
    SetSuit(piece, _suitType);
}

void EquipQuickDisassembleView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(c->ConfirmBtn,
                                 BindWeak(this, [](EquipQuickDisassembleView& v) { v.ConfirmBtnOnclick(); }));
    if (c->QualityDropdown.IsAlive()) {
        // Clears the options that came with the layout, so that the indexes start at the first
        // entry added below.
        c->QualityDropdown->ClearOptions();
        c->QualityDropdown->AddOptions(
            {"绿色及以下", "蓝色及以下", "紫色及以下", "橙色及以下", "红色及以下"});
        c->QualityDropdown->onValueChanged.AddListener(
            BindWeak(this, [](EquipQuickDisassembleView& v, int k) {
                // The option index is cast straight to the enum, so the order of the option texts
                // has to follow the enum's values.
                v._quality = static_cast<cfg::TypeQuality>(k);
                v.RefreshContent();
            }));
    }
    const EquipSystem* s = System();
    const std::int32_t e = s ? s->EquipStep() : 0;
    // Offers the current step and the one below it. Step 5 gives the options 4 and 5; step 1 gives
    // just 1, and without a system the single option is 0.
    _lowerStep = e > 1 ? e - 1 : e;
    if (c->StepDropdown.IsAlive()) {
        std::vector<std::string> steps;
        for (std::int32_t step = _lowerStep; step <= e; ++step)
            steps.push_back(Vell::Lang::StringFormat::Format("{0}阶及以下", step));
        c->StepDropdown->ClearOptions();
        c->StepDropdown->AddOptions(steps);
        c->StepDropdown->onValueChanged.AddListener(BindWeak(this, [](EquipQuickDisassembleView& v, int k) {
            // Option 0 stands for _lowerStep: with _lowerStep 4, picking index 1 sets the limit to
            // 5.
            v._step = v._lowerStep + k;
            v.RefreshContent();
        }));
    }
}

void EquipQuickDisassembleView::OnShow() {
    UIView::OnShow();
    const auto& c = controller();
    if (c.IsAlive()) {
        // Set without notifying, so the listeners do not rebuild the list halfway through the
        // reset; the single rebuild comes at the end.
        if (c->StepDropdown.IsAlive()) c->StepDropdown->SetValueWithoutNotify(0);
        if (c->QualityDropdown.IsAlive()) c->QualityDropdown->SetValueWithoutNotify(0);
    }
    _quality = cfg::TypeQuality::N;
    _step = _lowerStep;
    RefreshContent();
}

void EquipQuickDisassembleView::RefreshContent() {
    showQuickDisassembleItemDatas.clear();
    const EquipSystem* s = System();
    if (!s) return;
    for (const EquipItemPtr& piece : s->GetAllEquipItemDataBySort()) {
        const cfg::Equip::EquipItemCfg* cfg = piece ? piece->GetCfg() : nullptr;
        // Both limits are inclusive: with _step 4 a step 4 piece stays and a step 5 piece is
        // dropped.
        if (!cfg || piece->IsWear || cfg->Step > _step ||
            static_cast<int>(cfg->Quality) > static_cast<int>(_quality))
            continue;
        auto entry = std::make_shared<QuickDisassembleItemData>();
        // Entries are made anew on each rebuild, so ticks changed by hand go back to the default
        // when a limit changes.
        entry->EquipItemData = piece;
        entry->IsSelect = !piece->IsLock;
        showQuickDisassembleItemDatas.push_back(std::move(entry));
    }
    const auto& c = controller();
    if (c.IsAlive() && c->QuickDisassembleViewGridAdpter.IsAlive())
        c->QuickDisassembleViewGridAdpter->SetItems(showQuickDisassembleItemDatas);
}

void EquipQuickDisassembleView::ConfirmBtnOnclick() {
    // Just the ids are gathered, so the request does not depend on the entries after the view
    // closes.
    std::vector<std::int64_t> uids;
    for (const QuickDisassembleItemPtr& entry : showQuickDisassembleItemDatas)
        if (entry && entry->IsSelect && entry->EquipItemData) uids.push_back(entry->EquipItemData->Uid);
    if (uids.empty()) {
        Toast("未选择分解的装备！");
    } else if (EquipSystem* s = System()) {
        // Told once the server has taken them, not when the request leaves.
        s->EquipDecomposeEquips(uids, [] { Toast("分解成功！"); });
    }
    // Reached with an empty selection too. The success callback above captures nothing, so it does
    // not need the view to be open.
    Close();
}

}  // namespace App::Runtime::Equipment
