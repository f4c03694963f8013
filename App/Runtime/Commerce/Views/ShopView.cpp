/*
 * Runs the shop as two cooperating views: a host that opens the chosen tab's screen under its
 * content node, and a frame that owns the toggles, markers, privilege bar and draw animation. A
 * toggle switched on runs ChangeView, which updates the frame and sends the tag command; the host
 * opens a tab when it receives ChangeShopTagEvent. Outside requests to switch tabs just flip a
 * toggle, so they take the same path. A multiple draw raises a mask, plays its box animation and
 * ends in the reward view, with a serial number telling the current draw from older ones.
 */
#include "App/Runtime/Commerce/Views/ShopView.h"

#include <algorithm>
#include <string>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Views/CommonGainRewardView.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Anim/SkeletonDataAsset.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Commerce {

using namespace Common::ViewKit;
using Oru::Core::Manager::ResManager;
using Oru::Core::UI::UIManager;
using Oru::Core::UI::UIViewRegistry;

ORU_REGISTER_VIEW(ShopView);
ORU_REGISTER_VIEW(ShopCommonView);

namespace {

// An empty function for the sprite setter's callback argument. It has no target, so calling it
// untested would throw std::bad_function_call.
const std::function<void(const Vell::Ref<Vell::Image>&)> kNoCallback;

// Gives a borrowed pointer that may be null, so callers test it before use and fetch it afresh
// instead of storing it.
Common::ItemManager* Items() {
    return Common::ItemManager::Instance().get();
}

}  // namespace

// ---- The tab host ----

const char* ShopView::TabViewName(cfg::ShopTagType type) {
    // There is no default label, so a compiler can warn when a new tag is added without a case. A
    // value outside the four falls through to null, which OpenViewByType takes as nothing to open.
    switch (type) {
        case cfg::ShopTagType::ChouKa:
            return "ChouKaView";
        case cfg::ShopTagType::Res:
            return "ShopResView";
        case cfg::ShopTagType::XingShang:
            return "XingShangView";
        case cfg::ShopTagType::HeiShi:
            return "HeiShiView";
    }
    return nullptr;
}

// Covers the same tags as TabViewName. OpenViewByType relies on that: it tests the view name alone
// before using this result, so a new tag needs a case in both.
const char* ShopView::TabBackground(cfg::ShopTagType type) {
    switch (type) {
        case cfg::ShopTagType::ChouKa:
            return "Store_Desk_2_1";
        case cfg::ShopTagType::Res:
            return "Store_Desk_4_1";
        case cfg::ShopTagType::XingShang:
        case cfg::ShopTagType::HeiShi:
            return "Store_Desk_3_1";
    }
    return nullptr;
}

Vell::Task<void> ShopView::OnPreload() {
    co_await UIView::OnPreload();
    // The load callbacks capture this shared counter and not the view, so an answer that arrives
    // after the view is gone still has a valid number to decrease.
    const std::shared_ptr<std::int32_t> outstanding = _outstanding;
    *outstanding = static_cast<std::int32_t>(kPreloads.size());
    // The counter is set to the full six before the first request. A load that answers at once
    // then takes it from 6 to 5; setting it after the loop would wipe out such early answers and
    // make the wait run to its deadline.
    for (const char* address : kPreloads)
        ResManager::LoadAssetAsync<Vell::SkeletonDataAsset>(
            address, [outstanding, address](Vell::Ref<Vell::SkeletonDataAsset> data) {
                // A failed load is reported and counted: the boxes then load their art when they show.
                if (!data.IsSet()) Vell::Log::Error(std::string("ShopView: cannot load ") + address);
                --*outstanding;
            });
    // The deadline is fixed once, after all the requests are issued. If the clock reads 42.0 here,
    // the wait ends at 52.0 at the latest, however many loads are still open.
    const double deadline = Vell::Time::realtimeSinceStartup + kPreloadTimeoutSeconds;
    const std::function<bool()> done = [outstanding, deadline] {
        return *outstanding <= 0 || Vell::Time::realtimeSinceStartup >= deadline;
    };
    co_await Vell::WaitUntil(done);
    // Running out of time is reported but does not stop the opening. Loads that answer later still
    // lower the shared counter.
    if (*outstanding > 0)
        Vell::Log::Error("ShopView: " + std::to_string(*outstanding) +
                         " box animations did not load in time");
}

