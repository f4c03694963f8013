/*
 * Drives the forge's strengthen and enhance tabs and the popup shown when enhancing lifts a piece
 * to a higher quality. Both tabs work alike: OnCreate fetches the model and system and subscribes
 * to events, OnShow takes the piece from the parameter, and RefreshView redraws everything from
 * that piece. A change event swaps the piece while the tab is open. Buttons send a request whose
 * reply plays an animation, while redrawing the numbers is left to the event listeners.
 */
#include "App/Runtime/Equipment/Views/EquipStrengthView.h"

#include <string>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/ViewEvents.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Equipment/EquipEvents.h"
#include "App/Runtime/Equipment/EquipSystem.h"
#include "App/Runtime/Equipment/EquipValues.h"
#include "App/Runtime/Equipment/Views/EquipForgWidgets.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/EventSystems/UnregisterOnDestroyTrigger.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Equipment {
namespace {

using namespace Common::ViewKit;
using Forg::ChildAs;
using Forg::SetText;
using Vell::Lang::StringFormat;

// Widths of the two bars when full; each tab scales its own constant by the progress.
constexpr float kStrengthBarWidth = 965.0f;
constexpr float kEnhanceBarWidth = 987.0f;

using ViewSupport::Model;

// The event's record lives only while it is sent; the model's is kept.
EquipItemPtr Current(const ChangeForgEquipEvent& e) {
    // The id from the event is looked up again in the model. With no piece in the event or no
    // model the result is null, and the tabs' RefreshView then returns without drawing.
    const EquipModel* model = Model();
    return e.equipItemData && model ? model->GetEquipItemData(e.equipItemData->Uid) : nullptr;
}

template <class V>
void ListenForPiece(V* view, const Vell::Ref<Vell::GameObject>& owner) {
    // Ties the registration to the owner's lifetime, which is why the tabs keep no handles and
    // have no OnDestroy of their own.
    Oru::Core::EventSystems::IUnregisterExtension::UnregisterWhenGameObjectDestroyed(
        Oru::Core::EventSystems::TypeEventSystem::Global().Register<ChangeForgEquipEvent>(
            BindWeak(view, [](V& v, const ChangeForgEquipEvent& e) { v.ChangeEquipData(e); })),
        owner);
}

// Subscribes a view to one event type and ignores the event's content: RefreshView reads the
// current state again in any case.
template <class E, class V>
void RedrawOn(V* view, const Vell::Ref<Vell::GameObject>& owner) {
    RegisterUntilDestroyed<E>(owner, BindWeak(view, [](V& v, const E&) { v.RefreshView(); }));
}

// Takes the rule text as a pointer to a getter, so that the null check on the config is written
// once for both tabs.
std::string RulesOf(const cfg::Text& (cfg::Vertical::*field)() const) {
    const cfg::Vertical* v = EquipVertical();
    return v ? std::string((v->*field)().view()) : std::string();
}

// Null when there is no item manager or it has no such item; callers test it before setting an
// icon.
const cfg::Items::ItemCfg* ItemOf(std::int32_t id) {
    const auto items = Common::ItemManager::Instance();
    return items ? items->GetItemCfg(id) : nullptr;
}

}  // namespace

ORU_REGISTER_VIEW(EquipStrengthView);
ORU_REGISTER_VIEW(EquipEnhanceView);
ORU_REGISTER_VIEW(EquipEnhanceSuccessView);

// ---- strengthen

void EquipStrengthView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    // Without a controller there are no buttons and no owner for the registrations, so nothing is
    // set up and the system pointer stays null. RefreshView and the button handlers check for
    // that.
    if (!c.IsAlive()) {
        Vell::Log::Error("EquipStrengthViewController is null");
        return;
    }
    _equipModel = Model();
    _equipSystem = GameArchitecture::Interface().GetSystem<EquipSystem>();
    StaticHelper::BtnAddlistener(c->StrengthBtn,
                                 BindWeak(this, [](EquipStrengthView& v) { v.StrengthBtnOnclick(); }));
    StaticHelper::BtnAddlistener(c->QuickStrengthBtn,
                                 BindWeak(this, [](EquipStrengthView& v) { v.QuickStrengthBtnOnclick(); }));
    Forg::BindCardTip(c->EquipInfoItem, BindWeak(this, [](EquipStrengthView& v) { v.TipBtnOnclick(); }));
    // Two events redraw this tab, level-up and star; the enhance tab below listens for a single
    // one.
    RedrawOn<EquipLevelUpEvent>(this, c->gameObject());
    RedrawOn<EquipLevelStarEvent>(this, c->gameObject());
    ListenForPiece(this, c->gameObject());
}

void EquipStrengthView::OnShow() {
    UIView::OnShow();
    const auto p = param();
    // A missing parameter clears the piece, so one from an earlier showing is not kept for the
    // buttons to act on.
    _equipItemData = p ? p->equipItemData : nullptr;
    RefreshView();
}

