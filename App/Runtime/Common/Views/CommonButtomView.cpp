/*
 * Runs the bottom tab bar: it marks the selected tab and swaps the screens belonging to the tabs.
 * Taps and change events both end in Switch, a coroutine that opens the new tab's screens one
 * after another, and moves the selection and closes the old ones once they have all opened.
 * CurrViewType names the tab in effect throughout, and OpeningView turns further requests away
 * while a switch is waiting. A failed switch closes what it opened and leaves the old tab
 * selected.
 */
#include "App/Runtime/Common/Views/CommonButtomView.h"

#include <exception>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/AudioPathHelper.h"
#include "App/Runtime/Common/Views/ShopViewParams.h"
#include "Oru/Core/Audio/AudioManager.h"
#include "Oru/Core/EventSystems/UnregisterOnDestroyTrigger.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Common {
namespace {

using Oru::Core::UI::UIManager;
using Oru::Core::UI::UIViewRegistry;

ORU_REGISTER_COMPONENT(CommonButtomView, .Field("CurrViewType", &CommonButtomView::CurrViewType));

// A ViewType cast from an integer can hold a value outside the enum, for example 7, which is
// refused here. The bound 4 must move with the enum, as must the loop in Awake.
bool IsTab(ViewType type) {
    const auto v = static_cast<std::int32_t>(type);
    return v >= 0 && v <= 4;
}

}  // namespace

// The order matters to Switch, which awaits these one by one. Both shop screens receive the same
// tag, each in its own parameter type; the other tabs open a single screen without a parameter.
std::vector<CommonButtomView::TabScreen> CommonButtomView::ScreensOf(ViewType type,
                                                                     cfg::ShopTagType shopTag) {
    switch (type) {
        case ViewType::Shop: {
            auto shop = std::make_shared<ShopViewParam>(shopTag);
            auto common = std::make_shared<ShopCommonViewParam>(shopTag);
            return {{"ShopView", shop}, {"ShopCommonView", common}};
        }
        case ViewType::Hero:
            return {{"EquipView", nullptr}};
        case ViewType::Challenge:
            return {{"MainView", nullptr}};
        case ViewType::Cheats:
            return {{"CheatsView", nullptr}};
        case ViewType::Dungeon:
            return {{"DungeonView", nullptr}};
    }
    return {};
}

// The shop closes in the reverse of its opening order. For the other tabs the names come from
// ScreensOf, and the tag passed there has no effect because just the names are kept.
std::vector<std::string> CommonButtomView::ClosedScreensOf(ViewType type) {
    if (type == ViewType::Shop) return {"ShopCommonView", "ShopView"};
    std::vector<std::string> names;
    for (const TabScreen& s : ScreensOf(type, cfg::ShopTagType::ChouKa)) names.push_back(s.name);
    return names;
}

// The event handler captures this, so its registration is tied to the game object and ends with
// it. Setting the starting selection draws the highlight but opens no screen, and a later request
// for that same tab opens none either.
void CommonButtomView::Awake() {
    using Oru::Core::EventSystems::IUnregisterExtension;
    IUnregisterExtension::UnregisterWhenGameObjectDestroyed(
        GameArchitecture::Interface().RegisterEvent<CommonButtonViewChangeEvent>(
            [this](const CommonButtonViewChangeEvent& e) { ChangeViewEvent(e); }),
        gameObject());
    for (std::int32_t i = 0; i <= 4; ++i) {
        const auto type = static_cast<ViewType>(i);
        const Vell::Ref<CanShadowed> tab = TabButton(type);
        if (!tab.IsAlive()) continue;
        // The tab's own button reaches here only once unlocked; a direct raise of
        // its click list is held to the same test.
        StaticHelper::BtnAddlistener(&tab->onClick, [this, type] {
            // The tab and its lock are read at the press, so a tab unlocked after Awake works
            // without binding again.
            const Vell::Ref<CanShadowed> pressed = TabButton(type);
            if (pressed.IsAlive() && pressed->IsUnLock) Onclick(type).Forget();
        });
    }
    SetViewSelectStatus(CurrViewType, true);
    if (auto audio = Oru::Core::Audio::AudioManager::Instance(); audio.IsAlive())
        audio->PlayBGM(AudioPathHelper::OtherViewBGM, Oru::Core::Audio::AudioLoadType::AA).Forget();
}

Vell::Ref<CanShadowed> CommonButtomView::TabButton(ViewType type) const {
    switch (type) {
        case ViewType::Shop:
            return Shop;
        case ViewType::Hero:
            return Hero;
        case ViewType::Challenge:
            return Challenge;
        case ViewType::Cheats:
            return Cheats;
        case ViewType::Dungeon:
            return Dungeon;
    }
    return {};
}

