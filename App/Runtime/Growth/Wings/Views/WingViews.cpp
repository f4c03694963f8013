/*
 * Runs the wing screen: a host that shows the hero, three tabs opened as its child views, and two
 * popups that follow an advance. The tabs reach the host through events rather than calls: a
 * preview sends ChangeShowWingEvent, and on WearWingEvent the host loads its hero again. An
 * advance goes from the enhance tab through WingSystem to the level-up popup, which on closing may
 * open the new-step popup. The views hold little state of their own; each RefreshView reads the
 * model, system and config tables afresh and returns early when one it needs is missing.
 */
#include "App/Runtime/Growth/Wings/Views/WingViews.h"

#include <algorithm>
#include <limits>
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/WingRules.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/ViewEvents.h"
#include "App/Runtime/Common/Views/AtlasWait.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Growth/Wings/WingEvents.h"
#include "App/Runtime/Growth/Wings/WingModel.h"
#include "App/Runtime/Growth/Wings/WingSystem.h"
#include "Oru/Core/EventSystems/UnregisterOnDestroyTrigger.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Assets/SpriteAtlas.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Growth {
namespace {

using namespace Common::ViewKit;

// Model() and System() may give null, so callers test the result before using it.
constexpr auto Model = &ModelOf<WingModel>;
constexpr auto System = &SystemOf<WingSystem>;

constexpr const char* kLevelUpTitleSkeleton = "Wing_JJCG";
constexpr const char* kUnlockStepBgSkeleton = "WingUnlockStepBg";

// A dead node gives an empty reference, which lets the helpers below be chained without a test at
// each step.
Vell::Ref<Vell::Transform> Child(const Vell::Ref<Vell::Transform>& node, const char* path) {
    return node.IsAlive() ? node->Find(path) : Vell::Ref<Vell::Transform>();
}

// Gives an empty reference when the path finds nothing, so a cell that lacks a widget is skipped
// by callers that test it.
template <class C>
Vell::Ref<C> ChildAs(const Vell::Ref<Vell::Transform>& node, const char* path) {
    const auto t = Child(node, path);
    return t.IsSet() ? t->gameObject()->GetComponent<C>() : Vell::Ref<C>();
}

// A missing child is passed over silently.
void ShowChild(const Vell::Ref<Vell::Transform>& node, const char* path, bool shown) {
    if (const auto t = Child(node, path); t.IsSet()) t->gameObject()->SetActive(shown);
}

// The number is printed as it stands, with no scaling: 15 becomes "15%".
std::string Percent(std::int32_t v) {
    return Vell::Lang::StringFormat::Format("{0}%", v);
}

// Does not wait for the view to open; the caller carries on at once.
void OpenPopup(const std::type_info& type) {
    Oru::Core::UI::UIManager::Instance()->OpenView(type).Forget();
}

}  // namespace

// All six views are opened by their type in this file, the tabs from ChangeTab and the popups from
// OpenPopup.
ORU_REGISTER_VIEW(WingMainView);
ORU_REGISTER_VIEW(WingEnhanceView);
ORU_REGISTER_VIEW(WingLevelUpView);
ORU_REGISTER_VIEW(WingUnlockStepView);
ORU_REGISTER_VIEW(WingMagicallyView);
ORU_REGISTER_VIEW(WingSpiritView);

// ---- host

void WingMainView::Open(WingViewType tab) {
    auto p = std::make_shared<WingMainViewParam>();
    p->WingViewType = tab;
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(WingMainView), p).Forget();
}

// The static lives inside the function, so it exists by the first call whatever the order of
// static initialisation. It starts empty, and returning a reference lets the install assign to it.
WingHeroDisplayFactory& WingMainView::HeroDisplay() {
    static WingHeroDisplayFactory factory;
    return factory;
}