void EquipStrengthView::ChangeEquipData(const ChangeForgEquipEvent& e) {
    _equipItemData = Current(e);
    RefreshView();
}

void EquipStrengthView::RefreshView() {
    const auto& c = controller();
    const cfg::Equip::EquipItemCfg* cfg = _equipItemData ? _equipItemData->GetCfg() : nullptr;
    // The strength level is stored by part type, so two pieces of the same part show the same
    // level. Without a part record nothing is redrawn.
    const EquipPartData* part = cfg && _equipModel ? _equipModel->GetEquipPartData(cfg->PartType) : nullptr;
    if (!c.IsAlive() || !part || !_equipSystem) return;
    if (c->EquipInfoItem.IsAlive()) c->EquipInfoItem->RefreshView(*_equipItemData);
    const std::int32_t level = part->StrengthLevel;
    // The cap depends on the piece's quality and step, so swapping the piece can change the cap
    // while the level stays.
    const std::int32_t cap = EquipSystem::GetEquipLevelLimit(cfg->Quality, cfg->Step);
    const bool atCap = _equipSystem->EquipLevelIsLimit(_equipItemData->Uid);
    SetText(c->ProcessTxt, StringFormat::Format("{0}/{1}", level, cap));
    // A quality without a cap column has cap 0: it reads as full, not as a division by zero.
    const float ratio = cap > 0 ? static_cast<float>(level) / static_cast<float>(cap) : (atCap ? 1.0f : 0.0f);
    // Held to the full width because a part can carry a level above this piece's cap. Level 30 of
    // 100 gives 289.5; level 120 of 100 gives 965, while the text still reads 120/100.
    Forg::SetWidth(c->ProcessRect, ratio > 1.0f ? kStrengthBarWidth : kStrengthBarWidth * ratio);
    SetText(c->MainAttrName, _equipSystem->GetEquipAttrTypeName(cfg->MainAttrType));
    SetText(c->MainAttrStrengthValue,
            StaticHelper::LongFormat(_equipItemData->GetMainAttrStrengthValue(level)));
    // At the cap there is no next level to compute, so the text says Max; below it the value for
    // one level more is shown.
    SetText(c->TarMainAttrStrengthValue,
            atCap ? std::string("Max")
                  : StaticHelper::LongFormat(_equipItemData->GetMainAttrStrengthValue(level + 1)));
    const auto costs = _equipSystem->GetEquipLevelUpCostItems(*_equipItemData);
    // Asks for one cell per cost, so that the loop below finds a child for each index.
    StaticHelper::SetTranChild(c->CostRoot, static_cast<std::int32_t>(costs.size()));
    for (std::size_t i = 0; i < costs.size() && c->CostRoot.IsAlive(); ++i) {
        const auto cell = c->CostRoot->GetChild(static_cast<int>(i));
        if (const auto* item = ItemOf(costs[i].Id))
            Common::ItemCfgEx::SetItemIconSprite(*item, ChildAs<Vell::Image>(cell, "Icon"));
        // The colour is worked out from the item and the amount, so it has to be set again on each
        // refresh.
        SetText(ChildAs<Vell::UI::Text>(cell, "Value"), StaticHelper::LongFormat(costs[i].Num),
                Forg::CostColour(costs[i].Id, costs[i].Num));
    }
}

void EquipStrengthView::StrengthBtnOnclick() {
    // The same check guards both buttons: with no piece selected a press does nothing.
    if (!_equipSystem || !_equipItemData) return;
    _equipSystem->EquipLevelUp(_equipItemData->Uid,
                               BindWeak(this, [](EquipStrengthView& v) { v.PlayLevelUp(); }));
}

void EquipStrengthView::QuickStrengthBtnOnclick() {
    if (!_equipSystem || !_equipItemData) return;
    // Shares its reply with the single level-up, so the animation plays once per request however
    // many levels it brought.
    _equipSystem->EquipQuickLevelUp(_equipItemData->Uid,
                                    BindWeak(this, [](EquipStrengthView& v) { v.PlayLevelUp(); }));
}

void EquipStrengthView::TipBtnOnclick() {
    StaticHelper::ShowRuleView(RulesOf(&cfg::Vertical::EquipStrengthRule));
}

// The effect alone; the new level reaches the texts through the event listener set up in OnCreate.
void EquipStrengthView::PlayLevelUp() {
    if (const auto& c = controller(); c.IsAlive()) Forg::PlayOnce(c->LevelUpSk, "PGFX_114");
}

// ---- enhance

