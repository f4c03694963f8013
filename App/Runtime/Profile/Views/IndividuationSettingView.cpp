/*
 * Runs the panel on which a player previews portraits, frames and nicknames and puts one on. One
 * selected id is kept per tab: a click event stores it, then redraws the preview, the grid and the
 * use button. The button sends a replace command, and the matching success event redraws the same
 * three parts. The open tab is not stored; IsOn reads it from the toggles each time. The selection
 * has to be set before a refresh, so OnShow seeds it from the worn ids first.
 */
#include "App/Runtime/Profile/Views/IndividuationSettingView.h"

#include <algorithm>
#include <cmath>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/UIEffects.h"
#include "App/Runtime/Profile/IndividuationCommands.h"
#include "App/Runtime/Profile/IndividuationEvents.h"
#include "App/Runtime/Profile/IndividuationSystem.h"
#include "App/Runtime/Progression/IndividuationModel.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Profile {
namespace {

using namespace Common::ViewKit;
using Progression::IndividuationModel;
// Holds the lookup function, not the model, so each Model() call asks afresh and its result is
// tested for null.
constexpr auto Model = &ModelOf<IndividuationModel>;
using K = IndividuationKind;

template <class Grid>
void ShowGrid(const Vell::Ref<Grid>& grid, bool shown) {
    if (grid.IsAlive()) grid->gameObject()->SetActive(shown);
}

// Rebuilds the list from the whole catalogue, so owned-first order and highlight are worked out
// again on each call. It also activates the grid, which is how a grid comes back after OnTogChange
// has hidden it.
template <class Grid>
void Fill(const Vell::Ref<Grid>& grid, K kind, std::int32_t currClickId) {
    if (!grid.IsAlive()) return;
    grid->gameObject()->SetActive(true);
    grid->SetItems(SortedCatalogue(kind), currClickId);
}

// The system's toast hook takes precedence when it is set; without a system or a hook the shared
// toast shows the text instead.
void ProfileToast(const std::string& text) {
    const IndividuationSystem* system = SystemOf<IndividuationSystem>();
    if (system && system->Hooks.Toast)
        system->Hooks.Toast(text);
    else
        StaticHelper::ShowToast(text);
}

}  // namespace

ORU_REGISTER_VIEW(IndividuationSettingView);

