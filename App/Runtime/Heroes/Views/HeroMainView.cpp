/*
 * Drives the hero screen around one current hero, kept as _hero and _curSelectIndex. OnShow starts
 * with the hero in battle; after that, arrows, icon taps and events go through ScrollTo, which
 * turns the index into a hero, moves the strip and calls RefreshUI to redraw the rest.
 * _isScrollToIng blocks another ScrollTo until EndScrollLock clears it. Level, star and battle
 * requests leave as commands or HeroSystem calls, and the screen is redrawn by the events
 * registered in OnCreate.
 */
#include "App/Runtime/Heroes/Views/HeroMainView.h"

#include <fmt/format.h>

#include <algorithm>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/HeroRules.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/ActivityQueries.h"
#include "App/Runtime/Common/RedDotSystem.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Heroes/Hero.h"
#include "App/Runtime/Heroes/HeroCommands.h"
#include "App/Runtime/Heroes/HeroEvents.h"
#include "App/Runtime/Heroes/HeroModel.h"
#include "App/Runtime/Heroes/HeroSystem.h"
#include "App/Runtime/Heroes/TalentSystem.h"
#include "App/Runtime/Heroes/Views/HeroMainViewHooks.h"
#include "App/Runtime/Heroes/Views/HeroUpLevelTipView.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/EventSystems/UnregisterOnDestroyTrigger.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Oru/Core/Extensions/RichTextExtension.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Heroes {

ORU_REGISTER_VIEW(HeroMainView);

namespace {

using Common::ItemManager;
using namespace Common::ViewKit;
using Oru::Core::EventSystems::IUnregisterExtension;
namespace Rich = Oru::Core::Extensions::RichTextExtension;

// Flags under which ItemManager is asked for the two currencies of the top bar. SetFirst and
// SetSecond also set them against the first and second entry of the level cost.
constexpr const char* kXuanYuan = "XuanYuan";
constexpr const char* kChiYang = "ChiYang";
// Shown in place of the next value when the level is at its cap or no star is left.
constexpr const char* kMax = "最大";

// An unknown flag counts as 0, so callers can show and compare the number without a null check.
std::int64_t FlagCount(const char* flag) {
    const Common::ItemHasEvent* item = ItemManager::Instance()->GetItemHasEventByFlag(flag);
    return item ? item->LeftNum() : 0;
}

// An item the design data lacks shows no empty picture.
void SetItemIcon(const Vell::Ref<Vell::Image>& image, std::int32_t itemId) {
    const cfg::Items::ItemCfg* cfg = ItemManager::Instance()->GetItemCfg(itemId);
    SetShown(image, cfg != nullptr);
    if (cfg)
        StaticHelper::SetImageSpriteByRes(image, std::string(cfg->AltasName.view()),
                                          std::string(cfg->Icon.view()));
}

// A dead root or a path that is not found gives an empty reference, so callers need no check
// before the lookup.
Vell::Ref<Vell::GameObject> ChildObject(const Vell::Ref<Vell::Transform>& root, const char* path) {
    if (!root.IsAlive()) return {};
    const Vell::Ref<Vell::Transform> t = root->Find(path);
    return t.IsSet() ? t->gameObject() : Vell::Ref<Vell::GameObject>();
}

template <class T>
Vell::Ref<T> ChildComponent(const Vell::Ref<Vell::Transform>& root, const char* path) {
    const Vell::Ref<Vell::GameObject> node = ChildObject(root, path);
    return node.IsSet() ? node->GetComponent<T>() : Vell::Ref<T>();
}

Vell::Ref<Vell::GameObject> NodeOf(const Vell::Ref<Vell::Transform>& t) {
    return t.IsAlive() ? t->gameObject() : Vell::Ref<Vell::GameObject>();
}

Vell::Ref<Vell::UI::Text> TextOf(const Vell::Ref<Vell::Transform>& t) {
    return t.IsAlive() ? t->gameObject()->GetComponent<Vell::UI::Text>() : Vell::Ref<Vell::UI::Text>();
}

// A dead list counts as empty, so a loop over its children does not run.
int ChildCount(const Vell::Ref<Vell::Transform>& list) {
    return list.IsAlive() ? list->childCount() : 0;
}

// An index past the end gives an empty reference: with 5 children, 4 is the last that finds one.
// RefreshStarUI needs this when it walks three lists by the length of one. Negative indexes are
// not checked for.
Vell::Ref<Vell::Transform> ChildAt(const Vell::Ref<Vell::Transform>& list, int i) {
    return i < ChildCount(list) ? list->GetChild(i) : Vell::Ref<Vell::Transform>();
}

// Destroys child 0 until none is left. The loop ends because DestroyImmediate takes the child out
// during the call; with a delayed destroy childCount would not fall and it would run forever.
void DestroyAllChildren(const Vell::Ref<Vell::Transform>& root) {
    // At once: the cells made next must be the only ones below it.
    if (!root.IsAlive()) return;
    while (root->childCount() > 0) Vell::Object::DestroyImmediate(root->GetChild(0)->gameObject());
}

// The value is in percent already and is not scaled: 20 gives "20%".
std::string Percent(std::int32_t value) {
    return fmt::format("{0}%", value);
}

// Rank colours are hex texts from the design data.
Vell::Color RankColour(const cfg::Hero::HeroUpLevelCfg& row, std::size_t i) {
    // A missing entry reads as a text that does not parse.
    if (row.RankColor.empty()) return Vell::Color::magenta();
    // An index past the end takes the last entry. With a single colour, index 1 becomes 0, so the
    // top and bottom of the gradient are the same.
    const auto& text = row.RankColor[std::min(i, row.RankColor.size() - 1)];
    return Oru::Core::Extensions::ColorExtension::HtmlStringToColor(text.view());
}

}  // namespace

