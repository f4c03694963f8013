/*
 * Shows a tab for each open operation activity and opens the chosen activity's screen under the
 * hub's child node. OnShow and the server's result event both lead to RefreshView, which fetches
 * and sorts the open activities, binds them to tabs and selects the first through ChangeView. A
 * tap on a tab goes to ChangeView as well, so _lastTitleBtn and _activityType together hold the
 * current selection. Tab records are kept per tab object and reused between refreshes. The atlas
 * loaded in OnPreload is released in OnDestroy.
 */
#include "App/Runtime/Activities/Views/OperationActivityView.h"

#include <algorithm>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Activities/OperationActivityEvents.h"
#include "App/Runtime/Activities/OperationActivityModel.h"
#include "App/Runtime/Activities/OperationActivitySystem.h"
#include "App/Runtime/Common/RedDotSystem.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Activities {
namespace {

using namespace Common::ViewKit;
using Common::RedDotSystem;
using Kind = cfg::OperationActivityType;

constexpr const char* kAtlas = "OperationActivityAtlas";
constexpr int kTitleSortingLayer = 103;
// Name by which Set finds the dot under a tab. While no child has this name, Set leaves visibility
// alone and only registers the dot.
constexpr const char* kRedDotObject = "RedDotTip(Clone)";

}  // namespace

ORU_REGISTER_VIEW(OperationActivityView);

// ---- A tab ----

ActivityTitleBtn::ActivityTitleBtn(const Vell::Ref<Vell::GameObject>& root) : Object(root) {
    if (!root.IsAlive()) return;
    const Vell::Ref<Vell::Transform> t = root->transform();
    Button = root->GetComponent<Vell::Button>();
    Name = ChildAs<Vell::UI::Text>(t, "Name");
    High = ChildObject(t, "High");
    Default = ChildObject(t, "Default");
    RedDotTipUI = root->GetComponentInChildren<Common::RedDotTipUI>(true);
    if (!RedDotTipUI.IsAlive()) RedDotTipUI = root->AddComponent<Common::RedDotTipUI>();
    // The listener is added once per record and reads the action through a weak pointer: a later
    // Set changes what a tap does without adding a listener, and a tap after the record is
    // destroyed does nothing.
    const std::weak_ptr<std::function<void()>> action = _action;
    StaticHelper::BtnAddlistener(Button, [action] {
        if (const auto a = action.lock(); a && *a) (*a)();
    });
}

void ActivityTitleBtn::Set(const std::string& name, std::function<void()> action,
                           const std::string& redDotName) {
    SetText(Name, name);
    *_action = std::move(action);
    const Vell::Ref<Vell::GameObject> dot =
        Object.IsAlive() ? ChildObject(Object->transform(), kRedDotObject) : Vell::Ref<Vell::GameObject>();
    // A reused tab whose dot an earlier kind hid shows it again for a kind with one.
    if (dot.IsAlive()) dot->SetActive(!redDotName.empty());
    if (!redDotName.empty() && RedDotTipUI.IsAlive()) RedDotTipUI->Register(redDotName);
}

void ActivityTitleBtn::Select(bool IsSelect) {
    SetShown(High, IsSelect);
    SetShown(Default, !IsSelect);
}

// ---- The hub ----

OperationActivityView::OperationActivityView() {
    // A kind with no entry here gets an empty dot name in RefreshView, which hides its tab's dot.
    _redDotNameDic = {
        {Kind::VitalityType, RedDotSystem::ActivityVitality()},
        {Kind::CuriosaExchange, RedDotSystem::ActivityCuriosa()},
        {Kind::RechargeDay, RedDotSystem::RechargeDay()},
        {Kind::AccruedRecharge, RedDotSystem::AccruedRecharge()},
        {Kind::WishBox, RedDotSystem::WishBox()},
    };
}

// For a kind that yields null, ChangeView still highlights the tab but opens no screen.
const char* OperationActivityView::ChildViewName(Kind type) {
    switch (type) {
        case Kind::VitalityType:
            return "ActivityVitalityView";
        case Kind::WishBox:
            return "WishBoxView";
        case Kind::CuriosaExchange:
            return "CuriosaView";
        case Kind::AccruedRecharge:
            return "AccruedRechargeView";
        case Kind::RechargeDay:
            return "RechargeDayView";
        default:
            return nullptr;
    }
}

Vell::Task<void> OperationActivityView::OnPreload() {
    co_await UIView::OnPreload();
    // A failed atlas is reported and the hub opens without its art, rather than never.
    auto done = std::make_shared<bool>(false);
    // The flag is set before the result is checked, so a failed load also ends the wait below. The
    // callback and the wait condition share ownership of it, so neither depends on this
    // coroutine's locals.
    Oru::Core::Manager::ResManager::LoadSpriteAtlasAsync(kAtlas, [done](Vell::Ref<Vell::SpriteAtlas> atlas) {
        *done = true;
        if (!atlas.IsSet())
            Vell::Log::Error(std::string("OperationActivityView: the atlas \"") + kAtlas +
                             "\" could not be loaded");
    });
    const std::function<bool()> loaded = [done] { return *done; };
    co_await Vell::WaitUntil(loaded);
}

