/*
 * Holds the pop-ups for the tower's enhancements: details, choosing from the offered pool, giving
 * a choice up, and replacing a held one when the slots are full. SelectEnhanceView is the centre.
 * Its confirm button sends the choice or passes it on to ReplaceEnhanceView, and its cancel button
 * gives up at once or asks through GiveUpEnhanceHintView. The views send commands and do not edit
 * the model themselves; they redraw or close when the matching event arrives.
 */
#include "App/Runtime/Dungeons/Views/GodWarEnhanceViews.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Dungeons/GodWarDungeonCommands.h"
#include "App/Runtime/Dungeons/GodWarDungeonEvents.h"
#include "App/Runtime/Dungeons/GodWarDungeonModel.h"
#include "App/Runtime/Dungeons/GodWarDungeonSystem.h"
#include "App/Runtime/Dungeons/Views/GodWarViewRules.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/StringFormat.h"
#include "Vell/UI/Image.h"

namespace App::Runtime::Dungeons {
namespace {

using namespace Common::ViewKit;
using Oru::Core::UI::UIManager;

ORU_REGISTER_VIEW(EnhanceTipsView);
ORU_REGISTER_VIEW(GiveUpEnhanceHintView);
ORU_REGISTER_VIEW(SelectEnhanceView);
ORU_REGISTER_VIEW(ReplaceEnhanceView);

// Null stands for missing tables as well as for an unknown id, so callers have to test the result.
const cfg::GodWarEnhanceCfg* EnhanceRow(std::int32_t id) {
    const cfg::Tables* t = Tables();
    return t && t->GodWarEnhance() ? t->GodWarEnhance()->GetOrDefault(id) : nullptr;
}

// Goes from quality to a sprite name through the rank table. If the rank or the image is missing,
// the present sprite stays.
void SetQualitySprite(const Vell::Ref<Vell::Image>& image, cfg::TypeQuality quality) {
    const cfg::Tables* t = Tables();
    const cfg::RankToResCfg* rank = t && t->RankToRes() ? t->RankToRes()->GetOrDefault(quality) : nullptr;
    if (rank && image.IsAlive())
        StaticHelper::SetImageSpriteByRes(image, "CommonAtlas", std::string(rank->CubeBgKye));
}

void SetIcon(const Vell::Ref<Vell::Image>& image, const cfg::GodWarEnhanceCfg& row) {
    if (image.IsAlive())
        StaticHelper::SetImageSpriteByRes(image, std::string(row.Atlas), std::string(row.Icon));
}

void OpenTips(const BattleModes::EnhanceData& e) {
    auto p = std::make_shared<EnhanceTipsViewParam>();
    // The pop-up gets its own copy of the data, so later changes to the model's list do not reach
    // it.
    p->EnhanceData = e;
    UIManager::Instance()->OpenView(typeid(EnhanceTipsView), p).Forget();
}

// The owned enhancement of that id; none when it is not held.
const BattleModes::EnhanceData* Held(const GodWarDungeonModel& m, std::int32_t id) {
    const auto it = std::find_if(m.HaveEnhances.begin(), m.HaveEnhances.end(),
                                 [id](const BattleModes::EnhanceData& e) { return e.Id == id; });
    // Points into the model's own list, so the result must not be kept across a change of that
    // list.
    return it == m.HaveEnhances.end() ? nullptr : &*it;
}

}  // namespace

// Fills the Unlock part of a slot cell, for both the tower screen and the selection screen. An
// enhancement without a config row is logged and keeps the old pictures, but its level and click
// handler are still set.
void GodWarViews::FillOwnedEnhance(const Vell::Ref<Vell::Transform>& cell,
                                   const BattleModes::EnhanceData& e) {
    const cfg::GodWarEnhanceCfg* row = EnhanceRow(e.Id);
    if (row) {
        SetQualitySprite(ChildAs<Vell::Image>(cell, "Unlock/QualityBg"), row->Quality);
        SetIcon(ChildAs<Vell::Image>(cell, "Unlock/Icon"), *row);
    } else {
        Vell::Log::Warning("god-war enhancement " + std::to_string(e.Id) + " has no row");
    }
    SetText(ChildAs<Vell::UI::Text>(cell, "Unlock/Level"), std::to_string(e.Level));
    // Captured by value, because the element it came from may be gone by the time of the click.
    // The tip therefore shows the level as it was when the cell was last filled.
    StaticHelper::BtnAddlistener(ChildAs<Vell::Button>(cell, "Unlock/QualityBg"), [e] { OpenTips(e); });
}

// ---- EnhanceTipsView ----

void EnhanceTipsView::OnShow() {
    UIView::OnShow();
    // The cast gives null both when no parameter was passed and when it has another type, so one
    // check covers the two.
    const auto p = std::dynamic_pointer_cast<EnhanceTipsViewParam>(Param);
    if (!p) {
        Vell::Log::Error("EnhanceTipsViewParam Is Null");
        return;
    }
    const auto& c = controller();
    const cfg::GodWarEnhanceCfg* row = EnhanceRow(p->EnhanceData.Id);
    const cfg::Tables* t = Tables();
    // A missing attribute row is not an error: the value is then shown as a plain number instead
    // of a percentage.
    const cfg::Role::AttrCfg* attr = row && t && t->Attr() ? t->Attr()->GetByKey(row->Type) : nullptr;
    if (!c.IsAlive() || !row) {
        Vell::Log::Error("EnhanceTipsView: enhancement " + std::to_string(p->EnhanceData.Id) + " has no row");
        return;
    }
    SetText(c->NameAndLevel, Vell::Lang::StringFormat::Format("{0}   <color=#7EDA3F>{1}级</color>",
                                                              std::string(row->Name), p->EnhanceData.Level));
    SetText(c->AttrName, std::string(row->Name));
    // The config value is per level, so it is multiplied by the level held: 5 per level at level 3
    // gives 15.
    SetText(c->Value, GodWarViews::EnhanceValueText(row->Value * p->EnhanceData.Level,
                                                    attr && attr->IsPercentage != 0));
}

// ---- GiveUpEnhanceHintView ----

void GiveUpEnhanceHintView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    // The button only sends the command. The mark is redrawn when HintStateChangeEvent arrives, so
    // it shows the system's state and not a guess made here.
    StaticHelper::BtnAddlistener(c->NextLoginNotTipBtn,
                                 [] { GameArchitecture::Interface().SendCommand(ChangeHintStateCommand()); });
    StaticHelper::BtnAddlistener(c->CancelBtn, BindWeak(this, [](GiveUpEnhanceHintView& v) { v.Close(); }));
    // Closes at once without waiting for a reply; SelectEnhanceView reacts to the give-up event on
    // its own.
    StaticHelper::BtnAddlistener(c->ConfirmBtn, BindWeak(this, [](GiveUpEnhanceHintView& v) {
                                     GameArchitecture::Interface().SendCommand(GiveUpSelectEnhanceCommand());
                                     v.Close();
                                 }));
    RegisterUntilDestroyed<HintStateChangeEvent>(
        c->gameObject(),
        BindWeak(this, [](GiveUpEnhanceHintView& v, const HintStateChangeEvent&) { v.RefreshSwitch(); }));
}