// Fetches the grey material ahead of the first draw. The view is held only weakly across the
// waits, so one destroyed meanwhile ends the coroutine here. If the load fails, _gray stays unset
// and Gray has nothing to apply: locked icons then keep their lock nodes but lose the grey look.
Vell::Task<void> HeroMainView::OnPreload() {
    const std::weak_ptr<UIView> weak = weak_from_this();
    co_await UIView::OnPreload();
    const Vell::Ref<Vell::Object> gray =
        co_await Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::Material>("UIGray");
    const auto self = std::dynamic_pointer_cast<HeroMainView>(weak.lock());
    if (!self) co_return;
    if (!gray.IsSet()) Vell::Log::Error("HeroMainView: the material \"UIGray\" could not be loaded");
    self->_gray = gray;
}

// Does the wiring that lasts as long as the view: buttons, tabs, events and the two currency
// handlers. No hero is drawn yet, since OnShow chooses it.
void HeroMainView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("HeroMainViewController is null");
        return;
    }
    using Oru::Core::UI::BindWeak;
    StaticHelper::BtnAddlistener(c->CloseBtn, BindWeak(this, &HeroMainView::OnClickCloseBtn));
    StaticHelper::BtnAddlistener(c->ClothesBtn, [] {});
    StaticHelper::BtnAddlistener(c->LeftBtn, BindWeak(this, &HeroMainView::OnClickLeftBtn));
    StaticHelper::BtnAddlistener(c->RightBtn, BindWeak(this, &HeroMainView::OnClickRightBtn));
    StaticHelper::BtnAddlistener(c->GoToBattleBtn, BindWeak(this, &HeroMainView::OnClickGoToBattleBtn));
    StaticHelper::BtnAddlistener(c->UpLevelBtn, BindWeak(this, &HeroMainView::OnClickUpLevelBtn));
    StaticHelper::BtnAddlistener(c->AllAttrBtn, [] { OpenHeroScreen("HeroAllAttrView"); });
    StaticHelper::BtnAddlistener(c->UpStarBtn, BindWeak(this, &HeroMainView::OnUpStarBtn));
    StaticHelper::BtnAddlistener(c->UpStarBtn1, BindWeak(this, &HeroMainView::OnUpStarBtn));
    StaticHelper::BtnAddlistener(c->RuleBtn, [] {
        const cfg::Tables* t = Tables();
        StaticHelper::ShowRuleView(t && t->Vertical() ? std::string(t->Vertical()->HeroUpRule().view())
                                                      : "");
    });
    // The hero is read at the tap and not captured here, because it changes as the player moves
    // along the strip.
    StaticHelper::BtnAddlistener(c->WBtn, BindWeak(this, [](HeroMainView& v) {
                                     if (v._hero) ShowConversion(v._hero->HeroId());
                                 }));
    // A tab passes its child index on, so the order of the children under Tags ties a tab to its
    // content. Listeners already on the button are removed, so that one tap does not also run an
    // older handler.
    for (int i = 0; i < ChildCount(c->Tags); ++i) {
        const Vell::Ref<Vell::Button> tag = c->Tags->GetChild(i)->gameObject()->GetComponent<Vell::Button>();
        if (!tag.IsSet()) continue;
        tag->onClick.RemoveAllListeners();
        StaticHelper::BtnAddlistener(tag, BindWeak(this, [i](HeroMainView& v) { v.RefreshSelectUI(i); }));
    }
    GameArchitecture& game = GameArchitecture::Interface();
    _heroSystem = game.GetSystem<HeroSystem>();
    // The registrations below are tied to this node and end when it is destroyed. OnClose does not
    // take them off.
    const Vell::Ref<Vell::GameObject> owner = c->gameObject();
    IUnregisterExtension::UnregisterWhenGameObjectDestroyed(
        game.RegisterEvent<HeroRefreshUIEvent>(BindWeak(this, &HeroMainView::OnHeroRefreshUIEvent)), owner);
    IUnregisterExtension::UnregisterWhenGameObjectDestroyed(
        game.RegisterEvent<HeroGoToBattleEvent>(
            BindWeak(this, [](HeroMainView& v, const HeroGoToBattleEvent&) { v.OnHeroGoToBattleEvent(); })),
        owner);
    IUnregisterExtension::UnregisterWhenGameObjectDestroyed(
        game.RegisterEvent<HeroSelectShowEvent>(BindWeak(this, &HeroMainView::OnHeroSelectShowEvent)), owner);
    // A talent change redraws just the attack and HP texts; a full RefreshUI would also rebuild
    // the cells.
    IUnregisterExtension::UnregisterWhenGameObjectDestroyed(
        game.RegisterEvent<TalentRefreshEvent>(
            BindWeak(this, [](HeroMainView& v, const TalentRefreshEvent&) { v.RefreshAttrTexts(); })),
        owner);
    IUnregisterExtension::UnregisterWhenGameObjectDestroyed(
        Oru::Core::EventSystems::TypeEventSystem::Global().Register<Common::UpdateItemDataEvent>(
            BindWeak(this,
                     [](HeroMainView& v, const Common::UpdateItemDataEvent&) {
                         // The event's content is not looked at. An item change may concern either
                         // currency or a shard count, so all three places that show them are
                         // written again.
                         v.SetFirst(FlagCount(kXuanYuan));
                         v.SetSecond(FlagCount(kChiYang));
                         v.RefreshStarUI();
                     })),
        owner);
    SetShown(c->ClothesBtn, false);
    if (c->ScrollView.IsAlive()) c->ScrollView->lockMaterial = _gray;
    // Kept as fields so that OnShow and OnClose can hand over the same handler when they take it
    // off again.
    _onFirst = BindWeak(this, [](HeroMainView& v, std::int64_t n) { v.SetFirst(n); });
    _onSecond = BindWeak(this, [](HeroMainView& v, std::int64_t n) { v.SetSecond(n); });
}