void ShopView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    // The subscription is bound to the controller's object, or to an empty reference when there is
    // no live controller. The handler holds the view weakly, so the registration does not keep it
    // alive.
    RegisterUntilDestroyed<ChangeShopTagEvent>(
        c.IsAlive() ? c->gameObject() : Vell::Ref<Vell::GameObject>(),
        BindWeak(this, [](ShopView& v, const ChangeShopTagEvent& e) { v.OpenViewByType(e.TagType); }));
}

void ShopView::OnDestroy() {
    // Gives back each address requested in OnPreload, one Unload per load, whether or not that
    // load succeeded. Both loops use kPreloads, so an address added there is released here too.
    for (const char* address : kPreloads) ResManager::Unload(address);
    UIView::OnDestroy();
}

void ShopView::OpenViewByType(cfg::ShopTagType type) {
    const auto& c = controller();
    // Without a live controller there is neither a background nor a content node to open a tab
    // under, so the host closes itself.
    if (!c.IsAlive()) {
        Close();
        return;
    }
    const char* name = TabViewName(type);
    if (!name) return;
    // The background is set before the registry lookup, so it changes even if the lookup finds no
    // view and the method stops at the warning.
    StaticHelper::SetImageSpriteByRes(c->Bg, TabBackground(type), kNoCallback);
    const auto* entry = UIViewRegistry::FindByName(name);
    if (!entry) {
        Vell::Log::Warning(std::string("ShopView: ") + name + " is not part of this build");
        return;
    }
    // The tab gets this view as its parent and Content as its node. shared_from_this requires the
    // host to be owned by a shared_ptr, and the opening is not awaited, so this method returns
    // before the tab need be ready.
    UIManager::Instance()
        ->OpenView(entry->type, {}, Oru::Core::UI::ParentViewInfo{shared_from_this(), c->Content})
        .Forget();
}

// ---- The frame ----

void ShopCommonView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    // The group is optional: if the node or component is missing, the toggles are still wired,
    // only without being joined to a group.
    const Vell::Ref<Vell::ToggleGroup> group = c->ToggleGroupRect.IsAlive()
                                                   ? c->ToggleGroupRect->GetComponent<Vell::ToggleGroup>()
                                                   : Vell::Ref<Vell::ToggleGroup>();
    const std::pair<Vell::Ref<Vell::Toggle>, cfg::ShopTagType> toggles[] = {
        {c->ChouKaToggle, cfg::ShopTagType::ChouKa},
        {c->ResToggle, cfg::ShopTagType::Res},
        {c->XingShangToggle, cfg::ShopTagType::XingShang},
        {c->HeiShiToggle, cfg::ShopTagType::HeiShi}};
    for (const auto& [toggle, tag] : toggles) {
        if (!toggle.IsAlive()) continue;
        if (group.IsSet()) toggle->group(group);
        // Clearing first leaves one listener per toggle, so a flip runs ChangeView or CloseView
        // once and sends one tag command.
        toggle->onValueChanged.RemoveAllListeners();
        // The tag is copied into the closure under a new name, since C++17 does not allow a
        // structured binding to be captured directly. Each toggle thus keeps its own tag after the
        // loop ends.
        toggle->onValueChanged.AddListener(BindWeak(this, [type = tag](ShopCommonView& v, bool on) {
            if (on)
                v.ChangeView(type);
            else
                v.CloseView(type);
        }));
    }
    StaticHelper::BtnAddlistener(c->ShowVipBtn,
                                 [] { Oru::Core::UI::UIManager::OpenByName("PrivilegeView"); });
    const Vell::Ref<Vell::GameObject> owner = c->gameObject();
    RegisterUntilDestroyed<SuccessMultipleLotteryEvent>(
        owner, BindWeak(this, [](ShopCommonView& v, const SuccessMultipleLotteryEvent& e) {
            v.OnSuccessLottery(e);
        }));
    RegisterUntilDestroyed<ShopTagChangeEvent>(
        owner, BindWeak(this, [](ShopCommonView& v, const ShopTagChangeEvent& e) { v.OnShopTagChange(e); }));
    // Unlike the two events above, this listener is not tied to the owner object. It is kept in a
    // member because OnDestroy has to pass the same listener back to unregister it.
    _onVipExp = Common::ItemHasEvent::ValueListener::Bind<&ShopCommonView::OnVipExp>(this);
    if (auto* items = Items())
        items->RegisterOnValueChangedWithInitValue(Common::ItemFlag::VipExp, _onVipExp);
}