// Splits the remaining seconds by division and remainder. With 93,784 seconds left: 93,784 /
// 86,400 is 1 day, the remaining 7,384 / 3,600 is 2 hours, and the remaining 184 / 60 is 3
// minutes, giving 1天2小时3分; the last 4 seconds are dropped.
std::string IndividuationSettingView::GetDuration(std::int64_t endTime) {
    using Oru::Core::Utils::TimeUtil;
    // Whole units of what is left, so a part second still counts as short of the next.
    const double span = static_cast<double>(endTime) - TimeUtil::CurrentUnixTime();
    // An end time that has been reached or passed gives 0, so the text reads 0天0小时0分 and has no
    // negative parts.
    const std::int64_t left = span > 0 ? static_cast<std::int64_t>(std::floor(span)) : 0;
    return Vell::Lang::StringFormat::Format("{0}天{1}小时{2}分", left / 86'400, left % 86'400 / 3'600,
                                            left % 3'600 / 60);
}

// Wires the toggles, buttons and events. The event registrations are tied to the controller's game
// object, so they last as long as that object and not just for one showing.
void IndividuationSettingView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    const std::pair<Vell::Ref<Vell::Toggle>, K> tabs[] = {{c->HeadPortraitTog, K::HeadPortrait},
                                                          {c->HeadFrameTog, K::HeadFrame},
                                                          {c->NickNameTog, K::NickName}};
    for (const auto& [tog, kind] : tabs) {
        if (!tog.IsAlive()) continue;
        // One tab is on at a time.
        if (const Vell::Ref<Vell::Transform> row = tog->transform()->parent(); row.IsAlive())
            if (const auto group = row->GetComponent<Vell::ToggleGroup>(); group.IsAlive()) tog->group(group);
        // Clearing first leaves exactly one OnTogChange handler on the toggle, which would
        // otherwise run twice if it were wired again.
        tog->onValueChanged.RemoveAllListeners();
        // The kind is copied into the callback because the tabs array is gone by the time the
        // toggle fires.
        tog->onValueChanged.AddListener(
            BindWeak(this, [kind = kind](IndividuationSettingView& v, bool on) { v.OnTogChange(kind, on); }));
    }
    StaticHelper::BtnAddlistener(c->UseBtn,
                                 BindWeak(this, &IndividuationSettingView::OnReplaceIndividuationItem));
    // Every tab is left by this button or by a tap beside the panel (the view's mask).
    StaticHelper::BtnAddlistener(c->CloseBtn, BindWeak(this, [](IndividuationSettingView& v) { v.Close(); }));
    const Vell::Ref<Vell::GameObject> owner = c->gameObject();
    RegisterUntilDestroyed<HeadPortraitClickEvent>(
        owner, BindWeak(this, [](IndividuationSettingView& v, const HeadPortraitClickEvent& e) {
            // The id is stored first, as the three refreshes below read it. Only this tab's id
            // changes, so what was selected in the other tabs is kept.
            v._currClickHeadPortraitId = e.Id;
            v.RefreshHeadPortraitInfo();
            v.RefreshUseBtn();
            v.RefreshPlayerInfo();
        }));
    RegisterUntilDestroyed<HeadFrameClickEvent>(
        owner, BindWeak(this, [](IndividuationSettingView& v, const HeadFrameClickEvent& e) {
            v._currClickHeadFrameId = e.Id;
            v.RefreshHeadFrameInfo();
            v.RefreshUseBtn();
            v.RefreshPlayerInfo();
        }));
    RegisterUntilDestroyed<NickNameClickEvent>(
        owner, BindWeak(this, [](IndividuationSettingView& v, const NickNameClickEvent& e) {
            v._currClickNickNameId = e.Id;
            v.RefreshPlayerInfo();
            v.RefreshNickNameInfo();
            v.RefreshUseBtn();
        }));
    // A change or an expiry refreshes the Use button too, so it never reads 使用 on the worn item.
    RegisterUntilDestroyed<SuccessReplaceHeadPortraitEvent>(
        owner, BindWeak(this, [](IndividuationSettingView& v, const SuccessReplaceHeadPortraitEvent&) {
            v.RefreshPlayerInfo();
            v.RefreshHeadPortraitInfo();
            v.RefreshUseBtn();
        }));
    RegisterUntilDestroyed<SuccessReplaceHeadFrameEvent>(
        owner, BindWeak(this, [](IndividuationSettingView& v, const SuccessReplaceHeadFrameEvent&) {
            v.RefreshPlayerInfo();
            v.RefreshHeadFrameInfo();
            v.RefreshUseBtn();
        }));
    RegisterUntilDestroyed<SuccessReplaceNickNameEvent>(
        owner, BindWeak(this, [](IndividuationSettingView& v, const SuccessReplaceNickNameEvent&) {
            v.RefreshPlayerInfo();
            v.RefreshNickNameInfo();
            v.RefreshUseBtn();
        }));
    RegisterUntilDestroyed<NickNameRefreshEvent>(
        owner, BindWeak(this, [](IndividuationSettingView& v, const NickNameRefreshEvent&) {
            // The selected id stays as it is here. If the model no longer has a record for that
            // nickname, this redraw hides its duration.
            v.RefreshPlayerInfo();
            v.RefreshNickNameInfo();
            v.RefreshUseBtn();
        }));
    RegisterUntilDestroyed<HeadFrameRefreshEvent>(
        owner, BindWeak(this, [](IndividuationSettingView& v, const HeadFrameRefreshEvent&) {
            v.RefreshPlayerInfo();
            v.RefreshHeadFrameInfo();
            v.RefreshUseBtn();
        }));
}

// Makes the worn items the selected ones, dropping previews that were never put on.
void IndividuationSettingView::ResetSelection() {
    _currClickHeadPortraitId = WornId(K::HeadPortrait);
    _currClickHeadFrameId = WornId(K::HeadFrame);
    _currClickNickNameId = WornId(K::NickName);
}

// The ids are reset before the refreshes that draw from them. The portrait grid is filled and the
// other two are hidden, in line with OnClose, which leaves the portrait tab switched on.
void IndividuationSettingView::OnShow() {
    UIView::OnShow();
    ResetSelection();
    RefreshPlayerInfo();
    RefreshHeadPortraitInfo();
    RefreshUseBtn();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    ShowGrid(c->HeadFrameGridAdapter, false);
    ShowGrid(c->NickNameGridAdapter, false);
}