// Goes back to the hero in battle at each show, whichever one was looked at before, while the tab
// in _Tab is kept. Without a battle hero _hero becomes null and the method stops after the
// currencies: nothing is scrolled and the two value handlers are not registered.
void HeroMainView::OnShow() {
    UIView::OnShow();
    if (!controller().IsAlive()) return;
    RefreshSelectUI(_Tab);
    RefreshTopUI();
    SetFirst(FlagCount(kXuanYuan));
    SetSecond(FlagCount(kChiYang));
    Hero* battle = _heroSystem ? _heroSystem->GetIsGoIntoBattle() : nullptr;
    const auto* model = GameArchitecture::Interface().GetModel<HeroModel>();
    // The system gives a plain pointer, but _hero shares ownership, so the shared pointer is
    // looked up in HeroDict by the same id.
    const auto* shared = battle && model ? model->HeroDict.Find(battle->HeroId()) : nullptr;
    _hero = shared ? *shared : nullptr;
    if (!_hero) return;
    RefreshUI();
    // Has to follow RefreshUI, which fills the rows that LastRowOf searches; on a first show there
    // would be none to find before it.
    _curSelectIndex = std::max(0, LastRowOf(_hero->HeroId()));
    // The hero has just been drawn, and false keeps ScrollTo from drawing it a second time.
    ScrollTo(false);
    GameArchitecture::Interface().SendCommand(HeroSelectShowCommand(_hero->HeroId(), "View"));
    const auto bag = ItemManager::Instance();
    // A show without a close in between must not listen twice.
    if (Common::ItemHasEvent* first = bag->GetItemHasEventByFlag(kXuanYuan)) {
        first->UnRegisterOnValueChanged(_onFirst);
        first->RegisterOnValueChangedWithInitValue(_onFirst);
    }
    if (Common::ItemHasEvent* second = bag->GetItemHasEventByFlag(kChiYang)) {
        second->UnRegisterOnValueChanged(_onSecond);
        second->RegisterOnValueChangedWithInitValue(_onSecond);
    }
}

// Takes off the two currency handlers that OnShow registers. The items are looked up again, and
// one that is missing is passed over.
void HeroMainView::OnClose() {
    UIView::OnClose();
    const auto bag = ItemManager::Instance();
    if (Common::ItemHasEvent* first = bag->GetItemHasEventByFlag(kXuanYuan))
        first->UnRegisterOnValueChanged(_onFirst);
    if (Common::ItemHasEvent* second = bag->GetItemHasEventByFlag(kChiYang))
        second->UnRegisterOnValueChanged(_onSecond);
}

// Searches from the end, so of two rows for the same hero the later one wins. -1 means no list or
// no such row; the callers clamp it with max(0, ...), which turns an unknown hero into the first
// row.
std::int32_t HeroMainView::LastRowOf(std::int32_t heroId) const {
    const auto& c = controller();
    if (!c.IsAlive() || !c->ScrollView.IsAlive()) return -1;
    const auto& rows = c->ScrollView->Data();
    for (int i = static_cast<int>(rows.size()) - 1; i >= 0; --i)
        if (rows[static_cast<std::size_t>(i)].HeroId == heroId) return i;
    return -1;
}

// Grey is only a change of material, and an empty one takes it off. A greyed button still receives
// taps, so what a tap may do is settled in its handler or in the system it calls.
void HeroMainView::Gray(const Vell::Ref<Vell::Image>& image, bool gray) const {
    if (image.IsAlive()) image->material = gray ? _gray : Vell::Ref<Vell::Object>();
}

// --- taps --------------------------------------------------------------------

void HeroMainView::OnClickLeftBtn() {
    if (_isScrollToIng) return;
    const auto& c = controller();
    const int n = c->ScrollView.IsAlive() ? c->ScrollView->itemsCount() : 0;
    if (n == 0) return;
    _curSelectIndex = _curSelectIndex <= 0 ? n - 1 : _curSelectIndex - 1;
    ScrollTo();
}

void HeroMainView::OnClickRightBtn() {
    if (_isScrollToIng) return;
    const auto& c = controller();
    const int n = c->ScrollView.IsAlive() ? c->ScrollView->itemsCount() : 0;
    if (n == 0) return;
    // With 5 rows, index 4 goes to 0. The >= also brings an index back into range if the list has
    // become shorter.
    _curSelectIndex = _curSelectIndex >= n - 1 ? 0 : _curSelectIndex + 1;
    ScrollTo();
}

// For a hero already in battle only the toast appears. Otherwise the command goes out, and the
// button is redrawn when HeroGoToBattleEvent arrives.
void HeroMainView::OnClickGoToBattleBtn() {
    if (!_hero) return;
    if (_hero->Data.isgointobattle()) {
        StaticHelper::ShowToast("已上阵");
        return;
    }
    GameArchitecture::Interface().SendCommand(HeroGoToBattleCommand(_hero->HeroId()));
}

// If GetUpSkillList is empty the command goes out at once. Otherwise the tip view opens first and
// the command waits in its CallBack.
void HeroMainView::OnClickUpLevelBtn() {
    if (!_hero || !_heroSystem) return;
    const std::int32_t heroId = _hero->HeroId();
    std::vector<const cfg::Hero::LevelUpSkillS*> list = _heroSystem->GetUpSkillList(heroId);
    if (list.empty()) {
        GameArchitecture::Interface().SendCommand(HeroUpCommand(heroId));
        return;
    }
    auto param = std::make_shared<HeroUpLevelTipViewParam>();
    param->DataList = std::move(list);
    param->HeroData = _hero;
    // Captures the id and not the view, so the command still names the hero of this tap if another
    // hero is chosen, or this view goes away, while the tip is open.
    param->CallBack = [heroId] { GameArchitecture::Interface().SendCommand(HeroUpCommand(heroId)); };
    OpenHeroScreen("HeroUpLevelTipView", param);
}

void HeroMainView::OnUpStarBtn() {
    if (_hero && _heroSystem) _heroSystem->UpHeroStar(_hero->HeroId());
}