void GiveUpEnhanceHintView::OnShow() {
    UIView::OnShow();
    RefreshSwitch();
}

void GiveUpEnhanceHintView::RefreshSwitch() {
    const auto& c = controller();
    const GodWarDungeonSystem* s = SystemOf<GodWarDungeonSystem>();
    if (c.IsAlive()) SetShown(c->SelectTrans, s && s->IsSelectThisLoginNotHint);
}

// ---- SelectEnhanceView ----

void SelectEnhanceView::OnCreate() {
    UIView::OnCreate();
    _model = ModelOf<GodWarDungeonModel>();
    _system = SystemOf<GodWarDungeonSystem>();
    // Preselects the first offer, so confirming without a click on any cell still sends an
    // enhancement from the pool.
    if (_model && !_model->EnhancePool.empty()) _currSelectEnhance = _model->EnhancePool.front();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(c->CancelBtn, BindWeak(this, [](SelectEnhanceView& v) { v.OnGiveUp(); }));
    StaticHelper::BtnAddlistener(c->ConfirmBtn, BindWeak(this, [](SelectEnhanceView& v) { v.OnChoose(); }));
    const auto owner = c->gameObject();
    // With no points left there is nothing more to choose and the screen closes. Otherwise the
    // selection is corrected first, because both redraws depend on it. The held slots are not
    // redrawn, as they are after a selection.
    RegisterUntilDestroyed<GiveUpSelectEnhanceEvent>(
        owner, BindWeak(this, [](SelectEnhanceView& v, const GiveUpSelectEnhanceEvent&) {
            if (!v._model || v._model->EnhancePoint < 1) return v.Close();
            v.KeepSelectionOffered();
            v.RefreshPool();
            v.RefreshInfo();
        }));
    // As for giving up, but the choice has changed what is held, so that group is redrawn too.
    RegisterUntilDestroyed<SelectEnhanceEvent>(
        owner, BindWeak(this, [](SelectEnhanceView& v, const SelectEnhanceEvent&) {
            if (!v._model || v._model->EnhancePoint < 1) return v.Close();
            v.KeepSelectionOffered();
            v.RefreshHave();
            v.RefreshPool();
            v.RefreshInfo();
        }));
}