void WingMainView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    // An empty factory leaves _hero null, and each later use of _hero tests for that. A factory
    // set after this point has no effect on this screen.
    if (HeroDisplay()) _hero = HeroDisplay()(c->HeroAniCtrl, c->PetAniCtrl);
    // The tabs are function-locked: a click reaches the screen only while the function is open.
    const std::pair<const Vell::Ref<Common::CanShadowed>*, WingViewType> tabs[] = {
        {&c->WingSpiritBtn, WingViewType::WingSpirit},
        {&c->WingMagicallyBtn, WingViewType::WingMagically},
        {&c->WingEnhanceBtn, WingViewType::WingEnhance}};
    for (const auto& [btn, type] : tabs)
        if (btn->IsAlive())
            StaticHelper::BtnAddlistener(&(*btn)->onClick,
                                         BindWeak(this, [tab = type](WingMainView& v) { v.ChangeTab(tab); }));
    StaticHelper::BtnAddlistener(c->BackBtn, BindWeak(this, [](WingMainView& v) { v.Close(); }));
    // Wearing a wing reloads the whole hero, which also replaces a wing that was only being
    // previewed.
    RegisterUntilDestroyed<WearWingEvent>(
        c->gameObject(), BindWeak(this, [](WingMainView& v, const WearWingEvent&) { v.SetHeroModel(); }));
    // Sent by the choice tab's Preview; only the wing on the loaded hero changes.
    RegisterUntilDestroyed<ChangeShowWingEvent>(
        c->gameObject(),
        BindWeak(this, [](WingMainView& v, const ChangeShowWingEvent& e) { v.ChangeShowWing(e.wingCfg); }));
}

// The hero is loaded before it is shown and set to idle. _heroShown keeps a hero that is already
// visible from having its idle restarted here.
void WingMainView::OnShow() {
    UIView::OnShow();
    SetHeroModel();
    if (_hero && !_heroShown) {
        _hero->SetShown(true);
        _hero->ResetIdle();
        _heroShown = true;
    }
    // Opening without a parameter lands on the enhance tab. If the screen is shown again without
    // having been closed and asks for the same tab, ChangeTab returns at once.
    ChangeTab(param() ? param()->WingViewType : WingViewType::WingEnhance);
}

// Unlike OnShow, this sets the hero to idle on every focus, even if it was never hidden.
void WingMainView::OnFocus() {
    if (!_hero) return;
    _hero->SetShown(true);
    _hero->ResetIdle();
    _heroShown = true;
}

void WingMainView::OnBlur() {
    const auto& c = controller();
    // Losing focus hides the hero only when the screen's own canvas is disabled or gone. While the
    // canvas is still enabled, as it may be under a popup, the hero stays in view.
    if (!_hero || !c.IsAlive() || (c->canvas.IsAlive() && c->canvas->enabled())) return;
    _hero->SetShown(false);
    _heroShown = false;
}

void WingMainView::OnClose() {
    // Back to None, so that the next OnShow does not take its tab for the current one and skip
    // opening it.
    _viewType = WingViewType::None;
    UIView::OnClose();
}