void EquipEnhanceView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("EquipEnhanceViewController is null");
        return;
    }
    _equipModel = Model();
    _equipSystem = GameArchitecture::Interface().GetSystem<EquipSystem>();
    StaticHelper::BtnAddlistener(c->StrengthBtn,
                                 BindWeak(this, [](EquipEnhanceView& v) { v.StrengthBtnOnclick(); }));
    Forg::BindCardTip(c->EquipInfoItem, BindWeak(this, [](EquipEnhanceView& v) { v.TipBtnOnclick(); }));
    RedrawOn<EquipEnhanceEvent>(this, c->gameObject());
    ListenForPiece(this, c->gameObject());
}

void EquipEnhanceView::OnShow() {
    UIView::OnShow();
    const auto p = param();
    _equipItemData = p ? p->equipItemData : nullptr;
    RefreshView();
}

void EquipEnhanceView::ChangeEquipData(const ChangeForgEquipEvent& e) {
    // Takes the model's record instead of the event's, since the piece is kept after the event has
    // ended.
    _equipItemData = Current(e);
    RefreshView();
}

void EquipEnhanceView::RefreshView() {
    const auto& c = controller();
    const cfg::Equip::EquipItemCfg* cfg = _equipItemData ? _equipItemData->GetCfg() : nullptr;
    if (!c.IsAlive() || !cfg || !_equipSystem) return;
    if (c->EquipInfoItem.IsAlive()) c->EquipInfoItem->RefreshView(*_equipItemData);
    // Quality decides whether more progress is possible: the marker shows for pieces below UR, and
    // the Max texts further down are ruled out for them.
    const bool belowUR = cfg->Quality < cfg::TypeQuality::UR;
    SetShown(c->AddProcessGme, belowUR);
    if (c->AddProcessTran.IsAlive()) SetShown(c->AddProcessTran->gameObject(), belowUR);
    const std::int32_t p = EquipSystem::GetEquipEnhanceProcess(*_equipItemData);
    SetText(c->ProcessTxt, StringFormat::Format("{0}%", p));
    // Progress is a percentage: 40 gives 394.8 and 100 gives the full 987.
    const float w = static_cast<float>(p) / 100.0f * kEnhanceBarWidth;
    Forg::SetWidth(c->ProcessRect, w);
    if (c->AddProcessTran.IsAlive()) {
        const Vell::Vector3 at = c->AddProcessTran->localPosition();
        // The marker sits 5 units before the end of the bar, so 40 % puts it at 389.8. At 0 % that
        // would be negative, and a fixed 11 is used instead. Height and depth are kept.
        c->AddProcessTran->localPosition(Vell::Vector3(w > 0 ? w - 5.0f : 11.0f, at.y, at.z));
    }
    SetText(c->MainAttrName, _equipSystem->GetEquipAttrTypeName(cfg->MainAttrType));
    const std::int64_t cur = _equipItemData->GetMainAttrValue();
    const std::int64_t next = _equipItemData->GetNextMainAttrValue();
    SetText(c->MainAttrValue, StaticHelper::LongFormat(cur));
    // Max needs both a piece at UR or above and a next value equal to the present one. A UR piece
    // going from 500 to 520 shows 520, and a lower piece shows its number even when the two are
    // equal.
    SetText(c->TarMainAttrValue,
            belowUR || cur != next ? StaticHelper::LongFormat(next) : std::string("Max"));
    const auto& lines = _equipItemData->SecondAttrs;
    StaticHelper::SetTranChild(c->SecondaryRoot, static_cast<std::int32_t>(lines.size()));
    for (std::size_t i = 0; i < lines.size() && c->SecondaryRoot.IsAlive(); ++i) {
        const auto row = c->SecondaryRoot->GetChild(static_cast<int>(i));
        // Looked up by the line's own index and not by its place in the list; the two can differ,
        // which is why the result may be null.
        const EquipSecondaryAttrData* line =
            _equipItemData->GetSecondaryAttrByIndex(static_cast<std::int32_t>(i));
        if (!line) {
            // A gap in the indexes leaves the row blank rather than showing the last piece's line.
            for (const char* text : {"AttrName", "AttrValue", "TargetAttrValue"})
                SetText(ChildAs<Vell::UI::Text>(row, text), std::string());
            continue;
        }
        const float now = _equipItemData->GetSecondaryAttrValue(line->type);
        const float after = _equipItemData->GetNextSecondaryAttrValue(line->type);
        SetText(ChildAs<Vell::UI::Text>(row, "AttrName"), Forg::AttrName(line->type));
        SetText(ChildAs<Vell::UI::Text>(row, "AttrValue"), Forg::SecondaryText(line->type, now));
        // The same rule as for the main value, applied to each line, so one line can read Max
        // while another still shows a number.
        SetText(ChildAs<Vell::UI::Text>(row, "TargetAttrValue"),
                !belowUR && now == after ? std::string("Max") : Forg::SecondaryText(line->type, after));
    }
    // The price depends on quality and step and can be absent; the amount is then blanked so that
    // an earlier piece's price does not remain.
    const cfg::item::Simple* cost = EquipSystem::GetEquipEnhanceCost(cfg->Quality, cfg->Step);
    if (!cost) {
        SetText(c->Cost1Value, std::string());
        return;
    }
    if (const auto* item = ItemOf(cost->Id)) Common::ItemCfgEx::SetItemIconSprite(*item, c->Cost1Icon);
    SetText(c->Cost1Value, StaticHelper::LongFormat(cost->Num), Forg::CostColour(cost->Id, cost->Num));
}