// The two directions are not mirror images: selecting enlarges the button and moves the marker,
// while deselecting shrinks it and also closes the tab's screens. Passing false is therefore more
// than a visual change.
void CommonButtomView::SetViewSelectStatus(ViewType type, bool isSelect) {
    if (!IsTab(type)) return;
    const Vell::Ref<CanShadowed> button = TabButton(type);
    if (button.IsAlive()) {
        const float s = isSelect ? 1.2f : 1.0f;
        button->transform()->localScale(Vell::Vector3(s, s, s));
    }
    if (isSelect) {
        // Local positions are copied unchanged, which places the marker correctly as long as it
        // and the tabs share a parent.
        if (SelectImg.IsAlive() && button.IsAlive())
            SelectImg->localPosition(button->transform()->localPosition());
        return;
    }
    auto ui = UIManager::Instance();
    for (const std::string& name : ClosedScreensOf(type))
        if (const auto* entry = UIViewRegistry::FindByName(name)) ui->CloseView(entry->type);
}

// Moves the selection at once and closes the old tab's screens, but opens none for the new tab;
// Onclick is the route that does.
void CommonButtomView::ChangeView(ViewType selectView) {
    SetViewSelectStatus(CurrViewType, false);
    CurrViewType = selectView;
    SetViewSelectStatus(CurrViewType, true);
}

// A request held back here ends before Onclick, so its CallBack is not run.
void CommonButtomView::ChangeViewEvent(const CommonButtonViewChangeEvent& e) {
    // Any tab's request carrying the resource page is held back, the activity jumps' too.
    if (e.ShopTagType == cfg::ShopTagType::Res &&
        (!StaticHelper::IsCanPay() || !StaticHelper::IsAuditPassed()))
        return;
    Onclick(e).Forget();
}

// Switch is static and takes a handle by value, so the coroutine's frame does not rest on a bare
// this while it waits. shared_from_this needs the bar to be owned by a shared pointer.
Vell::Task<void> CommonButtomView::Onclick(CommonButtonViewChangeEvent e) {
    return Switch(Vell::Ref<CommonButtomView>(std::static_pointer_cast<CommonButtomView>(shared_from_this())),
                  std::move(e));
}

// A tap carries no shop page, so the event keeps its default tag and has no callback.
Vell::Task<void> CommonButtomView::Onclick(ViewType selectView) {
    CommonButtonViewChangeEvent e;
    e.ViewType = selectView;
    return Onclick(std::move(e));
}

Vell::Task<void> CommonButtomView::Switch(Vell::Ref<CommonButtomView> self, CommonButtonViewChangeEvent e) {
    // A request for the current tab, or one that arrives during a switch, is dropped rather than
    // queued. Its callback still runs, so being called back does not prove that the tab changed.
    if (e.ViewType == self->CurrViewType || self->OpeningView) {
        if (e.CallBack) e.CallBack();
        co_return;
    }
    // Set before the first wait, so a second request arriving meanwhile sees it.
    self->OpeningView = true;
    // Whatever happens while the screens open, the bar takes requests again.
    struct Reopen {
        Vell::Ref<CommonButtomView> bar;
        ~Reopen() {
            if (bar.IsAlive()) bar->OpeningView = false;
        }
    } reopen{self};
    std::string failed;
    std::vector<Oru::Core::UI::ViewType> opened;
    for (const TabScreen& screen : ScreensOf(e.ViewType, e.ShopTagType)) {
        const auto* entry = UIViewRegistry::FindByName(screen.name);
        if (!entry) {
            failed = screen.name + " is not a registered screen";
            break;
        }
        Oru::Core::UI::ViewPtr view;
        // A throwing open is turned into the same failure text as a screen that returns nothing,
        // so both take the one rollback path below.
        try {
            view = co_await UIManager::Instance()->OpenView(entry->type, screen.param);
        } catch (const std::exception& ex) {
            failed = screen.name + ": " + ex.what();
            break;
        }
        if (!view) {
            failed = screen.name + " did not open";
            break;
        }
        opened.push_back(entry->type);
    }
    // The bar may have been destroyed during the waits, so its fields are out of reach until this
    // test passes.
    if (!self.IsAlive()) co_return;
    self->OpeningView = false;
    if (!failed.empty()) {
        // The old tab stays, with its screens; what the new one opened goes.
        Vell::Log::Error("Tab switch failed: " + failed);
        // If ShopView opened and ShopCommonView failed, ShopView is closed again and CurrViewType
        // stays as it was. The callback is not run on this path.
        for (const auto& type : opened) UIManager::Instance()->CloseView(type);
        co_return;
    }
    // The old tab must be released before CurrViewType is overwritten: done afterwards, the call
    // would close the screens just opened.
    self->SetViewSelectStatus(self->CurrViewType, false);
    self->CurrViewType = e.ViewType;
    self->SetViewSelectStatus(e.ViewType, true);
    if (e.CallBack) e.CallBack();
}

}  // namespace App::Runtime::Common