// Opens the tab's view under ChildViewRoot, then brings the name, hero, icons and marker into line
// with it. Asking for the current tab does nothing, so a repeated click does not open it twice.
void WingMainView::ChangeTab(WingViewType type) {
    if (type == _viewType) return;
    // Recorded before the controller is tested, so ViewType() gives the requested tab even when
    // there are no widgets to update.
    _viewType = type;
    const auto& c = controller();
    if (!c.IsAlive()) return;
    const std::type_info* tab = nullptr;
    switch (type) {
        case WingViewType::WingEnhance:
            tab = &typeid(WingEnhanceView);
            break;
        case WingViewType::WingMagically:
            tab = &typeid(WingMagicallyView);
            break;
        case WingViewType::WingSpirit:
            tab = &typeid(WingSpiritView);
            break;
        case WingViewType::None:
            break;
    }
    // The parent info ties the tab to this screen and places it under ChildViewRoot. None has no
    // view of its own and closes the subviews instead.
    if (tab)
        Oru::Core::UI::UIManager::Instance()
            ->OpenView(*tab, {}, Oru::Core::UI::ParentViewInfo{shared_from_this(), c->ChildViewRoot})
            .Forget();
    else
        CloseSubviews(nullptr);
    const auto* names = GameArchitecture::Interface().GetUtility<Common::IBattleHeroNameQueries>();
    SetText(c->HeroName, names ? names->BattleHeroIdName() : std::string());
    // Loading the hero again drops a wing previewed on the tab being left, as the preview was
    // never worn.
    SetHeroModel();
    // The chosen tab's icon is raised by 21 units and the others go back to zero, so no earlier
    // choice has to be remembered.
    const Vell::Vector3 up(0, 21, 0), rest(0, 0, 0);
    const std::pair<WingViewType, Vell::Ref<Vell::Transform>> icons[] = {
        {WingViewType::WingSpirit, c->WingSpiritIconGme},
        {WingViewType::WingMagically, c->WingMagicallyIconGme},
        {WingViewType::WingEnhance, c->WingEnhanceIconGme}};
    for (const auto& [kind, icon] : icons)
        if (icon.IsAlive()) icon->localPosition(kind == type ? up : rest);
    Vell::Vector3 marker = rest;
    // The order must follow the WingViewType values, because the index below is the value less
    // one: WingEnhance is 3, giving index 2, the third button. None gives -1, fails the range test
    // and leaves the marker at the origin.
    const Vell::Ref<Common::CanShadowed> buttons[] = {c->WingSpiritBtn, c->WingMagicallyBtn, c->WingEnhanceBtn};
    const int index = static_cast<int>(type) - 1;
    if (index >= 0 && index < 3 && buttons[index].IsAlive())
        marker = buttons[index]->transform()->localPosition();
    if (c->SelectGme.IsAlive()) c->SelectGme->localPosition(marker);
}

void WingMainView::SetHeroModel() {
    // The result is ignored: with no hero to load, the rest of the screen works as before.
    if (_hero) _hero->LoadBattleHero();
}

void WingMainView::ChangeShowWing(const cfg::WingCfg* wing) {
    // The event carries a pointer that may be null, while the display takes a reference, so the
    // test has to come first.
    if (_hero && wing) _hero->ChangeWingModel(*wing);
}

// ---- advance tab

Vell::Task<void> WingEnhanceView::OnPreload() {
    // The tab's cells take their icons from this atlas, so the wait comes before the view is
    // created.
    co_await UIView::OnPreload();
    // One that never loads opens the tab without its art, rather than never.
    co_await Common::WaitForSpriteAtlas(kAtlas, "WingEnhanceView");
}

void WingEnhanceView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(c->LevelUpBtn, BindWeak(this, &WingEnhanceView::LevelUp));
    // An empty listener: the button that stands in while tasks are unmet takes the click and does
    // nothing.
    StaticHelper::BtnAddlistener(c->UnLevelUpBtn, [] {});
    // The handle is kept so that OnDestroy can release it, and it is also tied to the game object
    // for the case where that goes first.
    _unlockWing = GameArchitecture::Interface().RegisterEvent<UnlockWingEvent>(
        BindWeak(this, [](WingEnhanceView& v, const UnlockWingEvent&) { v.RefreshView(); }));
    Oru::Core::EventSystems::IUnregisterExtension::UnregisterWhenGameObjectDestroyed(_unlockWing,
                                                                                      c->gameObject());
}

void WingEnhanceView::OnShow() {
    UIView::OnShow();
    RefreshView();
}

// Gives up what the view took: the event registration, the atlas awaited in OnPreload, and the
// cached cells, whose keys are raw pointers that mean nothing once the cells are gone.
void WingEnhanceView::OnDestroy() {
    if (_unlockWing) _unlockWing->Unregister();
    _unlockWing = nullptr;
    Oru::Core::Manager::ResManager::Unload(kAtlas);
    taskDic.clear();
}

