/*
 * Runs the tab that re-rolls a piece's secondary lines: it shows the piece, its lines with their
 * locks, and the cost of the next wash. The piece arrives through OnShow's parameter or a
 * ChangeForgEquipEvent, and each route ends in RefreshView, which prices the wash and then has
 * RefreshAttr fill the rows. Buttons just send requests to the equipment system; the redraw comes
 * from the wash, lock and level events registered in OnCreate.
 */
#include "App/Runtime/Equipment/Views/EquipWashView.h"

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/ViewEvents.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Equipment/EquipEvents.h"
#include "App/Runtime/Equipment/EquipSystem.h"
#include "App/Runtime/Equipment/Views/EquipForgWidgets.h"
#include "App/Runtime/Equipment/Views/EquipViewTexts.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/EventSystems/UnregisterOnDestroyTrigger.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Vell/Lang/CheckedMath.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Equipment {
namespace {

using namespace Common::ViewKit;
using namespace EquipViewTexts;
using Forg::AttrName;
using Forg::ChildAs;
using Forg::SetText;

}  // namespace

ORU_REGISTER_VIEW(EquipWashView);

// ---- line row

EquipWashView::AttrItem::AttrItem(const Vell::Ref<Vell::Transform>& root,
                                  std::function<void(std::int32_t)> setLock)
    : _root(root) {
    _name = ChildAs<Vell::UI::Text>(root, "AttrName");
    _value = ChildAs<Vell::UI::Text>(root, "AttrValue");
    _lock = ChildAs<Vell::Button>(root, "Lock");
    _lockMark = ChildObject(root, "Lock/lock");
    _unlockMark = ChildObject(root, "Lock/unlock");
    _animation = ChildObject(root, "Effect");
    SetShown(_animation, false);
    // The button holds the shared index, not the row object, so it keeps working when the rows
    // move as their vector grows, and it reads the line shown at click time, not at creation.
    StaticHelper::BtnAddlistener(_lock, [index = _index, setLock = std::move(setLock)] {
        if (setLock) setLock(*index);
    });
}

void EquipWashView::AttrItem::RefreshView(const std::string& name, const std::string& value, bool isLock,
                                          std::int32_t index, bool animate) {
    *_index = index;
    SetText(_name, name);
    SetText(_value, value);
    const Vell::Color colour = isLock ? Oru::Core::Extensions::ColorExtension::HtmlStringToColor(
                                            std::string_view("#DC7B45"), Vell::Color::white())
                                      : Vell::Color::white();
    SetColor(_name, colour);
    SetColor(_value, colour);
    SetShown(_lockMark, isLock);
    SetShown(_unlockMark, !isLock);
    // A locked line keeps its value through a wash, so the effect plays on unlocked rows only; in
    // the other cases it is hidden, which also stops one left over from an earlier refresh.
    if (!isLock && animate)
        Forg::PlayOnce(_animation, "PGFX_113");
    else
        SetShown(_animation, false);
}

bool EquipWashView::AttrItem::Animating() const {
    // The effect object's own active flag is the state; no separate timer or bool is kept.
    return _animation.IsAlive() && _animation->activeSelf();
}

// ---- tab

std::int32_t EquipWashView::PriceMultiple(const EquipItemData& piece) {
    const auto n = static_cast<std::int32_t>(piece.SecondAttrs.size());
    const std::int32_t u = piece.GetSecondaryAttrUnLockCount();
    // n - u is the number of locked lines, so four lines with one locked give 4 - 3 + 1 = 2. Zero
    // unlocked lines are handled first, because the formula would give 4 - 0 + 1 = 5 for a wash
    // that has nothing to roll; a piece without lines gives 0 too.
    return u == 0 ? 0 : n - u + 1;
}

void EquipWashView::OnCreate() {
    UIView::OnCreate();
    auto& game = GameArchitecture::Interface();
    _equipModel = game.GetModel<EquipModel>();
    _equipSystem = game.GetSystem<EquipSystem>();
    const auto& c = controller();
    // The model and system are fetched before this return, so they are set even when there are no
    // widgets to bind.
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(
        c->EquipInfoItem.IsAlive() ? c->EquipInfoItem->TipBtn : Vell::Ref<Vell::Button>(),
        BindWeak(this, [](EquipWashView& v) { v.TipBtnOnclick(); }));
    StaticHelper::BtnAddlistener(c->WashBtn, BindWeak(this, [](EquipWashView& v) { v.WashBtnOnclick(); }));
    const auto owner = c->gameObject();
    Oru::Core::EventSystems::IUnregisterExtension::UnregisterWhenGameObjectDestroyed(
        Oru::Core::EventSystems::TypeEventSystem::Global().Register<ChangeForgEquipEvent>(
            BindWeak(this, [](EquipWashView& v, const ChangeForgEquipEvent& e) { v.ChangeEquipData(e); })),
        owner);
    // The wash event alone passes true, which lets the rows play their effect; lock and level
    // changes redraw quietly.
    RegisterUntilDestroyed<EquipWashEvent>(
        owner, BindWeak(this, [](EquipWashView& v, const EquipWashEvent&) { v.RefreshView(true); }));
    RegisterUntilDestroyed<EquipSecondaryLockEvent>(
        owner,
        BindWeak(this, [](EquipWashView& v, const EquipSecondaryLockEvent&) { v.RefreshView(false); }));
    RegisterUntilDestroyed<EquipLevelStarEvent>(
        owner, BindWeak(this, [](EquipWashView& v, const EquipLevelStarEvent&) { v.RefreshView(false); }));
}