void ShopCommonView::OnDestroy() {
    // The listener is still empty if OnCreate returned early for want of a controller. Clearing it
    // afterwards makes a second pass through here skip the unregistering.
    if (_onVipExp) {
        if (auto* items = Items()) items->UnRegisterOnValueChanged(Common::ItemFlag::VipExp, _onVipExp);
        _onVipExp = {};
    }
    UIView::OnDestroy();
}

// The reported value is ignored because RefreshVip reads the points itself, so the bar is computed
// the same way whether a tab change or a points change asked for it.
void ShopCommonView::OnVipExp(std::int64_t) {
    RefreshVip();
}

void ShopCommonView::OnShow() {
    UIView::OnShow();
    const auto p = param();
    const auto& c = controller();
    if (!p || !c.IsAlive()) return;
    GameArchitecture::Interface().SendCommand(EnterShopCommand{});
    // The privilege bar and the merchant's hours belong to single tabs. Both start hidden, and
    // ChangeView brings them back when their tab is entered.
    SetShown(c->VipTrans, false);
    if (c->XingShangTime.IsAlive()) SetShown(c->XingShangTime->gameObject(), false);
    RefreshXingShangTime();
    const bool payable = StaticHelper::IsCanPay() && StaticHelper::IsAuditPassed();
    if (c->ResToggle.IsAlive()) SetShown(c->ResToggle->gameObject(), payable);
    // Hiding the resources marker along with its toggle leaves both rows with the same three
    // entries for the layout pass below. The other two markers are shown because an inactive one
    // would take no place in the row.
    if (!payable) {
        SetShown(c->ResSelect, false);
        SetShown(c->XingShangSelect, true);
        SetShown(c->HeiShiSelect, true);
    }
    // The markers line up with the toggles that show, then stay put while they are switched.
    if (c->ToggleGroupRect.IsAlive()) Vell::LayoutRebuilder::ForceRebuildLayoutImmediate(*c->ToggleGroupRect);
    if (c->SelectGroupRect.IsAlive()) Vell::LayoutRebuilder::ForceRebuildLayoutImmediate(*c->SelectGroupRect);
    // Every marker stays hidden until its tab is entered, the lottery's and the resources' too: the asset
    // shows all four for the layout pass.
    for (const auto& marker : {c->ChouKaSelect, c->ResSelect, c->XingShangSelect, c->HeiShiSelect})
        SetShown(marker, false);
    // The groups are switched off only after the rebuild has placed their children. Left on, they
    // would close up the row as markers are hidden and shown.
    if (c->ToggleGroupHorizontal.IsAlive()) c->ToggleGroupHorizontal->enabled(false);
    if (c->SelectGroupHorizontal.IsAlive()) c->SelectGroupHorizontal->enabled(false);
    cfg::ShopTagType tag = p->TagType;
    // The resources tab is a paid entry: without payments the shop opens on the lottery boxes instead.
    if (tag == cfg::ShopTagType::Res && !payable) tag = cfg::ShopTagType::ChouKa;
    // The lottery tab calls ChangeView directly because OnClose leaves its toggle on, and setting
    // it on again would be no change for the listener to report. The other tabs are entered by
    // flipping their toggle, which reaches ChangeView through the listener.
    switch (tag) {
        case cfg::ShopTagType::ChouKa:
            ChangeView(tag);
            break;
        case cfg::ShopTagType::Res:
            if (c->ResToggle.IsAlive()) c->ResToggle->isOn(true);
            break;
        case cfg::ShopTagType::XingShang:
            if (c->XingShangToggle.IsAlive()) c->XingShangToggle->isOn(true);
            break;
        case cfg::ShopTagType::HeiShi:
            if (c->HeiShiToggle.IsAlive()) c->HeiShiToggle->isOn(true);
            break;
    }
}

void ShopCommonView::OnClose() {
    const auto& c = controller();
    // Returns the toggles to the starting state OnShow counts on. If another tab was on, this flip
    // runs the listeners, so it comes before the exit command.
    if (c.IsAlive() && c->ChouKaToggle.IsAlive()) c->ChouKaToggle->isOn(true);
    GameArchitecture::Interface().SendCommand(ExitShopCommand{});
    UIView::OnClose();
}