// iType tells which kind of id the tips get: 1 goes with a skill id here, 2 with a talent id in
// OnClickTalentSkillItemBtn.
void HeroMainView::OnClickSkillItemBtn(std::int32_t siteId, std::int32_t skillId) {
    if (!_hero) return;
    HeroSkillTipsArgs args;
    args.SiteId = siteId;
    args.Id = skillId;
    args.HeroId = _hero->HeroId();
    args.iType = 1;
    ShowSkillTips(args);
}

void HeroMainView::OnClickTalentSkillItemBtn(std::int32_t siteId, std::int32_t talentId) {
    if (!_hero) return;
    HeroSkillTipsArgs args;
    args.SiteId = siteId;
    args.Id = talentId;
    args.HeroId = _hero->HeroId();
    args.iType = 2;
    ShowSkillTips(args);
}

// --- events ------------------------------------------------------------------

void HeroMainView::OnHeroRefreshUIEvent(const HeroRefreshUIEvent& e) {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    Vell::GameObject* upSk = c->UpSk.get();
    PlayHeroEffect(c->UpSk, "PGFX_111", "PGFX_111", false, [upSk] { upSk->SetActive(false); });
    _upSkillDict.Clear();
    for (const auto& [id, step] : e.UpSkillDict) _upSkillDict.TryAdd(id, step);
    if (e.Hero) _curSelectIndex = std::max(0, LastRowOf(e.Hero->HeroId()));
    // A scroll still under way skips its refresh, and the hero's new state would not show.
    const bool scrolling = _isScrollToIng;
    ScrollTo();
    // The flag was read before ScrollTo, which sets it itself. Read here, a scroll just begun
    // would look like an older one, and the screen would be drawn twice.
    if (scrolling) RefreshUI();
}

void HeroMainView::OnHeroGoToBattleEvent() {
    Gray(controller()->GoToBattleImage, true);
    RefreshUI();
}

// Reacts to icon taps only. RefreshUI sends the same command with the flag "View", and that must
// not come back here as if it were a tap.
void HeroMainView::OnHeroSelectShowEvent(const HeroSelectShowEvent& e) {
    if (e.Flag != "Item") return;
    // A tap on the hero already shown changes nothing. During a scroll it still goes on, which
    // puts _curSelectIndex back on that hero if an earlier tap had moved it.
    if (_hero && e.HeroId == _hero->HeroId() && !_isScrollToIng) return;
    _curSelectIndex = std::max(0, LastRowOf(e.HeroId));
    ScrollTo();
}

// --- refresh -----------------------------------------------------------------

void HeroMainView::RefreshSelectUI(std::int32_t tab) {
    const auto& c = controller();
    for (int i = 0; i < ChildCount(c->Tags); ++i)
        SetShown(ChildObject(c->Tags->GetChild(i), "Select"), i == tab);
    SetShown(c->UpLevelContentObj, tab == 0);
    SetShown(c->UpStarContentObj, tab != 0);
    _Tab = tab;
    RefreshUI();
}

// Makes the row at _curSelectIndex the current hero. The range check also covers an empty list,
// for which the callers' clamp still gives index 0. Once the lock is set there is no early return,
// so EndScrollLock is started to release it; an added return in between would leave the arrows
// dead.
void HeroMainView::ScrollTo(bool refreshSame) {
    if (_isScrollToIng) return;
    const auto& c = controller();
    if (!c.IsAlive() || !c->ScrollView.IsAlive() || !_heroSystem) return;
    const auto& rows = c->ScrollView->Data();
    if (_curSelectIndex < 0 || static_cast<std::size_t>(_curSelectIndex) >= rows.size()) return;
    _isScrollToIng = true;
    const std::int32_t heroId = rows[static_cast<std::size_t>(_curSelectIndex)].HeroId;
    SmoothScroll(_curSelectIndex);
    const auto* model = GameArchitecture::Interface().GetModel<HeroModel>();
    const auto* shared = model ? model->HeroDict.Find(heroId) : nullptr;
    // Compares the pointers and not the ids, so a hero object replaced in HeroDict under the same
    // id is drawn again too. If the dictionary has no such hero, _hero stays as it is.
    const bool other = shared && *shared != _hero;
    if (shared) _hero = *shared;
    if (refreshSame || other) RefreshUI();
    EndScrollLock(weak_from_this()).Forget();
}

// Finds the target by trial: it notes the position, lets the list jump, reads where that ended,
// puts the old position back and moves there smoothly. Going from 0.2 to 0.8, t = 0.5 gives 0.5. A
// list without a scroll rect only jumps.
void HeroMainView::SmoothScroll(int index) {
    const Vell::Ref<HeroIconScrollView> list = controller()->ScrollView;
    // A new scroll takes over from one still running.
    _scrollTween.Kill();
    const Vell::Ref<Vell::ScrollRect> rect = list->scrollRect();
    if (!rect.IsAlive()) {
        list->ScrollTo(index, 0.5f, 0.5f);
        return;
    }
    // The list knows where the item centres; the tween goes there from here.
    const Vell::Vector2 from = rect->normalizedPosition();
    list->ScrollTo(index, 0.5f, 0.5f);
    const Vell::Vector2 to = rect->normalizedPosition();
    rect->normalizedPosition(from);
    // The rect may be destroyed before the tween ends, so it is checked at each step and named as
    // the owner. The time is the one EndScrollLock waits, so taps are accepted again as the
    // movement stops.
    _scrollTween = Vell::Tween::Custom(kScrollLockSeconds, [rect, from, to](float t) {
                       if (rect.IsAlive()) rect->normalizedPosition(from + (to - from) * t);
                   }).SetOwner({rect.get(), [rect] { return rect.IsAlive(); }});
}

// Takes a weak pointer so that the wait does not keep the view alive; if it is gone, there is no
// flag left to clear.
Vell::Task<void> HeroMainView::EndScrollLock(std::weak_ptr<Oru::Core::UI::UIView> weak) {
    co_await Vell::Delay(kScrollLockSeconds);
    if (const auto self = std::dynamic_pointer_cast<HeroMainView>(weak.lock())) self->_isScrollToIng = false;
}