void EquipWashView::OnShow() {
    UIView::OnShow();
    // A missing parameter or one of another type casts to null and shows the tab without a piece.
    const auto p = std::dynamic_pointer_cast<EquipWashViewParams>(Param);
    _equipItemData = p ? p->equipItemData : nullptr;
    RefreshView(false);
}

void EquipWashView::ChangeEquipData(const ChangeForgEquipEvent& e) {
    // The piece is looked up again by Uid, so the tab holds what the model returns for it and not
    // the pointer carried by the event. No piece in the event, or no model, empties the tab.
    _equipItemData =
        e.equipItemData && _equipModel ? _equipModel->GetEquipItemData(e.equipItemData->Uid) : nullptr;
    RefreshView(false);
}

void EquipWashView::RefreshView(bool isWashEvent) {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    if (c->EquipInfoItem.IsAlive() && _equipItemData) c->EquipInfoItem->RefreshView(*_equipItemData);
    const auto* cfg = _equipItemData ? _equipItemData->GetCfg() : nullptr;
    // The multiple scales both the amounts and the percentage below; without a piece it is 0.
    const std::int32_t m = _equipItemData ? PriceMultiple(*_equipItemData) : 0;
    const cfg::Tables* t = Tables();
    // The price row is chosen by the piece's step; when the piece, its config or the row is
    // missing, cells is 0 and the loop does not run. That is also why t needs no null check inside
    // the loop.
    const auto* costRow =
        cfg && t && t->EquipWashCost() ? t->EquipWashCost()->GetOrDefault(cfg->Step) : nullptr;
    const auto cells = costRow ? static_cast<std::int32_t>(costRow->CostItem.size()) : 0;
    StaticHelper::SetTranChild(c->CostContent, cells);
    for (std::int32_t j = 0; j < cells && c->CostContent.IsAlive() && j < c->CostContent->childCount(); ++j) {
        const cfg::item::Simple& entry = costRow->CostItem[static_cast<std::size_t>(j)];
        const auto cell = c->CostContent->GetChild(j);
        if (const auto* item = t->Item() ? t->Item()->GetOrDefault(entry.Id) : nullptr)
            Common::ItemCfgEx::SetItemIconSprite(*item, ChildAs<Vell::Image>(cell, "Icon"));
        // The multiple is widened to 64 bits before multiplying: with m = 2 an entry of 50 asks
        // for 100. The same amount is then displayed and checked, so text and colour cannot
        // disagree.
        const std::int64_t amount =
            Vell::Lang::CheckedMath::SaturatingMultiply(static_cast<std::int64_t>(m), entry.Num);
        const auto value = ChildAs<Vell::UI::Text>(cell, "Value");
        SetText(value, StaticHelper::LongFormat(amount));
        // Without the IsEnough hook the cost counts as not affordable and is shown in red.
        const bool enough =
            _equipSystem && _equipSystem->Hooks.IsEnough && _equipSystem->Hooks.IsEnough(entry.Id, amount);
        SetColor(value, enough ? Vell::Color(1, 1, 1, 1) : Vell::Color(1, 0, 0, 1));
    }
    // One locked line gives m = 2 and reads "200%"; a fully locked piece reads "0%".
    SetText(c->CostValue, Vell::Lang::StringFormat::Format("{0}%", m * 100));
    RefreshAttr(isWashEvent);
}

void EquipWashView::RefreshAttr(bool isWashEvent) {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    const auto lines = _equipItemData ? static_cast<std::int32_t>(_equipItemData->SecondAttrs.size()) : 0;
    StaticHelper::SetTranChild(c->Attrs, lines);
    for (std::int32_t i = 0; i < lines && c->Attrs.IsAlive() && i < c->Attrs->childCount(); ++i) {
        // Rows are wrapped once and then reused, so the lock listener is added a single time per
        // row. As i climbs by one from 0, adding one row here is enough to make index i valid.
        if (static_cast<std::int32_t>(attrItems.size()) < i + 1)
            attrItems.emplace_back(
                c->Attrs->GetChild(i),
                BindWeak(this, [](EquipWashView& v, std::int32_t index) { v.AttrLock(index); }));
        const EquipSecondaryAttrData* line = _equipItemData->GetSecondaryAttrByIndex(i);
        if (line == nullptr) {
            // A gap in the indexes: a blank row that locks nothing, not the last piece's line.
            attrItems[static_cast<std::size_t>(i)].RefreshView({}, {}, false, -1, false);
            continue;
        }
        // The row receives the line's own Index, which its lock button later hands to AttrLock.
        attrItems[static_cast<std::size_t>(i)].RefreshView(
            AttrName(line->type), SecondaryValueText(*_equipItemData, line->type, false), line->IsLock,
            line->Index, isWashEvent);
    }
}

void EquipWashView::AttrLock(std::int32_t index) {
    // Blank rows carry -1, so the index test drops clicks on them before a request is made.
    if (_equipSystem && _equipItemData && index >= 0)
        _equipSystem->SetEquipSecondaryAttrLock(_equipItemData->Uid, index, nullptr);
}

void EquipWashView::WashBtnOnclick() {
    // Nothing is redrawn here; the rows change when EquipWashEvent arrives.
    if (_equipSystem && _equipItemData) _equipSystem->EquipWash(_equipItemData->Uid, nullptr);
}

void EquipWashView::TipBtnOnclick() {
    const cfg::Tables* t = Tables();
    if (t && t->Vertical()) StaticHelper::ShowRuleView(std::string(t->Vertical()->EquipWashRule()));
}

}  // namespace App::Runtime::Equipment