void ShopCommonView::ChangeView(cfg::ShopTagType type) {
    const auto& c = controller();
    // The controller check covers just the switch. The tag command after it is sent even when
    // there are no widgets to update.
    if (c.IsAlive()) switch (type) {
            case cfg::ShopTagType::ChouKa:
                SetShown(c->ChouKaSelect, true);
                break;
            case cfg::ShopTagType::Res:
                // The bar is filled before it is shown, so it does not appear with old numbers.
                RefreshVip();
                SetShown(c->VipTrans, true);
                SetShown(c->ResSelect, true);
                break;
            case cfg::ShopTagType::XingShang:
                if (c->XingShangTime.IsAlive()) SetShown(c->XingShangTime->gameObject(), true);
                SetShown(c->XingShangSelect, true);
                GameArchitecture::Interface().SendCommand(EnterXingShangCommand{});
                break;
            case cfg::ShopTagType::HeiShi:
                SetShown(c->HeiShiSelect, true);
                break;
        }
    // One command object is reused for every tab change, so its tag has to be set before each
    // send.
    _changeShopTagCommand.TagType = type;
    GameArchitecture::Interface().SendCommand(_changeShopTagCommand);
}

// Undoes what ChangeView showed for the same tag, so a widget added to one switch needs its
// counterpart in the other. It sends no command: the toggle that comes on reports the new tab.
void ShopCommonView::CloseView(cfg::ShopTagType type) {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    switch (type) {
        case cfg::ShopTagType::ChouKa:
            SetShown(c->ChouKaSelect, false);
            break;
        case cfg::ShopTagType::Res:
            SetShown(c->VipTrans, false);
            SetShown(c->ResSelect, false);
            break;
        case cfg::ShopTagType::XingShang:
            if (c->XingShangTime.IsAlive()) SetShown(c->XingShangTime->gameObject(), false);
            SetShown(c->XingShangSelect, false);
            break;
        case cfg::ShopTagType::HeiShi:
            SetShown(c->HeiShiSelect, false);
            break;
    }
}

void ShopCommonView::RefreshVip() {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    const auto* privilege = UtilityOf<Common::IPrivilegeQueries>();
    const std::int32_t level = privilege ? privilege->PrivilegeLevel() : 0;
    SetText(c->VipLevel, std::to_string(level));
    const cfg::Tables* t = Tables();
    const auto* table = t ? t->Privilege() : nullptr;
    // The top level is found by scanning all rows, so the result does not depend on their order in
    // the table.
    std::int32_t maxLevel = 0;
    if (table)
        for (const auto* row : table->DataList()) maxLevel = std::max(maxLevel, row->Level);
    // Looks up the row of the next level, or of the current one at the top. With a maximum of 10,
    // level 3 reads row 4 and level 10 reads row 10 again. A missing row gives a threshold of 0.
    const auto* next = table ? table->GetOrDefault(level < maxLevel ? level + 1 : level) : nullptr;
    const std::int32_t exp = next ? next->Exp : 0;
    const auto* items = Items();
    const Common::Item* points = items ? items->GetItemByFlag(Common::ItemFlag::VipExp) : nullptr;
    const std::int64_t have = points ? points->LeftNum() : 0;
    // The text is not capped, while the bar is: 150 points against a threshold of 100 read 150/100
    // with a fill of 1.0.
    SetText(c->VipExp, Vell::Lang::StringFormat::Format("{0}/{1}", have, exp));
    // A row without a threshold counts as reached.
    const double fill = exp > 0 ? std::min(static_cast<double>(have) / exp, 1.0) : 1.0;
    // The width is the fill times the full 682 units, so 50 of 200 points give 0.25 and a bar
    // 170.5 wide.
    if (c->VipProgress.IsAlive())
        c->VipProgress->SetSizeWithCurrentAnchors(Vell::RectTransform::Axis::Horizontal,
                                                  static_cast<float>(fill * kVipBarWidth));
}

void ShopCommonView::RefreshXingShangTime() {
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || !t || !t->Vertical()) return;
    const auto& hours = t->Vertical()->ShopXingShangRefreshTime();
    // The text below reads entries 0 to 2, so a shorter list would be indexed past its end. Hours
    // after the third are not shown.
    if (hours.size() < 3) {
        Vell::Log::Error("ShopCommonView: the merchant needs three refresh hours, the data give " +
                         std::to_string(hours.size()));
        return;
    }
    SetText(c->XingShangTime, Vell::Lang::StringFormat::Format(
                                  "每日<color=#EDCC31>{0}</color>点/<color=#EDCC31>{1}</color>点/<color="
                                  "#EDCC31>{2}</color>点系统自动刷新商品",
                                  hours[0].Hour, hours[1].Hour, hours[2].Hour));
}