void EquipEnhanceView::StrengthBtnOnclick() {
    const cfg::Equip::EquipItemCfg* cfg = _equipItemData ? _equipItemData->GetCfg() : nullptr;
    if (!_equipSystem || !cfg) return;
    // Copied before the request, because by the time of the reply the piece may already have its
    // new quality and nothing would be left to compare with.
    const cfg::TypeQuality q0 = cfg->Quality;
    // The piece sent is judged, even when the tab has moved on to another by the reply.
    _equipSystem->EquipEnhance(
        _equipItemData->Uid, BindWeak(this, [q0, piece = _equipItemData](EquipEnhanceView& v) {
            // Played for each reply, whether or not the quality rose.
            v.PlayEnhance();
            // Read again from the captured piece, since its config can be a different one after
            // the request.
            const auto* now = piece->GetCfg();
            // The popup is for a rise in quality alone: from 3 to 3 there is just the animation,
            // from 3 to 4 the popup opens.
            if (!now || now->Quality <= q0) return;
            auto p = std::make_shared<EquipEnhanceSuccessViewParams>();
            p->equipItemData = piece;
            // Opening is asynchronous and nothing here depends on its end, so the task is let go.
            Oru::Core::UI::UIManager::Instance()->OpenView(typeid(EquipEnhanceSuccessView), p).Forget();
        }));
}

void EquipEnhanceView::TipBtnOnclick() {
    StaticHelper::ShowRuleView(RulesOf(&cfg::Vertical::EquipLevleUpRule));
}

void EquipEnhanceView::PlayEnhance() {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    Forg::PlayOnce(c->EnhanceSk, "PGFX_201");
    // Every row, hidden ones too, so a row shown later is not caught mid-way.
    if (!c->SecondaryRoot.IsAlive()) return;
    // The effect node is optional in a row; rows without one are passed over.
    for (int i = 0; i < c->SecondaryRoot->childCount(); ++i)
        if (const auto sk = c->SecondaryRoot->GetChild(i)->Find("Sk"); sk.IsSet())
            Forg::PlayOnce(sk->gameObject(), "PGFX_201");
}

// ---- enhance success

void EquipEnhanceSuccessView::OnShow() {
    UIView::OnShow();
    const auto& c = controller();
    const auto p = param();
    // Null when the view was opened without a parameter; the check below then leaves without
    // drawing.
    const EquipItemPtr piece = p ? p->equipItemData : nullptr;
    const cfg::Equip::EquipItemCfg* cfg = piece ? piece->GetCfg() : nullptr;
    if (!c.IsAlive() || !cfg) return;
    // The widgets are passed by position and several share a type, so swapping two images would
    // compile and draw into the wrong one.
    Forg::RefreshPiece(
        {c->EquipQualityBg, c->EquipIcon, c->EquipLevel, c->EquipLockGme, c->StepTxt, c->SuitIcon}, *piece);
    Forg::PlayOnce(c->TitleSk, "PGFX_202");
    SetText(c->MainAttrName, Forg::AttrName(cfg->MainAttrType));
    // The piece has its new quality by now, so these are the values after the rise; the popup
    // shows no earlier ones.
    SetText(c->MainAttrValue, StaticHelper::LongFormat(piece->GetMainAttrValue()));
    const auto& lines = piece->SecondAttrs;
    // Matches the number of rows to the piece's lines, as the popup may have shown another piece
    // before.
    StaticHelper::SetTranChild(c->SecondaryAttrRoot, static_cast<std::int32_t>(lines.size()));
    for (std::size_t i = 0; i < lines.size() && c->SecondaryAttrRoot.IsAlive(); ++i) {
        const auto row = c->SecondaryAttrRoot->GetChild(static_cast<int>(i));
        const EquipSecondaryAttrData* line = piece->GetSecondaryAttrByIndex(static_cast<std::int32_t>(i));
        if (!line) continue;
        SetText(ChildAs<Vell::UI::Text>(row, "AttrName"), Forg::AttrName(line->type));
        SetText(ChildAs<Vell::UI::Text>(row, "AttrValue"),
                Forg::SecondaryText(line->type, piece->GetSecondaryAttrValue(line->type)));
    }
}

}  // namespace App::Runtime::Equipment