// Sets only the two pictures; the amounts beside them come from SetFirst and SetSecond.
void HeroMainView::RefreshTopUI() {
    const auto& c = controller();
    const auto bag = ItemManager::Instance();
    // A currency the design data lacks shows no empty picture.
    const Common::ItemHasEvent* first = bag->GetItemHasEventByFlag(kXuanYuan);
    SetShown(c->TopPropFirstImage, first && first->Cfg());
    if (first && first->Cfg()) SetItemIcon(c->TopPropFirstImage, first->Cfg()->ID);
    const Common::ItemHasEvent* second = bag->GetItemHasEventByFlag(kChiYang);
    SetShown(c->TopPropSecondImage, second && second->Cfg());
    if (second && second->Cfg()) SetItemIcon(c->TopPropSecondImage, second->Cfg()->ID);
}

// Checks the controller and hero itself, because the talent event calls it outside RefreshUI and
// perhaps before a hero is chosen.
void HeroMainView::RefreshAttrTexts() {
    const auto& c = controller();
    if (!c.IsAlive() || !_hero) return;
    using cfg::Role::AttrType;
    SetText(c->AttackCurAttrText,
            StaticHelper::LongFormat(_hero->GetCurAttrByAttrType(AttrType::Attack), false, false));
    SetText(c->HpCurAttrText,
            StaticHelper::LongFormat(_hero->GetCurAttrByAttrType(AttrType::HP), false, false));
    // At the cap there is no next level to read: level 50 with maxlevel 50 shows 最大 for both
    // values, and GetNextAttrByAttrType is not called.
    if (_hero->Data.level() >= _hero->Data.maxlevel()) {
        SetText(c->AttackNextAttrText, Rich::Color(kMax, "#FF8437"));
        SetText(c->HpNextAttrText, Rich::Color(kMax, "#FF8437"));
        return;
    }
    SetText(c->AttackNextAttrText,
            StaticHelper::LongFormat(_hero->GetNextAttrByAttrType(AttrType::Attack), false, false));
    SetText(c->HpNextAttrText,
            StaticHelper::LongFormat(_hero->GetNextAttrByAttrType(AttrType::HP), false, false));
}

// Redraws the screen for _hero. The checks here also serve CreateSkillUI, CreateTalentSkillUI,
// CreateExpendUI and RefreshTopTagUI, which use _hero without a check of their own and so need a
// caller that has made it.
void HeroMainView::RefreshUI() {
    const auto& c = controller();
    if (!c.IsAlive() || !_hero || !_heroSystem) return;
    ++_refreshSerial;
    const std::int32_t heroId = _hero->HeroId();
    const ::App::HeroInfoData& data = _hero->Data;
    const bool atCap = data.level() >= data.maxlevel();
    const bool unlocked = data.unlock();

    if (c->ScrollView.IsAlive()) {
        std::vector<HeroIconItemData> rows = _heroSystem->GetHeroIconItemDatas();
        // Carries the tab to the icon cells, which choose their red dot by it.
        for (HeroIconItemData& row : rows) row.iTb = _Tab;
        c->ScrollView->lockMaterial = _gray;
        c->ScrollView->SetItems(std::move(rows));
        // The cells exist before the selection below reaches them.
        c->ScrollView->Refresh();
    }
    const cfg::Hero::HeroBaseCfg* base = _hero->HeroBaseCfg();
    SetText(c->HeroName, base ? std::string(base->HeroName.view()) : "");
    SetText(c->HeroLevel, fmt::format("{0}", data.level()));
    // A refilled cell may still have the background it had for another hero, so the selection is
    // sent again after each refill.
    GameArchitecture::Interface().SendCommand(HeroSelectShowCommand(heroId, "View"));

    if (c->UpLevelBtnRedDotTipUI.IsAlive())
        c->UpLevelBtnRedDotTipUI->Register(_Tab == 0 ? Common::RedDotSystem::HeroLevelUp(heroId)
                                                     : Common::RedDotSystem::HeroStarUp(heroId));
    if (c->UpStarBtnRedDotTipUI.IsAlive())
        c->UpStarBtnRedDotTipUI->Register(Common::RedDotSystem::HeroStarUp(heroId));

    ShowHeroModel(c->HeroAnimationCtrl, heroId);

    RefreshAttrTexts();
    // Being at the cap is not enough for grey: at level 50 of 50 with a star below kTopStar the
    // button keeps its colour and the tip points to the stars, which can raise the cap. Only with
    // kTopStar reached as well does it turn grey.
    Gray(c->UpLevelBtn.IsAlive() ? c->UpLevelBtn->GetComponent<Vell::Image>() : Vell::Ref<Vell::Image>(),
         atCap && data.starlevel() >= kTopStar);
    SetShown(c->UpTipsObj, atCap);
    if (atCap)
        SetText(c->UpLeveTipsText, data.starlevel() < kTopStar ? "升星可以提升等级上限！" : "已到达最高等级");
    SetShown(c->MaterialsObj, !atCap);
    SetShown(c->JianContentObj, !atCap);
    Gray(c->GoToBattleImage, data.isgointobattle());
    SetShown(c->UnLockTipObj, !unlocked);
    SetShown(c->MaterialContentObj, unlocked);

    CreateSkillUI();
    CreateTalentSkillUI();
    CreateExpendUI();
    RefreshStarUI();
    RefreshTopTagUI();
}