void SelectEnhanceView::OnShow() {
    UIView::OnShow();
    RefreshHave();
    RefreshPool();
    RefreshInfo();
}

// The frame is drawn per cell, so the whole pool is redrawn to take it off the former choice; the
// description follows the new id.
void SelectEnhanceView::Select(std::int32_t id) {
    _currSelectEnhance = id;
    RefreshPool();
    RefreshInfo();
}

// Needs a non-null model, which both event handlers check first. With 7 selected, a new pool of 2,
// 5, 9 moves the selection to 2, while a pool that still has 7 leaves it alone. An empty pool
// changes nothing.
void SelectEnhanceView::KeepSelectionOffered() {
    // The reply draws new offers: a choice of one no longer offered would be refused.
    const auto& pool = _model->EnhancePool;
    if (!pool.empty() && std::find(pool.begin(), pool.end(), _currSelectEnhance) == pool.end())
        _currSelectEnhance = pool.front();
}

void SelectEnhanceView::RefreshHave() {
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || !c->HaveEnhanceGroup.IsAlive() || !_model || !_system || !t ||
        !t->GodWarEnhanceSlot())
        return;
    const auto slots = t->GodWarEnhanceSlot()->DataList();
    const std::size_t owned = _model->HaveEnhances.size();
    const std::int32_t unlocked = _system->GetUnlockSlotCount();
    const cfg::GodWarDungeonCfg* highest = _model->HighestGodWarDungeonCfg();
    // Works with the cells already in the group and creates none, so slots beyond the number of
    // cells are not drawn.
    for (int i = 0; i < c->HaveEnhanceGroup->childCount() && static_cast<std::size_t>(i) < slots.size();
         ++i) {
        const auto cell = c->HaveEnhanceGroup->GetChild(i);
        const auto index = static_cast<std::size_t>(i);
        const bool filled = index < owned;
        SetShown(ChildObject(cell, "Unlock"), filled);
        // This value lasts only for filled cells, since both branches for empty cells set Lock
        // again. With 2 held and 3 slots unlocked, cells 0 and 1 are filled, cell 2 is empty and
        // open, and cell 3 onwards is locked with its unlock text.
        SetShown(ChildObject(cell, "Lock"), highest && highest->DungeonID < slots[index]->UnlockDungeonLevel);
        if (filled) {
            GodWarViews::FillOwnedEnhance(cell, _model->HaveEnhances[index]);
        } else if (i >= unlocked) {
            SetShown(ChildObject(cell, "Lock"), true);
            SetText(ChildAs<Vell::UI::Text>(cell, "Lock/UnlockDesc"),
                    Vell::Lang::StringFormat::Format("第{0}层解锁", slots[index]->UnlockDungeonLevel));
        } else {
            SetShown(ChildObject(cell, "Lock"), false);
        }
    }
}