// Asks for the wing one id above the highest. The popup opens from the callback handed to
// UnlockWing, while this tab redraws separately on UnlockWingEvent.
void WingEnhanceView::LevelUp() {
    WingModel* m = Model();
    WingSystem* s = System();
    if (!m || !s) return;
    // The highest row is kept as sent; the one after the last id there is does not exist.
    if (m->WingHighestCid == std::numeric_limits<std::int32_t>::max()) return;
    s->UnlockWing(m->WingHighestCid + 1, [](std::int32_t) { OpenPopup(typeid(WingLevelUpView)); });
}

// Draws the highest wing on the left and the next one, with its tasks, beside it. Without a next
// wing it switches to the maximum layout and stops before the task rows.
void WingEnhanceView::RefreshView() {
    const auto& c = controller();
    WingModel* m = Model();
    WingSystem* s = System();
    if (!c.IsAlive() || !m || !s) return;
    const bool max = s->IsMaxLevel();
    const cfg::WingCfg* cur = m->GetHighestWingCfg();
    // Without the row of the highest wing the screen shows step 0 and no stars.
    const int step = !cur || cur->Id < 1 ? 0 : cur->Level.Step + 1;
    SetText(c->WingTitle, Vell::Lang::StringFormat::Format(
                              "{0}{1}阶", cur ? std::string(cur->WingName) : std::string(), step));
    if (c->WingTitle.IsAlive() && cur) c->WingTitle->color(QualityColor(cur->Quality));
    StaticHelper::SetTranChild(c->StarTran, cur ? cur->Level.Level : 0);
    SetText(c->Attr1, Percent(cur ? cur->PropertyEnhance : 0));
    SetText(c->Attr2, Percent(cur ? cur->UnBattlePropertyEnhance : 0));
    // Null both at the maximum level and when the model has no next row, so the two cases share
    // one layout and the code below can rely on next.
    const cfg::WingCfg* next = max ? nullptr : m->GetNextWingCfg();
    SetShown(c->NextAttrRoot, next != nullptr);
    SetShown(c->LevelUpRoot, next != nullptr);
    SetShown(c->MaxAttrRoot, next == nullptr);
    SetShown(c->MaxTip, next == nullptr);
    if (!next) return;
    // Gives one overall verdict and a current/required pair for each task; the pairs are matched
    // to the task texts by position.
    const auto [allMet, pairs] = s->WingTaskIsUnlock(next->Id);
    SetText(c->TarAttr1, Percent(next->PropertyEnhance));
    SetText(c->TarAttr2, Percent(next->UnBattlePropertyEnhance));
    const int n = static_cast<int>(next->WingTasks.size());
    StaticHelper::SetTranChild(c->ConditionTran, n);
    // Bounded by the children really present as well as by the task count, so GetChild is never
    // asked for a cell that is not there.
    for (int i = 0; i < n && c->ConditionTran.IsAlive() && i < c->ConditionTran->childCount(); ++i) {
        const Vell::Ref<Vell::Transform> cell = c->ConditionTran->GetChild(i);
        // Cells are reused between refreshes, so their widgets are searched for once and then
        // found by the cell's address.
        auto [it, fresh] = taskDic.try_emplace(cell.get());
        if (fresh) {
            it->second.Root = cell;
            it->second.Text = ChildAs<Vell::UI::Text>(cell, "Text");
            it->second.Arrow = Child(cell, "Text/Arrow");
        }
        const TaskItem& item = it->second;
        // The pairs and the descriptions may each be shorter than the task list; a missing pair
        // reads 0/0 and a missing description is blank.
        const auto [current, required] =
            i < static_cast<int>(pairs.size()) ? pairs[static_cast<std::size_t>(i)] : std::pair{0, 0};
        const std::string text = i < static_cast<int>(next->WingTasksDescripts.size())
                                     ? std::string(next->WingTasksDescripts[static_cast<std::size_t>(i)])
                                     : std::string();
        const bool met = current >= required;
        SetText(item.Text, Vell::Lang::StringFormat::Format("{0}（{1}/{2}）", text, current, required));
        if (item.Text.IsAlive()) item.Text->color(met ? Vell::Color(0, 1, 0, 1) : Vell::Color::white());
        SetShown(item.Arrow, met);
    }
    // The buttons follow the system's verdict, not the rows drawn above. One of the two is shown
    // at a time.
    SetShown(c->LevelUpBtn, allMet);
    SetShown(c->UnLevelUpBtn, !allMet);
}