void IndividuationSettingView::OnClose() {
    // Reset comes before the toggle, because switching the toggle on can run OnTogChange, and that
    // redraws from these ids.
    ResetSelection();
    if (const auto& c = controller(); c.IsAlive() && c->HeadPortraitTog.IsAlive())
        c->HeadPortraitTog->isOn(true);
    UIView::OnClose();
}

// A missing controller or toggle counts as off. A kind that is neither portrait nor frame reads
// the nickname toggle.
bool IndividuationSettingView::IsOn(K kind) const {
    const auto& c = controller();
    if (!c.IsAlive()) return false;
    const Vell::Ref<Vell::Toggle>& tog = kind == K::HeadPortrait ? c->HeadPortraitTog
                                         : kind == K::HeadFrame  ? c->HeadFrameTog
                                                                 : c->NickNameTog;
    return tog.IsAlive() && tog->isOn();
}

// Handles both halves of a tab switch. Going from portraits to nicknames brings one call with
// (HeadPortrait, false) and one with (NickName, true): the first hides only its own grid, the
// second switches the preview and fills the new grid.
void IndividuationSettingView::OnTogChange(K kind, bool on) {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    if (!on) {
        if (kind == K::HeadPortrait) ShowGrid(c->HeadPortraitGridAdapter, false);
        if (kind == K::HeadFrame) ShowGrid(c->HeadFrameGridAdapter, false);
        if (kind == K::NickName) ShowGrid(c->NickNameGridAdapter, false);
        return;
    }
    SetShown(c->HeadTrans, kind != K::NickName);
    SetShown(c->NickNameTrans, kind == K::NickName);
    RefreshPlayerInfo();
    if (kind == K::HeadPortrait) RefreshHeadPortraitInfo();
    if (kind == K::HeadFrame) RefreshHeadFrameInfo();
    if (kind == K::NickName) RefreshNickNameInfo();
    RefreshUseBtn();
}

// Draws the preview from the selected ids, not the worn ones, so an item can be looked at before
// it is owned. The pictures of all three kinds are set whatever tab is open; only the two preview
// roots follow the toggles.
void IndividuationSettingView::RefreshPlayerInfo() {
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    const IndividuationModel* m = Model();
    if (!c.IsAlive() || !t || !m) return;
    SetShown(c->HeadTrans, IsOn(K::HeadPortrait) || IsOn(K::HeadFrame));
    const auto* portrait =
        t->HeadPortrait() ? t->HeadPortrait()->GetOrDefault(_currClickHeadPortraitId) : nullptr;
    if (portrait && portrait->ItemId_Ref)
        Common::ItemCfgEx::SetItemIconSprite(*portrait->ItemId_Ref, c->HeadPortrait);
    const auto* frame = t->HeadFrame() ? t->HeadFrame()->GetOrDefault(_currClickHeadFrameId) : nullptr;
    // A frame id without a row hides the frame picture altogether.
    SetShown(c->HeadFrame, frame != nullptr);
    if (frame && frame->ItemId_Ref) Common::ItemCfgEx::SetItemIconSprite(*frame->ItemId_Ref, c->HeadFrame);
    SetShown(c->NickNameTrans, IsOn(K::NickName));
    // The model's record carries the end time, so without one there is no duration to show and the
    // line is hidden.
    const ::App::NickNameDataInfo* owned = m->GetNickNameInfo(_currClickNickNameId);
    SetShown(c->NickNameDuration, owned != nullptr);
    const auto* nick = t->NickName() ? t->NickName()->GetOrDefault(_currClickNickNameId) : nullptr;
    if (!nick) return;
    if (nick->ItemId_Ref)
        StaticHelper::SetImageSpriteByRes(c->NickName, nick->ItemId_Ref->ResAltasName,
                                          nick->ItemId_Ref->ResIcon);
    SetText(c->NickNameGetWay, "获得方式：<color=#FED845>" + std::string(nick->GetWay) + "</color>");
    // A permanent nickname shows 永久 and its end time is not read. Otherwise the time left is
    // worked out at this moment and stays on screen unchanged until the next refresh.
    if (owned)
        SetText(c->NickNameDuration, owned->isforever() ? std::string("持续时长：<color=#7CCE46>永久</color>")
                                                        : "持续时长：<color=#7CCE46>" +
                                                              GetDuration(owned->endtime()) + "</color>");
}