// Builds the skill cells anew at each refresh. The hero's own data decides which cells appear and
// in which order, and the table row adds the icon and unlock level. The old cells go first, so a
// hero without a row shows none instead of the last hero's.
void HeroMainView::CreateSkillUI() {
    const auto& c = controller();
    DestroyAllChildren(c->SkillTransform);
    const cfg::Tables* t = Tables();
    const cfg::Hero::HeroExclusiveKillUpCfg* row =
        t && t->HeroExclusiveKillUp() ? t->HeroExclusiveKillUp()->GetOrDefault(_hero->HeroId()) : nullptr;
    if (!row || !c->SkillItemObj.IsAlive() || !c->SkillTransform.IsAlive()) return;
    const bool heroUnlocked = _hero->Data.unlock();
    for (const ::App::HeroExclusiveKillData& d : _hero->Data.exclusivekilldatalist()) {
        const cfg::Hero::SkillDataS* const* slot = row->TalentSkillData_Index.Find(d.siteid());
        // A slot without steps must be left out here: size() - 1 below would wrap to a huge index.
        if (!slot || (*slot)->LevelUpSkill.empty()) {
            Vell::Log::Warning(
                fmt::format("HeroMainView: hero {0} has no skill slot {1}", _hero->HeroId(), d.siteid()));
            continue;
        }
        const auto& steps = (*slot)->LevelUpSkill;
        // Keeps the index inside steps. A negative LevelBelow is raised to 0 before the cast,
        // which would otherwise make it huge, and with 5 steps a value of 7 becomes 4.
        const std::size_t step = std::min<std::size_t>(
            static_cast<std::size_t>(std::max(LevelBelow(d.level()), 0)), steps.size() - 1);
        const cfg::Hero::LevelUpSkillS& e = steps[step];
        const Vell::Ref<Vell::GameObject> cell =
            Vell::GameObject::Instantiate(c->SkillItemObj, c->SkillTransform);
        cell->SetActive(true);
        const Vell::Ref<Vell::Transform> root = cell->transform();
        // A locked hero locks its skills too, even one whose own flag says unlocked.
        const bool locked = !heroUnlocked || !d.isunlock();
        SetShown(ChildObject(root, "suo"), locked);
        const auto icon = ChildComponent<Vell::Image>(root, "Icon");
        Gray(icon, locked);
        StaticHelper::SetImageSpriteByRes(icon, "SkillIconAtlas", std::string(e.Icon.view()));
        // A locked cell shows the step's UnLevel in red in place of the level: an UnLevel of 10
        // reads 10级解锁.
        SetText(ChildComponent<Vell::UI::Text>(root, "Level"),
                !locked ? fmt::format("Lv.{0}", d.level())
                        : Rich::Color(fmt::format("{0}级解锁", e.UnLevel), "#ff0000"));
        // The id is removed once its effect has started; otherwise the next refresh, which builds
        // new cells, would play it again.
        if (_upSkillDict.ContainsKey(d.skillid())) {
            const Vell::Ref<Vell::GameObject> fx = ChildObject(root, "Effect");
            Vell::GameObject* raw = fx.get();
            PlayHeroEffect(fx, "PGFX_112", "PGFX_112", false, [raw] { raw->SetActive(false); });
            _upSkillDict.Remove(d.skillid());
        }
        // Copied, because d belongs to the hero's data, which may have changed by the time the
        // cell is tapped.
        const std::int32_t site = d.siteid(), skill = d.skillid();
        StaticHelper::BtnAddlistener(cell->GetComponent<Vell::Button>(),
                                     Oru::Core::UI::BindWeak(this, [site, skill](HeroMainView& v) {
                                         v.OnClickSkillItemBtn(site, skill);
                                     }));
    }
}

// Works like CreateSkillUI, but the picture comes from the TalentSkill table. The hero's
// HeroTalent row is needed only for the star in the unlock text, so cells still appear without it,
// while a talent with no skill record is logged and left out.
void HeroMainView::CreateTalentSkillUI() {
    const auto& c = controller();
    DestroyAllChildren(c->TalentTransform);
    const cfg::Tables* t = Tables();
    if (!t || !t->TalentSkill() || !c->TalentItemObj.IsAlive() || !c->TalentTransform.IsAlive()) return;
    const cfg::Hero::HeroTalentCfg* row =
        t->HeroTalent() ? t->HeroTalent()->GetOrDefault(_hero->HeroId()) : nullptr;
    for (const ::App::HeroTalentData& talent : _hero->Data.ownedtalentdatalist()) {
        const cfg::Talent::TalentSkillCfg* skill = t->TalentSkill()->GetOrDefault(talent.talentid());
        if (!skill) {
            Vell::Log::Warning(fmt::format("HeroMainView: talent {0} has no record", talent.talentid()));
            continue;
        }
        // Looks through the steps of the talent's slot for the one with its id and stops at the
        // first match. Without a match it stays null, and the unlock text then takes 0.
        const cfg::Hero::LevelUpSkill* entry = nullptr;
        if (const cfg::Hero::SkillData* const* slot =
                row ? row->TalentSkillData_Index.Find(talent.siteid()) : nullptr)
            for (const cfg::Hero::LevelUpSkill& e : (*slot)->LevelUpSkill)
                if (e.Id == talent.talentid()) {
                    entry = &e;
                    break;
                }
        const Vell::Ref<Vell::GameObject> cell =
            Vell::GameObject::Instantiate(c->TalentItemObj, c->TalentTransform);
        const Vell::Ref<Vell::Transform> root = cell->transform();
        const bool active = talent.isactivate();
        const auto icon = ChildComponent<Vell::Image>(root, "Icon");
        Gray(icon, !active);
        StaticHelper::SetImageSpriteByRes(icon, std::string(skill->AltasName.view()),
                                          std::string(skill->Icon.view()));
        cell->SetActive(true);
        SetShown(ChildObject(root, "suo"), !active);
        const auto text = ChildComponent<Vell::UI::Text>(root, "Text");
        SetShown(text, !active);
        if (!active) SetText(text, fmt::format("{0}星解锁", entry ? entry->UnLevel : 0));
        // Skill and talent ids share _upSkillDict, and CreateSkillUI runs first; the ids it has
        // not taken are matched against the talents here.
        if (_upSkillDict.ContainsKey(talent.talentid())) {
            const Vell::Ref<Vell::GameObject> fx = ChildObject(root, "Effect");
            Vell::GameObject* raw = fx.get();
            PlayHeroEffect(fx, "PGFX_112-1", "PGFX_112-1", false, [raw] { raw->SetActive(false); });
            _upSkillDict.Remove(talent.talentid());
        }
        const std::int32_t site = talent.siteid(), id = talent.talentid();
        StaticHelper::BtnAddlistener(cell->GetComponent<Vell::Button>(),
                                     Oru::Core::UI::BindWeak(this, [site, id](HeroMainView& v) {
                                         v.OnClickTalentSkillItemBtn(site, id);
                                     }));
    }
}