// ---- advance popups

void WingLevelUpView::OnShow() {
    UIView::OnShow();
    const auto& c = controller();
    WingModel* m = Model();
    if (!c.IsAlive() || !m) return;
    // Subtracting 1 from the smallest int32 would overflow, so that value is treated as having no
    // previous wing.
    const cfg::WingCfg* prev = m->WingHighestCid == std::numeric_limits<std::int32_t>::min()
                                   ? nullptr
                                   : m->GetWingCfg(m->WingHighestCid - 1);
    const cfg::WingCfg* cur = m->GetWingCfg(m->WingHighestCid);
    // True when the step rises, as from Step 0 to Step 1, or when the previous row had level 0.
    // Both rows must exist; OnClose reads the result.
    _isUnlockNewStep = prev && cur && (prev->Level.Level == 0 || prev->Level.Step < cur->Level.Step);
    Common::PlaySkeleton(c->TitleAni, kLevelUpTitleSkeleton, "Wing_JJCG");
    const auto fill = [](const cfg::WingCfg* w, const Vell::Ref<Vell::Image>& picture,
                         const Vell::Ref<Vell::UI::Text>& name, const Vell::Ref<Vell::UI::Text>& label,
                         const Vell::Ref<Vell::Transform>& stars, const Vell::Ref<Vell::UI::Text>& attr1,
                         const Vell::Ref<Vell::UI::Text>& attr2) {
        // Without a row the picture keeps what it had, while the texts are emptied, the stars go
        // to 0 and the attributes read 0%.
        if (w) StaticHelper::SetImageSpriteByRes(picture, "CommonAtlas", std::string(w->WingWinRes));
        const std::string text = w ? std::string(w->WingName) : std::string();
        SetText(name, text);
        SetText(label, text);
        StaticHelper::SetTranChild(stars, w ? w->Level.Level : 0);
        SetText(attr1, Percent(w ? w->PropertyEnhance : 0));
        SetText(attr2, Percent(w ? w->UnBattlePropertyEnhance : 0));
    };
    fill(prev, c->WingItem1bg, c->WingItem1Name, c->WingName, c->WingItem1Star, c->WingAttr1, c->WingAttr2);
    fill(cur, c->WingItem2bg, c->WingItem2Name, c->TarWingName, c->WingItem2Star, c->TarWingAttr1,
         c->TarWingAttr2);
}

// The step popup waits until this one closes, so the two are not opened together. The flag is
// cleared afterwards, so a second close does not open it again.
void WingLevelUpView::OnClose() {
    UIView::OnClose();
    if (_isUnlockNewStep) OpenPopup(typeid(WingUnlockStepView));
    _isUnlockNewStep = false;
}

void WingUnlockStepView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(c->CancleBtn, BindWeak(this, [](WingUnlockStepView& v) { v.Close(); }));
    // Wears the highest wing as it stands at the moment of the click, then closes whether or not
    // the model and system were there.
    StaticHelper::BtnAddlistener(c->CertainBtn, BindWeak(this, [](WingUnlockStepView& v) {
                                     if (WingModel* m = Model(); m && System())
                                         System()->WearWing(m->WingHighestCid);
                                     v.Close();
                                 }));
}