void OperationActivityView::OnCreate() {
    UIView::OnCreate();
    _operationActivityModel = ModelOf<OperationActivityModel>();
    _operationActivitySystem = SystemOf<OperationActivitySystem>();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("OperationActivityViewController is null");
        return;
    }
    if (c->TitleCanvas.IsAlive()) {
        c->TitleCanvas->overrideSorting = true;
        c->TitleCanvas->sortingLayerID(kTitleSortingLayer);
    }
    StaticHelper::BtnAddlistener(c->CloseBtn, BindWeak(this, [](OperationActivityView& v) { v.Close(); }));
    // The registration is tied to the controller's object. A result event rebuilds the tabs and
    // goes back to the first one, even if the player had picked another.
    RegisterUntilDestroyed<OperationActivityResultEvent>(
        c->gameObject(), BindWeak(this, [](OperationActivityView& v, const OperationActivityResultEvent&) {
            v.RefreshView(true);
        }));
}

void OperationActivityView::OnShow() {
    UIView::OnShow();
    // The selection must be cleared before RefreshView. Only a null _lastTitleBtn lets the first
    // tab past the early return in ChangeView, since _activityType is reset to VitalityType and
    // that may be the first tab's own kind.
    if (_lastTitleBtn) _lastTitleBtn->Select(false);
    _lastTitleBtn = nullptr;
    _activityType = Kind::VitalityType;
    RefreshView(false);
    const auto& c = controller();
    if (c.IsAlive() && c->TitleBtnScrollRect.IsAlive())
        c->TitleBtnScrollRect->horizontalNormalizedPosition(0);
}

void OperationActivityView::OnDestroy() {
    // _lastTitleBtn points into a record owned by _activityTitle, so it is dropped before the
    // records are.
    _lastTitleBtn = nullptr;
    _activityTitle.clear();
    Oru::Core::Manager::ResManager::Unload(kAtlas);
    UIView::OnDestroy();
}

void OperationActivityView::RefreshView(bool fromEvent) {
    const auto& c = controller();
    if (!c.IsAlive() || !c->TitleBtnScrRoot.IsAlive() || _operationActivitySystem == nullptr) return;
    if (fromEvent) {
        if (_lastTitleBtn) _lastTitleBtn->Select(false);
        _lastTitleBtn = nullptr;
    }
    std::vector<OperationActivityData*> datas = _operationActivitySystem->GetOpenOperationActivityData(1);
    const Vell::Ref<Vell::Transform> root = c->TitleBtnScrRoot;
    // Asks for one child per open activity; the loop below still stops at childCount, so a shorter
    // strip is never indexed past its end.
    StaticHelper::SetTranChild(root, static_cast<std::int32_t>(datas.size()));
    if (datas.empty()) return;
    // An activity without a config row sorts as 0 and later gets an empty name.
    const auto sortOf = [](const OperationActivityData* d) {
        const cfg::OperationActivityCfg* row = d->ActivityCfg();
        return row ? row->ActivitySort : 0;
    };
    // Equal sort values keep the order the system returned: sorts 20, 10, 10 become the two 10s in
    // their old order, then 20.
    std::stable_sort(datas.begin(), datas.end(),
                     [&](const auto* a, const auto* b) { return sortOf(a) < sortOf(b); });
    for (std::size_t i = 0; i < datas.size() && static_cast<int>(i) < root->childCount(); ++i) {
        const Vell::Ref<Vell::GameObject> tab = root->GetChild(static_cast<int>(i))->gameObject();
        // Records are keyed by the tab object's address, so a reused tab finds its record again.
        // The raw btn captured in the action stays valid because the record lives on the heap
        // until OnDestroy clears the map.
        auto& slot = _activityTitle[tab.get()];
        if (!slot) slot = std::make_unique<ActivityTitleBtn>(tab);
        ActivityTitleBtn* btn = slot.get();
        const Kind kind = datas[i]->Type;
        const cfg::OperationActivityCfg* row = datas[i]->ActivityCfg();
        const auto dot = _redDotNameDic.find(kind);
        btn->Set(row ? std::string(row->ActivityName) : std::string(),
                 BindWeak(this, [btn, kind](OperationActivityView& v) { v.ChangeView(btn, kind); }),
                 dot != _redDotNameDic.end() ? dot->second : std::string());
        // True for the first tab only, as ChangeView sets _lastTitleBtn; the remaining tabs are
        // just bound.
        if (_lastTitleBtn == nullptr) ChangeView(btn, kind);
    }
}

void OperationActivityView::ChangeView(ActivityTitleBtn* titleBtn, Kind activityType) {
    // Compares kinds, not buttons: tapping the tab of the kind already shown does not open its
    // screen a second time.
    if (_lastTitleBtn != nullptr && activityType == _activityType) return;
    if (_lastTitleBtn) _lastTitleBtn->Select(false);
    // The selection is recorded before the screen is looked up, so the highlight follows the tap
    // even when no screen can be opened.
    _activityType = activityType;
    _lastTitleBtn = titleBtn;
    if (titleBtn) titleBtn->Select(true);
    const char* name = ChildViewName(activityType);
    const auto& c = controller();
    if (name == nullptr || !c.IsAlive()) return;
    const auto* entry = Oru::Core::UI::UIViewRegistry::FindByName(name);
    if (!entry) {
        Vell::Log::Warning(std::string("OperationActivityView: ") + name + " is not part of this build");
        return;
    }
    // The hub passes itself as parent, with ChildViewRoot as the place for the child. The open is
    // not awaited.
    Oru::Core::UI::UIManager::Instance()
        ->OpenView(entry->type, {}, Oru::Core::UI::ParentViewInfo{shared_from_this(), c->ChildViewRoot})
        .Forget();
}

}  // namespace App::Runtime::Activities