// The Name and Desc texts are shared with the frame tab, which is why OnTogChange runs the refresh
// of the tab that came on.
void IndividuationSettingView::RefreshHeadPortraitInfo() {
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || !t) return;
    const auto* row = t->HeadPortrait() ? t->HeadPortrait()->GetOrDefault(_currClickHeadPortraitId) : nullptr;
    if (row) {
        if (row->ItemId_Ref) SetText(c->Name, std::string(row->ItemId_Ref->Name));
        SetText(c->Desc, std::string(row->Desc));
    }
    Fill(c->HeadPortraitGridAdapter, K::HeadPortrait, _currClickHeadPortraitId);
}

// Takes the same path as the portraits: texts from the selected row if there is one, then the
// grid, which is filled even when the id has no row.
void IndividuationSettingView::RefreshHeadFrameInfo() {
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || !t) return;
    const auto* row = t->HeadFrame() ? t->HeadFrame()->GetOrDefault(_currClickHeadFrameId) : nullptr;
    if (row) {
        if (row->ItemId_Ref) SetText(c->Name, std::string(row->ItemId_Ref->Name));
        SetText(c->Desc, std::string(row->Desc));
    }
    Fill(c->HeadFrameGridAdapter, K::HeadFrame, _currClickHeadFrameId);
}

void IndividuationSettingView::RefreshNickNameInfo() {
    const auto& c = controller();
    // Fill would activate the nickname grid, so this stops unless its tab is open. The nickname's
    // picture and texts are drawn by RefreshPlayerInfo, which leaves only the grid to do here.
    if (!c.IsAlive() || !IsOn(K::NickName)) return;
    Fill(c->NickNameGridAdapter, K::NickName, _currClickNickNameId);
}

// The button has three states: hidden for an item that is not owned, grey with 使用中 for the worn
// one, plain with 使用 for the rest. With id 3 worn and id 5 owned and selected, it is shown, not
// grey, and reads 使用.
void IndividuationSettingView::RefreshUseBtn() {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    // When neither head toggle is on, the nickname tab is assumed.
    const K kind = IsOn(K::HeadPortrait) ? K::HeadPortrait : IsOn(K::HeadFrame) ? K::HeadFrame : K::NickName;
    const std::int32_t selected = kind == K::HeadPortrait ? _currClickHeadPortraitId
                                  : kind == K::HeadFrame  ? _currClickHeadFrameId
                                                          : _currClickNickNameId;
    const bool inUse = selected == WornId(kind);
    SetShown(c->UseBtn, IsOwned(kind, selected));
    if (c->UseBtn.IsAlive()) Common::SetGrey(c->UseBtn->GetComponent<Vell::Image>(), inUse, greyToken_);
    SetText(c->UseBtnDesc, inUse ? "使用中" : "使用");
}

// Sends at most one command, for the selection of the first tab found on. Nothing is redrawn here;
// that waits for the success event, so the panel never shows a change before it is reported.
void IndividuationSettingView::OnReplaceIndividuationItem() {
    auto& game = GameArchitecture::Interface();
    const std::pair<K, std::int32_t> tabs[] = {{K::HeadPortrait, _currClickHeadPortraitId},
                                               {K::HeadFrame, _currClickHeadFrameId},
                                               {K::NickName, _currClickNickNameId}};
    for (const auto& [kind, id] : tabs) {
        if (!IsOn(kind)) continue;
        // Tested before ownership, so a tap on the greyed button of the worn item ends silently,
        // without a toast.
        if (id == WornId(kind)) return;
        if (!IsOwned(kind, id)) return ProfileToast("未获得");
        if (kind == K::HeadPortrait) game.SendCommand(ReplaceHeadPortraitCommonad(id));
        if (kind == K::HeadFrame) game.SendCommand(ReplaceHeadFrameCommonad(id));
        if (kind == K::NickName) game.SendCommand(ReplaceNickNameCommonad(id));
        return;
    }
}

}  // namespace App::Runtime::Profile