void WingUnlockStepView::OnShow() {
    UIView::OnShow();
    const auto& c = controller();
    WingModel* m = Model();
    const cfg::WingCfg* cur = m ? m->GetHighestWingCfg() : nullptr;
    if (!c.IsAlive()) return;
    SetText(c->Title, (cur ? std::string(cur->WingName) : std::string()) + "解锁");
    // Plays "start" first, with "idle" named as the animation that follows it.
    Common::PlaySkeleton(c->BgAni, kUnlockStepBgSkeleton, "start", "idle");
    // The animation names count steps from 1: a Step of 2 plays Wing_Lv3_start, then
    // Wing_Lv3_idle. The skeleton itself comes from the wing's row.
    const int step = cur ? cur->Level.Step + 1 : 0;
    Common::PlaySkeleton(c->WingAni, cur ? std::string(cur->WingSpine) : std::string(),
                         Vell::Lang::StringFormat::Format("Wing_Lv{0}_start", step),
                         Vell::Lang::StringFormat::Format("Wing_Lv{0}_idle", step));
}

// ---- choice tab

void WingMagicallyView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    // After a wing is worn, the worn and wearable marks of two rows may change, so the whole list
    // is built again.
    RegisterUntilDestroyed<WearWingEvent>(
        c->gameObject(), BindWeak(this, [](WingMagicallyView& v, const WearWingEvent&) { v.RefreshView(); }));
}

void WingMagicallyView::OnShow() {
    UIView::OnShow();
    RefreshView();
}

// Rebuilds _entries from the config stages first, then binds one cell to each entry. The listeners
// carry an index into _entries, so entries and cells must keep the same order.
void WingMagicallyView::RefreshView() {
    const auto& c = controller();
    WingModel* m = Model();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || !m || !t || !t->Wing()) return;
    const cfg::WingCfg* highest = m->GetHighestWingCfg();
    const cfg::WingCfg* worn = m->GetWearWingCfg();
    // The preview starts from the worn wing's model, so a click on that row changes nothing until
    // another has been previewed.
    _showWingModel = worn ? std::string(worn->WingMdoel) : std::string();
    _entries.clear();
    // With no highest row this is -1, below any step counted from 0, so those rows show no stars.
    const int highStep = highest ? highest->Level.Step : -1;
    for (const cfg::Rules::WingStage& stage : cfg::Rules::WingStages(*t->Wing(), m->WingHighestCid)) {
        const cfg::WingCfg* row = stage.Row;
        WingBagItem e;
        e.Id = row->Id;
        e.Type = row->Quality;
        e.Step = std::to_string(row->Level.Step + 1);
        // Steps already passed show the full 5 stars, the current step shows the level reached,
        // and later steps show none. With the highest wing at Step 2, Level 3, Steps 0 and 1 get
        // 5, Step 2 gets 3 and Step 3 gets 0.
        e.StarLevel = row->Level.Step < highStep ? 5 : row->Level.Step == highStep ? highest->Level.Level : 0;
        e.Name = std::string(row->WingName);
        e.Icon = std::string(row->WingHalfRes);
        e.IsWear = row->Id == m->WearWingCid;
        e.IsUnLock = stage.Unlocked;
        e.WingCfg = row;
        _entries.push_back(std::move(e));
    }
    const int n = static_cast<int>(_entries.size());
    StaticHelper::SetTranChild(c->Scroll, n);
    for (int i = 0; i < n && c->Scroll.IsAlive() && i < c->Scroll->childCount(); ++i) {
        const WingBagItem& e = _entries[static_cast<std::size_t>(i)];
        const Vell::Ref<Vell::Transform> cell = c->Scroll->GetChild(i);
        // Rows are cloned from the first with its listeners; binding replaces them.
        const auto index = static_cast<std::size_t>(i);
        StaticHelper::BtnAddlistener(cell->gameObject()->GetComponent<Vell::Button>(),
                                     BindWeak(this, [index](WingMagicallyView& v) { v.Preview(index); }));
        StaticHelper::BtnAddlistener(ChildAs<Vell::Button>(cell, "MagicallyBtn"),
                                     BindWeak(this, [index](WingMagicallyView& v) { v.Wear(index); }));
        const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
        // A quality without a row in the table leaves the background as it is.
        if (const auto* rank = t && t->RankToRes() ? t->RankToRes()->GetOrDefault(e.Type) : nullptr)
            StaticHelper::SetImageSpriteByRes(ChildAs<Vell::Image>(cell, "Head/IconBG"), "CommonAtlas",
                                              std::string(rank->CubeBgKye));
        StaticHelper::SetImageSpriteByRes(ChildAs<Vell::Image>(cell, "Head/Icon"), "WingViewAtlas", e.Icon);
        SetText(ChildAs<Vell::UI::Text>(cell, "Head/LevelTxt"), e.Step + "阶");
        if (const auto name = ChildAs<Vell::UI::Text>(cell, "name"); name.IsAlive()) {
            name->text(e.Name);
            name->color(QualityColor(e.Type));
        }
        StaticHelper::SetTranChild(Child(cell, "Star"), e.StarLevel);
        // The three marks exclude one another for a locked or an unlocked, unworn row: a locked
        // one shows Lock, an unlocked one MagicallyBtn, and the worn one MagicallyedBtn in its
        // place.
        ShowChild(cell, "MagicallyedBtn", e.IsWear);
        ShowChild(cell, "Lock", !e.IsUnLock);
        ShowChild(cell, "MagicallyBtn", e.IsUnLock && !e.IsWear);
        ShowChild(cell, "Head/SSREffect", e.Type == cfg::TypeQuality::SSR);
        // The enum is compared by value, so any quality above SSR gets this effect, and exactly
        // SSR gets the one before.
        ShowChild(cell, "Head/UREffect", static_cast<int>(e.Type) > static_cast<int>(cfg::TypeQuality::SSR));
    }
}