void SelectEnhanceView::RefreshPool() {
    const auto& c = controller();
    if (!c.IsAlive() || !c->EnhancePool.IsAlive() || !_model) return;
    const auto& pool = _model->EnhancePool;
    StaticHelper::SetTranChild(c->EnhancePool, static_cast<std::int32_t>(pool.size()));
    for (std::size_t i = 0; i < pool.size() && static_cast<int>(i) < c->EnhancePool->childCount(); ++i) {
        const auto cell = c->EnhancePool->GetChild(static_cast<int>(i));
        const std::int32_t id = pool[i];
        SetShown(ChildObject(cell, "Frame"), id == _currSelectEnhance);
        // An offer without a config row keeps the cell's old pictures but can still be selected.
        if (const cfg::GodWarEnhanceCfg* row = EnhanceRow(id)) {
            SetQualitySprite(ChildAs<Vell::Image>(cell, "QualityBg"), row->Quality);
            SetIcon(ChildAs<Vell::Image>(cell, "QualityBg/Icon"), *row);
        }
        // The cells are reused for new offers, so the handler is bound again with the current id
        // at each redraw.
        StaticHelper::BtnAddlistener(ChildAs<Vell::Button>(cell, "QualityBg"),
                                     BindWeak(this, [id](SelectEnhanceView& v) { v.Select(id); }));
    }
}

// An id without a row gives an empty description; the remaining count is shown either way.
void SelectEnhanceView::RefreshInfo() {
    const auto& c = controller();
    if (!c.IsAlive() || !_model) return;
    const cfg::GodWarEnhanceCfg* row = EnhanceRow(_currSelectEnhance);
    SetText(c->CurrEnhanceDesc, row ? std::string(row->Desc) : std::string());
    SetText(c->RemainCount, Vell::Lang::StringFormat::Format("剩余可选择次数：<color=#7EDA3B>{0}</color>",
                                                             _model->EnhancePoint));
}

// If the player has turned the hint off for this login, the give-up command goes out directly.
// Otherwise the hint opens and its confirm button sends the same command.
void SelectEnhanceView::OnGiveUp() {
    if (_system && _system->IsSelectThisLoginNotHint) {
        GameArchitecture::Interface().SendCommand(GiveUpSelectEnhanceCommand());
        return;
    }
    UIManager::Instance()->OpenView(typeid(GiveUpEnhanceHintView)).Forget();
}

// Decides between sending the choice and asking what to replace. An enhancement already held needs
// no new slot, so it is sent even when the slots are full. With 3 held and 3 unlocked, a new id
// opens the replace screen, while one of the held three goes straight out.
void SelectEnhanceView::OnChoose() {
    if (!_model || !_system) return;
    const auto owned = static_cast<std::int32_t>(_model->HaveEnhances.size());
    if (!Held(*_model, _currSelectEnhance) && owned >= _system->GetUnlockSlotCount()) {
        // With no usable slot and nothing held there is nothing to replace: the server would refuse.
        if (owned == 0) {
            Vell::Log::Warning("SelectEnhanceView: no usable slot and nothing held; no choice sent");
            return;
        }
        auto p = std::make_shared<ReplaceEnhanceViewParam>();
        p->CurrSelectEnhance = _currSelectEnhance;
        UIManager::Instance()->OpenView(typeid(ReplaceEnhanceView), p).Forget();
        return;
    }
    SelectEnhanceCommand command;
    command.Id = _currSelectEnhance;
    // Slots are filled from 0 upwards, so the number held is also the index of the next free one:
    // with 2 held, slot 2.
    command.Slot = owned;
    GameArchitecture::Interface().SendCommand(command);
}