// The number of cost entries tells the kind of step: one is a plain level-up (升级), two or more a
// rank step (升阶). An empty cost leaves the slots and the button text as they were.
void HeroMainView::CreateExpendUI() {
    const auto& c = controller();
    const std::span<const cfg::item::Simple> cost = _hero->GetUpNextLevelExpend();
    if (cost.empty()) return;
    SetItemIcon(c->MaterialFirstImage, cost[0].Id);
    // The image's parent is the slot, and hiding that takes along whatever else is in it.
    const Vell::Ref<Vell::Transform> secondSlot = c->MaterialSecondImage.IsAlive()
                                                      ? c->MaterialSecondImage->transform()->parent()
                                                      : Vell::Ref<Vell::Transform>();
    if (cost.size() == 1) {
        SetShown(NodeOf(secondSlot), false);
        SetText(c->UpLevelBtnText, "升级");
    } else {
        SetText(c->UpLevelBtnText, "升阶");
        // A rank step may need none of the second item; a Num of 0 hides the slot and no icon is
        // set.
        SetShown(NodeOf(secondSlot), cost[1].Num != 0);
        if (cost[1].Num != 0) SetItemIcon(c->MaterialSecondImage, cost[1].Id);
    }
    // The cost texts depend on the hero as well as on the bag, so both are written again although
    // the amounts may not have changed.
    SetFirst(FlagCount(kXuanYuan));
    SetSecond(FlagCount(kChiYang));
}

// Writes the first currency to the top bar and into the level cost. The bar is set even without a
// hero, the cost only for one who has a cost. cost[0].Id is not compared, so the first entry is
// taken to be in this currency.
void HeroMainView::SetFirst(std::int64_t num) {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    const std::string count = StaticHelper::LongFormat(num, false, true);
    SetText(c->TopPropFirstText, count);
    if (!_hero) return;
    const std::span<const cfg::item::Simple> cost = _hero->GetUpNextLevelExpend();
    if (cost.empty()) return;
    // Red means too little: 500 against a cost of 800 is red, while exactly 800 is white.
    SetText(c->MaterialFirstText, Rich::Color(fmt::format("{0}/{1}", count, cost[0].Num),
                                              num < cost[0].Num ? "#FF0000" : "#FFFFFF"));
}

// The same for the second currency and cost[1]; a cost with fewer than two entries has no second
// amount to write.
void HeroMainView::SetSecond(std::int64_t num) {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    const std::string count = StaticHelper::LongFormat(num, false, true);
    SetText(c->TopPropSecondText, count);
    if (!_hero) return;
    const std::span<const cfg::item::Simple> cost = _hero->GetUpNextLevelExpend();
    if (cost.size() < 2) return;
    SetText(c->MaterialSecondText, Rich::Color(fmt::format("{0}/{1}", count, cost[1].Num),
                                               num < cost[1].Num ? "#FF0000" : "#FFFFFF"));
}