// Puts a wing on the hero without wearing it, and works for locked rows too. The index is tested
// because the list may have been rebuilt since the listener was bound.
void WingMagicallyView::Preview(std::size_t index) {
    if (index >= _entries.size() || !_entries[index].WingCfg) return;
    const cfg::WingCfg* row = _entries[index].WingCfg;
    // Compared by model and not by id, so two rows that share a model do not cause a second
    // change.
    if (std::string(row->WingMdoel) == _showWingModel) return;
    _showWingModel = std::string(row->WingMdoel);
    GameArchitecture::Interface().SendEvent(ChangeShowWingEvent{row});
}

// Checks the lock again even though the button is hidden on locked rows. The list is not touched
// here; it redraws on WearWingEvent.
void WingMagicallyView::Wear(std::size_t index) {
    if (index < _entries.size() && _entries[index].IsUnLock && System())
        System()->WearWing(_entries[index].Id);
}

// ---- spirit tab

void WingSpiritView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    // Needs only the system, so the listener does not hold the view.
    StaticHelper::BtnAddlistener(c->QuickUseBtn, [] {
        if (System()) System()->QuickSpirit();
    });
    RegisterUntilDestroyed<UseSpiritEvent>(
        c->gameObject(), BindWeak(this, [](WingSpiritView& v, const UseSpiritEvent&) { v.RefreshView(); }));
}

void WingSpiritView::OnShow() {
    UIView::OnShow();
    RefreshView();
}