// ---- ReplaceEnhanceView ----

void ReplaceEnhanceView::OnCreate() {
    UIView::OnCreate();
    _model = ModelOf<GodWarDungeonModel>();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(c->CancelBtn, BindWeak(this, [](ReplaceEnhanceView& v) { v.Close(); }));
    // Does not close the screen. It stays open until SelectEnhanceEvent arrives, so without that
    // event the player can confirm again or cancel.
    StaticHelper::BtnAddlistener(c->ConfirmBtn, BindWeak(this, [](ReplaceEnhanceView& v) {
                                     SelectEnhanceCommand command;
                                     command.Id = v._currSelectEnhance;
                                     command.ReplaceEnhance = v._replaceEnhance;
                                     // The enhancement to give up is named by its id in
                                     // ReplaceEnhance; the slot is fixed at 0 and not worked out
                                     // from the selection.
                                     command.Slot = 0;
                                     GameArchitecture::Interface().SendCommand(command);
                                 }));
    RegisterUntilDestroyed<SelectEnhanceEvent>(
        c->gameObject(), BindWeak(this, [](ReplaceEnhanceView& v, const SelectEnhanceEvent&) { v.Close(); }));
}

void ReplaceEnhanceView::OnShow() {
    UIView::OnShow();
    // Relies on being opened with a ReplaceEnhanceViewParam, as OnChoose does.
    _currSelectEnhance = param()->CurrSelectEnhance;
    // The first held enhancement is marked for replacement until another is clicked; 0 is used
    // when nothing is held.
    _replaceEnhance = _model && !_model->HaveEnhances.empty() ? _model->HaveEnhances.front().Id : 0;
    RefreshGroup();
}

// Shows one cell per held enhancement and frames the one to be replaced.
void ReplaceEnhanceView::RefreshGroup() {
    const auto& c = controller();
    if (!c.IsAlive() || !c->EnhanceGroup.IsAlive() || !_model) return;
    const auto& owned = _model->HaveEnhances;
    StaticHelper::SetTranChild(c->EnhanceGroup, static_cast<std::int32_t>(owned.size()));
    for (std::size_t i = 0; i < owned.size() && static_cast<int>(i) < c->EnhanceGroup->childCount(); ++i) {
        const auto cell = c->EnhanceGroup->GetChild(static_cast<int>(i));
        const BattleModes::EnhanceData& e = owned[i];
        SetShown(ChildObject(cell, "Frame"), e.Id == _replaceEnhance);
        if (const cfg::GodWarEnhanceCfg* row = EnhanceRow(e.Id)) {
            SetQualitySprite(ChildAs<Vell::Image>(cell, "QualityBg"), row->Quality);
            SetIcon(ChildAs<Vell::Image>(cell, "Icon"), *row);
        }
        SetText(ChildAs<Vell::UI::Text>(cell, "Level"), std::to_string(e.Level));
        // The reference leads into the model's list, which may change before the click, so the
        // handler keeps just the id.
        const std::int32_t id = e.Id;
        StaticHelper::BtnAddlistener(ChildAs<Vell::Button>(cell, "QualityBg"),
                                     BindWeak(this, [id](ReplaceEnhanceView& v) {
                                         // Only the local choice changes here; nothing is sent
                                         // until the confirm button is pressed. The full redraw
                                         // moves the frame to the clicked cell.
                                         v._replaceEnhance = id;
                                         v.RefreshGroup();
                                     }));
    }
}

}  // namespace App::Runtime::Dungeons