// Draws the star section. The item event calls it on its own, so it makes its own checks. Most of
// what follows depends on two values: unlocked, and next, which is null at the highest star. If
// the table has no entry for the hero's current star, it returns before it changes anything.
void HeroMainView::RefreshStarUI() {
    const auto& c = controller();
    if (!c.IsAlive() || !_hero || !_heroSystem) return;
    const cfg::Tables* t = Tables();
    const cfg::Hero::HeroUpStar* stars = t ? t->HeroUpStar() : nullptr;
    const cfg::Hero::HeroUpStarCfg* row = stars ? stars->GetOrDefault(_hero->HeroId()) : nullptr;
    const std::int32_t star = _hero->Data.starlevel();
    const cfg::Hero::UpStarData* const* curAt = row ? row->UpStarData_Index.Find(star) : nullptr;
    if (!curAt) return;
    const cfg::Hero::UpStarData& cur = **curAt;
    // The element after the current one, whatever the unlock: the step an unlocked hero takes.
    const cfg::Hero::UpStarData* next = cfg::Rules::HeroAtHighestStar(*stars, _hero->HeroId(), star)
                                            ? nullptr
                                            : cfg::Rules::HeroStarStep(*stars, _hero->HeroId(), star, true);
    const bool unlocked = _hero->Data.unlock();
    SetShown(c->StarTips, false);

    const auto [site, talent] = _heroSystem->GetUpTalentList(_hero->HeroId());
    // Set for every hero, so neither the last hero's top star nor its talent stays on this one.
    SetShown(c->TalentTipsBtn, next && site != 0);
    // A site of 0 means there is no talent to show for this hero; the button is hidden above, so
    // its picture and handler can stay as they are.
    if (site != 0) {
        // t cannot be null here: without tables curAt would have been null and the method would
        // have returned.
        if (const auto* skill = t->TalentSkill() ? t->TalentSkill()->GetOrDefault(talent) : nullptr)
            StaticHelper::SetImageSpriteByRes(c->TalentTipsImage, std::string(skill->AltasName.view()),
                                              std::string(skill->Icon.view()));
        StaticHelper::BtnAddlistener(
            c->TalentTipsBtn, Oru::Core::UI::BindWeak(this, [site = site, talent = talent](HeroMainView& v) {
                v.OnClickTalentSkillItemBtn(site, talent);
            }));
    }
    // Child 0 needs a next star, the other children only an unlocked hero. So at the highest star
    // child 0 goes and the rest stay, and a locked hero shows none of them.
    for (int i = 0; i < ChildCount(c->JianObjs); ++i)
        SetShown(c->JianObjs->GetChild(i)->gameObject(), unlocked && (i != 0 || next));
    for (int i = 0; i < ChildCount(c->RightObjs); ++i)
        SetShown(c->RightObjs->GetChild(i)->gameObject(), unlocked && (i != 0 || next));
    // At star 3 the current and top lists light indexes 0 to 2, three stars, and the next list 0
    // to 3, four. The length of CurStarList drives all three, with ChildAt covering a shorter one.
    for (int i = 0; i < ChildCount(c->CurStarList); ++i) {
        SetShown(ChildObject(c->CurStarList->GetChild(i), "star"), i < star);
        SetShown(ChildObject(ChildAt(c->TopStarList, i), "star"), i < star);
        SetShown(ChildObject(ChildAt(c->NextStarList, i), "star"), i <= star);
    }
    // The order of the children is fixed: 0 is the level limit, 1 the attack bonus, 2 the HP
    // bonus. The current and the next column share it.
    auto rowTexts = [](const Vell::Ref<Vell::Transform>& list, const cfg::Hero::UpStarData& d) {
        SetText(TextOf(ChildAt(list, 0)), std::to_string(d.LevelLimit));
        SetText(TextOf(ChildAt(list, 1)), Percent(d.AttackAddition));
        SetText(TextOf(ChildAt(list, 2)), Percent(d.HpAddition));
    };
    rowTexts(c->CurStarTextList, cur);
    const Vell::Ref<Vell::Transform> box =
        c->WBtn.IsAlive() ? c->WBtn->transform()->parent() : Vell::Ref<Vell::Transform>();
    // The group to show or hide is two steps above the button: WBtn, its parent box, then the
    // box's parent. If the box is missing, the reference stays empty.
    const Vell::Ref<Vell::GameObject> conversion = NodeOf(box.IsSet() ? box->parent() : box);
    if (next) {
        rowTexts(c->PreStarTextList, *next);
    } else {
        for (int i = 0; i < 3; ++i) SetText(TextOf(ChildAt(c->PreStarTextList, i)), kMax);
        SetText(c->StarTips, "已到达最高星级");
    }
    // Converting shards for a hero at its highest star buys nothing, so the
    // group is shown only while a star is left (locked heroes, or the star tab).
    SetShown(conversion,
             next && (!unlocked || (c->UpStarContentObj.IsAlive() && c->UpStarContentObj->activeSelf())));

    // The tip is for a locked hero while the celebration is open; without the query utility it
    // stays hidden.
    const auto* celebration = GameArchitecture::Interface().GetUtility<Common::ISevenDayCelebrationQueries>();
    SetShown(c->HeroUnlockTipGme, !unlocked && celebration && celebration->IsOpen());
    SetText(c->UpStarBtn1Text, unlocked ? "升星" : "解锁");
    const bool can = _heroSystem->IsCanUpStarUp(*_hero).first;
    SetShown(c->StarTips, !next);
    SetShown(c->UpStarImage1, next != nullptr);
    if (c->UpStarText1.IsAlive()) SetShown(NodeOf(c->UpStarText1->transform()->parent()), next != nullptr);
    SetShown(c->UpStarImage, !unlocked);
    SetShown(c->UpStarText, !unlocked);
    // Full colour needs both a star left and the means to buy it, so at the highest star both
    // buttons are grey whatever the shard count.
    const bool plain = next && can;
    Gray(c->UpStarBtn1.IsAlive() ? c->UpStarBtn1->GetComponent<Vell::Image>() : Vell::Ref<Vell::Image>(),
         !plain);
    Gray(c->UpStarBtn.IsAlive() ? c->UpStarBtn->GetComponent<Vell::Image>() : Vell::Ref<Vell::Image>(),
         !plain);
    const cfg::Hero::HeroBaseCfg* base = _hero->HeroBaseCfg();
    if (const cfg::item::Simple* cost = _heroSystem->GetUpStarConsume(*_hero)) {
        // The colour follows can, the answer that also greys the buttons, and not a comparison
        // made here. With can false, 12 owned shards against a cost of 30 read 12/30, with both
        // numbers in red.
        const char* colour = can ? "#37FF51" : "#FF3838";
        // Counts the hero's own shards; without a base row their id is unknown and the count is 0.
        const std::int64_t owned = base ? ItemManager::Instance()->GetItemCount(base->DebrisId) : 0;
        const std::string text =
            Rich::Color(std::to_string(owned), colour) + "/" + Rich::Color(std::to_string(cost->Num), colour);
        SetText(c->UpStarText1, text);
        SetText(c->UpStarText, text);
    }
    // The universal shards are shown apart from the hero's own, as they have to be converted
    // before they count towards the cost above.
    SetText(c->WText,
            fmt::format("{0}", ItemManager::Instance()->GetItemCount(HeroSystem::kUniversalShardId)));
    if (base) {
        SetItemIcon(c->UpStarImage, base->DebrisId);
        SetItemIcon(c->UpStarImage1, base->DebrisId);
    }
}

void HeroMainView::RefreshTopTagUI() {
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    // The row is looked up by the hero's current level, so a level without a row has no tag.
    const cfg::Hero::HeroUpLevelCfg* r =
        t && t->HeroUpLevel() ? t->HeroUpLevel()->GetOrDefault(_hero->Data.level()) : nullptr;
    // The tag stays hidden until a level with a rank shows it.
    SetShown(c->TagBg, r != nullptr);
    if (!r) return;
    StaticHelper::SetImageSpriteByRes(c->TagBg, "HeroLevelIconAtlas", std::string(r->TagRes.view()));
    LoopRankSpine(c->TagSk, std::string(r->LevelSpine.view()));
    SetText(c->TagText, std::string(r->RankName.view()));
    if (c->TagTextUIGradient.IsAlive()) {
        c->TagTextUIGradient->topColor = RankColour(*r, 0);
        c->TagTextUIGradient->bottomColor = RankColour(*r, 1);
    }
}

}  // namespace App::Runtime::Heroes