// Draws one cell for each row of the spirit table, in table order, and notes each row's id at the
// same index for Use.
void WingSpiritView::RefreshView() {
    const auto& c = controller();
    WingModel* m = Model();
    WingSystem* s = System();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || !m || !s || !t || !t->WingSpiritItem()) return;
    const auto& rows = t->WingSpiritItem()->DataList();
    const int n = static_cast<int>(rows.size());
    // Sized before the cells are bound, so each index a listener carries falls inside the vector.
    _spiritIds.resize(rows.size());
    StaticHelper::SetTranChild(c->SpiritScr, n);
    for (int i = 0; i < n && c->SpiritScr.IsAlive() && i < c->SpiritScr->childCount(); ++i) {
        const cfg::WingSpiritItemCfg* spirit = rows[static_cast<std::size_t>(i)];
        _spiritIds[static_cast<std::size_t>(i)] = spirit->Id;
        const Vell::Ref<Vell::Transform> cell = c->SpiritScr->GetChild(i);
        const auto index = static_cast<std::size_t>(i);
        StaticHelper::BtnAddlistener(ChildAs<Vell::Button>(cell, "UseBtn"),
                                     BindWeak(this, [index](WingSpiritView& v) { v.Use(index); }));
        const cfg::Items::ItemCfg* item = spirit->ItemID_Ref;
        // A spirit whose item row is missing keeps its old pictures, gets an empty name and shows
        // neither effect.
        if (item) {
            Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, ChildAs<Vell::Image>(cell, "ItemBg"));
            Common::ItemCfgEx::SetItemIconSprite(*item, ChildAs<Vell::Image>(cell, "ItemBg/icon"));
        }
        const auto quality = item ? item->Quality : cfg::TypeQuality{};
        ShowChild(cell, "ItemBg/SSREffect", item && quality == cfg::TypeQuality::SSR);
        ShowChild(cell, "ItemBg/UREffect",
                  item && static_cast<int>(quality) > static_cast<int>(cfg::TypeQuality::SSR));
        // The system decides whether the spirit can be used; exactly one of the two buttons is
        // shown.
        const bool usable = s->SpiritIsUse(spirit->Id);
        ShowChild(cell, "UseBtn", usable);
        ShowChild(cell, "NotUseBtn", !usable);
        // The count comes from a hook on the system; while none is set the cell shows 0 in red.
        const std::int64_t have = s->Hooks.ItemCount ? s->Hooks.ItemCount(spirit->Id) : 0;
        if (const auto num = ChildAs<Vell::UI::Text>(cell, "ItemBg/num"); num.IsAlive()) {
            num->text(StaticHelper::LongFormat(have));
            num->color(have >= 1 ? Vell::Color::white() : Vell::Color(1, 0, 0, 1));
        }
        if (const auto name = ChildAs<Vell::UI::Text>(cell, "name"); name.IsAlive()) {
            name->text(item ? std::string(item->Name) : std::string());
            name->color(QualityColor(quality));
        }
        const auto [attrName, attrValue] = s->GetSpiritAttrByShow(spirit->Id);
        SetText(ChildAs<Vell::UI::Text>(cell, "attr"), attrName + "+" + attrValue);
        // Used count against its limit, drawn both as text and as the bar's width.
        const std::int32_t used = m->GetSpiritUseCount(spirit->Id);
        const std::int32_t limit = s->GetSpiritUseMaxCount(spirit->Id);
        SetText(ChildAs<Vell::UI::Text>(cell, "ProcessTxt"),
                Vell::Lang::StringFormat::Format("{0}/{1}", used, limit));
        // A limit of 0 leaves the bar empty rather than dividing by it.
        const float width = limit > 0 ? static_cast<float>(used) / static_cast<float>(limit) * 430.0f : 0.0f;
        if (const auto bar = ChildAs<Vell::RectTransform>(cell, "ProcessMask"); bar.IsAlive())
            bar->SetSizeWithCurrentAnchors(Vell::RectTransform::Axis::Horizontal, width);
    }
}

// Turns the cell's index back into a spirit id. The cell itself is redrawn only when
// UseSpiritEvent arrives.
void WingSpiritView::Use(std::size_t index) {
    if (index < _spiritIds.size() && System()) System()->UseSpirit(_spiritIds[index]);
}

}  // namespace App::Runtime::Growth