void ShopCommonView::OnShopTagChange(const ShopTagChangeEvent& e) {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    // Applies the same payment test as OnShow, but drops the request and stays on the current tab,
    // where OnShow would fall back to the lottery.
    if (e.TagType == cfg::ShopTagType::Res && (!StaticHelper::IsCanPay() || !StaticHelper::IsAuditPassed()))
        return;
    Vell::Ref<Vell::Toggle> toggle;
    switch (e.TagType) {
        case cfg::ShopTagType::ChouKa:
            toggle = c->ChouKaToggle;
            break;
        case cfg::ShopTagType::Res:
            toggle = c->ResToggle;
            break;
        case cfg::ShopTagType::XingShang:
            toggle = c->XingShangToggle;
            break;
        case cfg::ShopTagType::HeiShi:
            toggle = c->HeiShiToggle;
            break;
    }
    // Only the toggle is flipped; its listener then runs ChangeView, which keeps toggle, marker
    // and tag command in step.
    if (toggle.IsAlive()) toggle->isOn(true);
}

void ShopCommonView::OnSuccessLottery(const SuccessMultipleLotteryEvent& e) {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    // The mask goes up before anything can fail, and the failure branches below lower it again
    // through EndBoxAnimation.
    SetShown(c->Mask, true);
    // Each draw takes a new number, and its callbacks compare theirs with the latest. If draw 2
    // starts while draw 1 is loading, the callbacks holding 1 do nothing and the mask stays up for
    // draw 2.
    const int serial = ++_animationSerial;
    std::shared_ptr<const ::Server::CommonReward> reward = e.Reward;
    const cfg::Shop::CardPoolCfg* pool = e.CardPoolCfg;
    Vell::Ref<Vell::SkeletonGraphic> skeleton;
    if (c->BoxSkeleton.IsAlive()) {
        skeleton = c->BoxSkeleton->GetComponent<Vell::SkeletonGraphic>();
        // The component is added on the first draw and found again by later ones, so the object
        // does not collect several skeletons.
        if (!skeleton.IsSet()) skeleton = c->BoxSkeleton->AddComponent<Vell::SkeletonGraphic>();
    }
    if (!pool || !skeleton.IsAlive()) {
        // Without the animation the reward is shown straight away rather than leave the mask up.
        Vell::Log::Warning("ShopCommonView: a multiple draw came back without its box animation");
        EndBoxAnimation(std::move(reward));
        return;
    }
    // Both strings are copied because the load handler uses them after this method, and the event
    // passed to it, may be gone.
    const std::string animation(pool->OpenAnimation);
    const std::string address(pool->OpenSkeleton);
    Vell::SkeletonGraphic* spine = skeleton.get();
    // The skeleton owns its load and so this handler; the view is reached weakly.
    spine->SetData(
        address, BindWeak(this, [serial, spine, animation, address, reward](ShopCommonView& v, bool loaded) {
            if (serial != v._animationSerial) return;
            const auto& data = spine->skeletonDataAsset;
            // A successful load is not enough: the named animation must also exist in the data,
            // otherwise the reward is shown without it.
            if (!loaded || !data.IsSet() || !data->FindAnimation(animation)) {
                Vell::Log::Warning("ShopCommonView: no animation " + animation + " in " + address);
                return v.EndBoxAnimation(reward);
            }
            spine->Initialize(true);
            // The animation plays on track 0 without looping, so its Complete event marks the end
            // of a single run.
            const std::shared_ptr<Vell::TrackEntry> entry = spine->SetAnimation(0, animation, false);
            if (!entry) return v.EndBoxAnimation(reward);
            // The handler needs its own id to remove itself, but Add returns that id only after
            // the handler has been built. The shared cell bridges this: it is captured holding 0
            // and filled in by the assignment.
            auto id = std::make_shared<int>(0);
            *id = entry->Complete.Add(
                BindWeak(&v, [serial, reward, id](ShopCommonView& w, Vell::TrackEntry& done) {
                    // The handler is removed before the serial test, so it is detached even when a
                    // newer draw has made it out of date.
                    done.Complete.Remove(*id);
                    if (serial == w._animationSerial) w.EndBoxAnimation(reward);
                }));
        }));
}

// The common end of a multiple draw, with or without its animation. The reward view is opened
// first and needs no controller; the check guards only the lowering of the mask.
void ShopCommonView::EndBoxAnimation(std::shared_ptr<const ::Server::CommonReward> reward) {
    auto p = std::make_shared<Common::CommonGainRewardParam>();
    p->Reward = std::move(reward);
    UIManager::Instance()->OpenView<Common::CommonGainRewardView>(p).Forget();
    const auto& c = controller();
    if (c.IsAlive()) SetShown(c->Mask, false);
}

}  // namespace App::Runtime::Commerce
