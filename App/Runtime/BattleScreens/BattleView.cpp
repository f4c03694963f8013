/*
 * Drives the in-battle screen: button presses and game events change the HUD, while short
 * presentations such as the unlock panel, the hero's skill art and the start banner play over it.
 * OnCreate does the wiring that doesn't depend on a battle; OnShow then takes the battle system
 * from the view's parameter, fills the widgets and subscribes to the running battle's own events.
 * Two update callbacks follow, one for cooldowns and hp bars, the other for highlight timing and
 * for starting the banner. Presentations that hold the battle open a pause under this view's type
 * and close it when they end, so a new exit path has to reach that close as well. Deferred
 * callbacks check again that the view or its widgets still exist, because loads and tweens can
 * outlast them.
 */
#include "App/Runtime/BattleScreens/BattleView.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/TutorialQueries.h"

#include <algorithm>
#include <cstdio>

#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Scene/FFBattleDriver.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/View/BattleCamera.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "App/Runtime/BattleModes/BattleModeEvents.h"
#include "App/Runtime/BattleModes/IBaseBattleSystem.h"
#include "App/Runtime/BattleModes/IBattleModeState.h"
#include "App/Runtime/BattleModes/IChapterCombat.h"
#include "App/Runtime/BattleScreens/BattleAttrView.h"
#include "App/Runtime/BattleScreens/BattleRefreshCheatsArea.h"
#include "App/Runtime/BattleScreens/BattleReviveView.h"
#include "App/Runtime/BattleScreens/BattleScreenHelpers.h"
#include "App/Runtime/BattleScreens/EliteBoxView.h"
#include "App/Runtime/BattleScreens/HurtStatisticsView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/AudioPathHelper.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Progression/EliteChapterModel.h"
#include "App/Runtime/Progression/EliteChapterSystem.h"
#include "App/Runtime/Progression/ProgressionEvents.h"
#include "App/Runtime/Progression/Views/EliteChapterAutoTouchPrepareView.h"
#include "Oru/Core/Audio/AudioManager.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/Manager/UpdateManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/Utils/PositionConverter.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Async/TransformTweens.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"

namespace App::Runtime::BattleScreens {
namespace {

using Oru::Core::Manager::ResManager;

// Gives null both for a null battle and for one without the fuller interface, so callers test the
// result before using it.
BattleModes::IBaseBattleSystem* Full(Common::IBaseBattleSystem* b) {
    return dynamic_cast<BattleModes::IBaseBattleSystem*>(b);
}

// Slides a node in to x 0 and back to where it started, on real time.
void SlideInAndOut(const Vell::Ref<Vell::Transform>& node, float hold, std::function<void()> done) {
    // Read before the tween starts, since afterwards the position is already changing. Ending back
    // on this x also lets the next showing read the same start.
    const float startX = node->localPosition().x;
    // The whole pass takes 0.3 s in, the hold, and 0.3 s out. Real time keeps it moving while the
    // battle is paused.
    Vell::TweenLocalMoveAxis(node, Vell::Axis::X, 0.0f, 0.3f)
        .SetUpdate(Vell::TimeKind::Realtime)
        .OnComplete([node, startX, hold, done = std::move(done)] {
            // The node can be destroyed during a tween. The callback still runs then, because
            // callers release their pause in it.
            if (!node.IsAlive()) {
                done();
                return;
            }
            // The step does nothing; this tween serves only as a timer for the hold.
            Vell::Tween::Custom(hold, [](float) {})
                .SetUpdate(Vell::TimeKind::Realtime)
                .OnComplete([node, startX, done] {
                    if (!node.IsAlive()) {
                        done();
                        return;
                    }
                    Vell::TweenLocalMoveAxis(node, Vell::Axis::X, startX, 0.3f)
                        .SetUpdate(Vell::TimeKind::Realtime)
                        .OnComplete(done);
                });
        });
}

// The skeleton widget on a node, loading its data by address the first time.
Vell::Ref<Vell::SkeletonGraphic> SpineOn(const Vell::Ref<Vell::GameObject>& node, const char* data) {
    // A dead node gives an unset reference, which callers detect with IsSet.
    if (!node.IsAlive()) return {};
    auto spine = node->GetComponent<Vell::SkeletonGraphic>();
    // An existing widget is returned as it is and the data argument is ignored, so this can't be
    // used to switch a node to other art.
    if (spine.IsSet()) return spine;
    spine = node->AddComponent<Vell::SkeletonGraphic>();
    // Lets the animation advance while the game's time is scaled or stopped.
    spine->unscaledTime = true;
    spine->SetData(data);
    return spine;
}

// Plays an animation once on a shown node; `done` runs when it ends, at once
// when the art is missing, so that nothing waits on it.
void PlayOnce(const Vell::Ref<Vell::GameObject>& node, const char* data, const char* animation,
              std::function<void()> done) {
    const auto spine = SpineOn(node, data);
    if (spine.IsSet()) {
        node->SetActive(true);
        spine->Initialize(true);
        // Both the data and the named animation are checked first. If either is missing, control
        // falls through to the direct call of the callback at the end.
        if (spine->valid() && spine->skeletonDataAsset->FindAnimation(animation) != nullptr) {
            // Track 0 without looping, so Complete is raised once, at the end of the single pass.
            spine->SetAnimation(0, animation, false)->Complete.Add([done](Vell::TrackEntry&) { done(); });
            return;
        }
    }
    done();
}

// Formats without trailing zeros: 30.0 becomes "30" and 12.5 stays "12.5". With %g there are six
// significant digits, so larger values switch to exponent form, 1234567 giving "1.23457e+06".
std::string General(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

ORU_REGISTER_VIEW(BattleView);

// A goal text from the battle wins; only an empty one falls back to the time. With an empty goal
// and 60.0f the result is "坚持60秒".
std::string ChallengeTipsText(const std::string& goal, float challengeTime) {
    return goal.empty() ? "坚持" + General(challengeTime) + "秒" : goal;
}

// Produces at most one star line, then one line per fetter that can be resolved, in the order
// given. A star of 0 or 1 gives no star line, which is how a caller with nothing to announce
// leaves it out.
std::vector<std::string> AddCheatsToasts(const std::string& cheatName, int star, const std::string& attrName,
                                         double percent, const std::vector<std::pair<int, int>>& fetters) {
    std::vector<std::string> texts;
    if (star > 1)
        texts.push_back("<color=#38F950>【" + cheatName + "】</color>升至" + std::to_string(star) + "星，" +
                        attrName + "<color=#38F950>+" + General(percent) + "%</color>");
    // Without tables the star line is kept and the fetter lines are skipped.
    const cfg::Tables* t = Tables();
    for (const auto& [id, step] : fetters) {
        const auto* f = t && t->CheatsFetter() ? t->CheatsFetter()->GetOrDefault(id) : nullptr;
        // The step is a zero-based index into two separate lists, so it is checked against both
        // lengths. With FettersNum {2, 4}, step 1 shows 4 and the second description, while step 2
        // is skipped.
        if (f == nullptr || step < 0 || step >= static_cast<int>(f->FettersNum.size()) ||
            step >= static_cast<int>(f->FetterSkillDescs.size()))
            continue;
        texts.push_back("<color=#38F950>" + std::string(f->Name) + "(" + std::to_string(f->FettersNum[step]) +
                        ")：</color>" + std::string(f->FetterSkillDescs[step]));
    }
    return texts;
}

// Wiring that happens once per view. The handlers read the view's fields when they fire, not now,
// because the battle system is only set later, in OnShow.
void BattleView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(c->AttrBtn, BindWeak(this, [](BattleView& v) {
                                     if (v._battleSystem && v._battleSystem->GetPlayer())
                                         v.OnShowAttr(v._battleSystem->GetPlayer(), true);
                                 }));
    // No player filter here: the boss's attributes are passed on without a filter function.
    StaticHelper::BtnAddlistener(c->BossAttrBtn, BindWeak(this, [](BattleView& v) {
                                     if (v._boss) v.OnShowAttr(v._boss, false);
                                 }));
    // The cast is made at each press; outside an arena battle it gives null and the press does
    // nothing.
    StaticHelper::BtnAddlistener(c->ArenaPlayer2AttrBtn, BindWeak(this, [](BattleView& v) {
                                     auto* arena = dynamic_cast<IArenaBattleSystem*>(v._battleSystem);
                                     if (arena && arena->GetRole2()) v.OnShowAttr(arena->GetRole2(), true);
                                 }));
    StaticHelper::BtnAddlistener(c->EliteAutoTouchbtn, BindWeak(this, &BattleView::EliteAutoTouchbtnOnclcik));
    StaticHelper::BtnAddlistener(
        c->HurtStateBtn, BindWeak(this, [](BattleView& v) {
            // Statistics stay closed until the battle is ready and the start banner has finished,
            // so that they don't open over it.
            if (v._battleSystem && v._battleSystem->IsBattleReady() && v._isShowChallengeTipsEnd)
                OpenHurtStatistics(v._battleSystem);
        }));
    StaticHelper::BtnAddlistener(
        c->SpeedBattleBtn, BindWeak(this, [](BattleView& v) {
            // The same gate as for the statistics button: no speed change before the battle is
            // ready or while the banner plays.
            if (!v._battleSystem || !v._battleSystem->IsBattleReady() || !v._isShowChallengeTipsEnd) return;
            if (auto* combat = UtilityOf<BattleModes::IChapterCombatActions>())
                combat->SetDoubleSpeedBattle({});
            // The labels are read back from the combat utility instead of being flipped here, so
            // they show the state that really applies.
            v.RefreshBattleBtnState();
        }));
    auto& game = Runtime::GameArchitecture::Interface();
    // These subscriptions are made once with the view and kept apart from the battle's own, which
    // SubscribeBattle replaces at each show.
    _subscriptions.Add(game.RegisterEvent<Battle::BattleViewRefreshEvent>(
        BindWeak(this, [](BattleView& v, const auto&) { v.RefreshLevel(); })));
    _subscriptions.Add(game.RegisterEvent<Battle::ShowBossEarlyWarnEvent>(
        BindWeak(this, [](BattleView& v, const Battle::ShowBossEarlyWarnEvent& e) {
            v.ShowBossEarlyWarn(e.ShowCallBack);
        })));
    _subscriptions.Add(game.RegisterEvent<Battle::BattleReviveEvent>(
        BindWeak(this, [](BattleView& v, const auto&) { v.ShowReviveView(); })));
    // Touches no member of the view, so it needs no weak binding.
    _subscriptions.Add(game.RegisterEvent<Battle::CheatsFullEvent>(
        [](const auto&) { StaticHelper::ShowToast("心法数量已达上限！"); }));
    _subscriptions.Add(game.RegisterEvent<Progression::RefreshIsOpenAutoTouchEvent>(
        BindWeak(this, [](BattleView& v, const auto&) { v.RefreshIsOpenAutoTouch(); })));
    // Covers speed changes that don't come from this view's button.
    _subscriptions.Add(game.RegisterEvent<BattleModes::SetDoubleSpeedBattleEvent>(
        BindWeak(this, [](BattleView& v, const auto&) { v.RefreshBattleBtnState(); })));
    // Buying is reported by two events: this one redraws the cheats area with its new or upgraded
    // entries, the next one only shows the toasts.
    _subscriptions.Add(game.RegisterEvent<Battle::BuyCheatsEndEvent>(
        BindWeak(this, [](BattleView& v, const Battle::BuyCheatsEndEvent& e) {
            if (v.controller().IsAlive())
                RefreshBattleCheats(v.controller()->BattleCheats, v._battleSystem, e.NewOrStarRiseCheats,
                                    e.UpLevelFetters);
        })));
    _subscriptions.Add(game.RegisterEvent<Battle::BattleBuyCheatsEvent>(
        BindWeak(this, [](BattleView& v, const Battle::BattleBuyCheatsEvent& e) {
            v.ShowAddCheatsToast(e.AddStarCheat, e.UpLevelFetterList);
        })));
    // A purchase updates the slots at once. The highlight waits for the shop to close, when
    // ShowSKillChangeEffect compares the slots with the remembered ids.
    _subscriptions.Add(game.RegisterEvent<Battle::BattleBuySkillEvent>(
        BindWeak(this, [](BattleView& v, const auto&) { v.RefreshSkillInfo(); })));
    _subscriptions.Add(game.RegisterEvent<Battle::ExitSkillShopEvent>(
        BindWeak(this, [](BattleView& v, const auto&) { v.ShowSKillChangeEffect(); })));
    c->OnUpdate = BindWeak(this, &BattleView::OnUpdateRefresh);
    // Registered with the plain this pointer, not a weak one, so it has to be removed before the
    // view goes away. OnDestroy does that with the same binding.
    Oru::Core::Manager::MonoUpdateProviderExtension::AddUpdateListener(
        this, Oru::Core::Action<>::Bind<&BattleView::OnPlayTimeEnd>(this));
    // Records that the listener exists. OnCreate can return earlier without a controller, and then
    // there is nothing to remove.
    _playTimeEndRegistered = true;
    // The presentations' art is loaded ahead, so that it is there when they play.
    SpineOn(c->SupperSKillSpine, "PGFX_133");
    if (c->SkillRoot.IsAlive())
        for (int i = 0; i < c->SkillRoot->childCount(); ++i)
            SpineOn(ChildAt(c->SkillRoot->GetChild(i), "BuySkillSpine"), "PGFX_121");
    // Hidden until a boss or elite is born.
    SetBossHpBar(false);
    const auto* elite = game.GetSystem<Progression::EliteChapterSystem>();
    // A missing system counts as locked, matching the check made when the button is pressed.
    SetShown(c->EliteAutoTouchbtnLock, elite == nullptr || !elite->EliteAutoTouchIsUnlock());
}

// Binds the view to one battle. The battle system has to be stored first because the helpers
// called below read it from the member.
void BattleView::OnShow() {
    _battleSystem = param()->BattleSystem;
    const auto& c = controller();
    if (!c.IsAlive() || _battleSystem == nullptr) return;
    // The button belongs to elite chapter battles only, recognised by the interface the battle
    // implements.
    SetShown(c->EliteAutoTouchbtn,
             dynamic_cast<BattleModes::IEliteChapterBattleMode*>(_battleSystem) != nullptr);
    RefreshIsOpenAutoTouch();
    // Only stored here; OnPlayTimeEnd starts the banner later, once its other conditions hold.
    IsShowChallengeStartTip = _battleSystem->IsShowChallengeStartTip();
    _isShowChallengeGoal = _battleSystem->IsShowChallengeGoal();
    _isShowKillGoalBar = _battleSystem->IsShowKillGoalBar();
    SetShown(c->KillGoalBarRoot, _isShowKillGoalBar);
    // Has to come before RefreshSkillInfo, which fills existing slot items and creates none.
    InitSkillItem();
    RefreshSkillInfo();
    SetShown(c->GoalBg, _isShowChallengeGoal);
    if (_isShowChallengeGoal && c->GoalContent.IsAlive())
        c->GoalContent->text("挑战目标：" + _battleSystem->GetChallengeGoalContent());
    if (auto audio = Oru::Core::Audio::AudioManager::Instance(); audio.IsAlive())
        audio->PlayBGM(Common::AudioPathHelper::BattleBGM, Oru::Core::Audio::AudioLoadType::AA).Forget();
    // Empty lists: at opening nothing counts as newly gained or upgraded.
    RefreshBattleCheats(c->BattleCheats, _battleSystem, {}, {});
    // Exactly one of the two progress areas is shown, chosen by whether the battle is an arena
    // one, and only that one is initialised.
    auto* arena = dynamic_cast<IArenaBattleSystem*>(_battleSystem);
    if (c->BattleProgressArea.IsAlive()) SetShown(c->BattleProgressArea->gameObject(), arena == nullptr);
    if (c->ArenaProgressArea.IsAlive()) SetShown(c->ArenaProgressArea->gameObject(), arena != nullptr);
    if (arena != nullptr) {
        if (c->ArenaProgressArea.IsAlive()) c->ArenaProgressArea->Init(_battleSystem, arena);
    } else {
        if (c->BattleProgressArea.IsAlive()) c->BattleProgressArea->Init(_battleSystem);
        RefreshLevel();
    }
    SetShown(c->ArenaPlayer2AttrBtn, arena != nullptr);
    // The baseline for ShowSKillChangeEffect: skills the player already has at opening must not
    // light up as new. An empty slot is stored as 0.
    _oldSkills.clear();
    for (const auto* s : SlotSkills()) _oldSkills.push_back(s ? s->Id : 0);
    RefreshBattleBtnState();
    ShowUnlockSkill();
    SubscribeBattle();
    // Set last, so that OnUpdateRefresh does nothing until the items and the battle are in place.
    isInit = true;
}

// Drops the battle's subscriptions, so a closed screen no longer reacts to births, deaths and
// casts. A later OnShow subscribes again.
void BattleView::OnClose() {
    _battleSubscriptions.Clear();
    UIView::OnClose();
}

// Clearing first keeps a second OnShow from handling each event twice. Without a running driver
// nothing is subscribed, and the boss bar then has nothing to switch it on.
void BattleView::SubscribeBattle() {
    _battleSubscriptions.Clear();
    Battle::FFBattleDriver* driver = Battle::FFBattleDriver::Instance;
    if (driver == nullptr || !driver->Logic) return;
    auto& events = driver->Logic->Events();
    // Shared by the boss and elite events. The role born last takes over the bar, even if an
    // earlier one is still alive.
    auto born = BindWeak(this, [](BattleView& v, Battle::Role* role) {
        if (role == nullptr || !(role->IsBoss() || role->IsElite())) return;
        v._boss = role;
        // A pair that ordinary hp values don't match, so the next update writes the text even if
        // the new role has the same numbers as the previous one.
        v._shownBossHp = {-1, -1};
        v.SetBossHpBar(true);
    });
    _battleSubscriptions.Add(
        events.Register<Battle::BossBornEvent>([born](const Battle::BossBornEvent& e) { born(e.Boss); }));
    _battleSubscriptions.Add(
        events.Register<Battle::EliteBornEvent>([born](const Battle::EliteBornEvent& e) { born(e.Elite); }));
    _battleSubscriptions.Add(events.Register<Battle::BossDieEvent>(
        BindWeak(this, [](BattleView& v, const Battle::BossDieEvent& e) {
            // Compared by id, so the death of a boss that isn't tracked leaves the bar on.
            if (v._boss && v._boss->ID == e.Bossid) v.SetBossHpBar(false);
        })));
    _battleSubscriptions.Add(events.Register<Battle::PlayerStartSkillEvent>(BindWeak(
        this, [](BattleView& v, const Battle::PlayerStartSkillEvent& e) { v.StartSkill(e.SkillId); })));
    _battleSubscriptions.Add(events.Register<Battle::EliteDieEvent>(
        BindWeak(this, [](BattleView& v, const Battle::EliteDieEvent& e) {
            // At the tracked role, the last boss or elite born with a bar.
            v.ShowEliteBoxView(v._boss);
            // The box is shown for any elite's death, but the bar goes only when the elite that
            // died is the one it tracks.
            if (v._boss && e.Elite == v._boss) v.SetBossHpBar(false);
        })));
}

// The flag is stored even without a controller, since OnUpdateRefresh decides by it. The attribute
// button follows the bar because it opens the same role.
void BattleView::SetBossHpBar(bool on) {
    _isShowBossHpBar = on;
    const auto& c = controller();
    if (!c.IsAlive()) return;
    SetShown(c->BossHpBarRoot, on);
    SetShown(c->BossAttrBtn, on);
}

// Runs on the controller's update and draws only what changes continuously: cooldowns, the boss
// bar and the kill goal bar.
void BattleView::OnUpdateRefresh() {
    const auto& c = controller();
    if (!isInit || !c.IsAlive() || _battleSystem == nullptr) return;
    for (const auto& item : _skillItems) item->RefreshCD();
    if (_isShowBossHpBar && _boss != nullptr) {
        // The zero check avoids a division by zero. For example 300 of 1200 hp fills 0.25 of the
        // bar.
        if (c->BossHpBar.IsAlive())
            c->BossHpBar->fillAmount(
                _boss->MaxHP > 0 ? static_cast<float>(_boss->HP) / static_cast<float>(_boss->MaxHP) : 0.0f);
        // The fill is set at every update, but the text is rebuilt only when either number
        // changes, which saves building strings each frame.
        const std::pair<std::int64_t, std::int64_t> hp{_boss->HP, _boss->MaxHP};
        if (c->BossHpTxt.IsAlive() && hp != _shownBossHp) {
            _shownBossHp = hp;
            c->BossHpTxt->text(std::to_string(hp.first) + "/" + std::to_string(hp.second));
        }
    }
    // The fill and the text both come from the battle system, so each mode decides what its goal
    // bar measures.
    if (_isShowKillGoalBar) {
        if (c->KillGoalProgress.IsAlive())
            c->KillGoalProgress->fillAmount(_battleSystem->GetBossHpFillAmount());
        if (c->KillGoalBarTxt.IsAlive()) c->KillGoalBarTxt->text(_battleSystem->GetBossHpTxtContent());
    }
}

// The second update callback. It doesn't wait for isInit; its two jobs are guarded by their own
// flags.
void BattleView::OnPlayTimeEnd() {
    // Measured in real time, so highlights also expire while the battle is paused.
    if (_isPlaying && Vell::Time::realtimeSinceStartup - _playTime > kBuySkillHighlight) {
        _isPlaying = false;
        for (const auto& node : _playingSkill) SetShown(node, false);
        _playingSkill.clear();
    }
    // The tips wait while a tutorial guide is on screen.
    const auto* tutorial = UtilityOf<Common::ITutorialQueries>();
    // Polled, so the banner starts at the first update where everything holds: the unlock panel is
    // done, the banner hasn't played, the mode wants it and the battle is ready. Without a
    // tutorial utility, no guide is assumed to be showing.
    if (_isShowedUnlockSkill && !_isPlayCompleteChallengeTips && IsShowChallengeStartTip &&
        _battleSystem != nullptr && _battleSystem->IsBattleReady() &&
        !(tutorial && tutorial->IsGuideShowing()))
        ShowChallengeTips();
}

// The order matters: first common list, hero skill, second common list. Callers match these
// indexes with the children of SkillRoot. With three skills in the first list the hero's is at
// index 3. Entries can be null for empty slots, and a battle without the fuller interface gives an
// empty list.
std::vector<BattleModes::BattleSkillInfo*> BattleView::SlotSkills() const {
    std::vector<BattleModes::BattleSkillInfo*> slots;
    if (auto* full = Full(_battleSystem)) {
        for (auto* s : full->GetCommonSkill1()) slots.push_back(s);
        slots.push_back(full->GetHeroSkill());
        for (auto* s : full->GetCommonSkill2()) slots.push_back(s);
    }
    return slots;
}

void BattleView::InitSkillItem() {
    const auto& c = controller();
    // The items are built once, from the children of SkillRoot; later shows find the list filled
    // and leave here.
    if (!_skillItems.empty() || !c.IsAlive() || !c->SkillRoot.IsAlive()) return;
    // Only a size hint; the real number of items is the child count.
    _skillItems.reserve(7);
    for (int i = 0; i < c->SkillRoot->childCount(); ++i)
        _skillItems.push_back(std::make_unique<BattleModes::SkillItem>(
            c->SkillRoot->GetChild(i)->gameObject(), Full(_battleSystem), true, true));
}

void BattleView::RefreshSkillInfo() {
    const auto slots = SlotSkills();
    // Pairs by index and stops at the shorter list, so spare slots or spare skills are left alone.
    for (std::size_t i = 0; i < slots.size() && i < _skillItems.size(); ++i)
        _skillItems[i]->SetSkillInfo(slots[i]);
}

void BattleView::RefreshIsOpenAutoTouch() {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    auto& game = Runtime::GameArchitecture::Interface();
    const auto* model = game.GetModel<Progression::EliteChapterModel>();
    const auto* elite = game.GetSystem<Progression::EliteChapterSystem>();
    // The stored switch alone isn't enough: the feature must also be unlocked, otherwise the
    // button is drawn as off.
    const bool on =
        model != nullptr && model->IsOpenAutoTouch && elite != nullptr && elite->EliteAutoTouchIsUnlock();
    // This active state is also what the callback of the grey material reads later to learn
    // whether the switch has changed.
    SetShown(c->EliteAutoTouchSpine, on);
    const Vell::Ref<Vell::Image> image = c->EliteAutoTouchbtn.IsAlive()
                                             ? c->EliteAutoTouchbtn->GetComponent<Vell::Image>()
                                             : Vell::Ref<Vell::Image>{};
    if (!image.IsSet()) return;
    if (on) {
        // An empty reference takes the grey material off again.
        image->material = {};
        return;
    }
    // The load finishes later, so the callback fetches the controller and the image again instead
    // of relying on those found here.
    ResManager::LoadAssetAsync<Vell::Material>(
        "UIGray", BindWeak(this, [](BattleView& v, Vell::Ref<Vell::Material> grey) {
            const auto& vc = v.controller();
            if (!grey.IsSet() || !vc.IsAlive() || !vc->EliteAutoTouchbtn.IsAlive()) return;
            // A switch turned on while the material loaded keeps the button lit.
            if (vc->EliteAutoTouchSpine.IsAlive() && vc->EliteAutoTouchSpine->activeSelf()) return;
            if (const auto img = vc->EliteAutoTouchbtn->GetComponent<Vell::Image>(); img.IsSet())
                img->material = grey;
        }));
}

void BattleView::EliteAutoTouchbtnOnclcik() {
    const auto* elite = Runtime::GameArchitecture::Interface().GetSystem<Progression::EliteChapterSystem>();
    // The lock is tested before the banner, so the hint about unlocking appears even while the
    // banner is playing.
    if (elite == nullptr || !elite->EliteAutoTouchIsUnlock()) {
        StaticHelper::ShowToast("购买月卡后解锁该功能！");
        return;
    }
    if (!_isShowChallengeTipsEnd) return;
    auto p = std::make_shared<Progression::EliteChapterAutoTouchPrepareViewParam>();
    p->IsNeedPause = true;
    p->BaseBattleSystem = _battleSystem;
    Oru::Core::UI::UIManager::Instance()
        ->OpenView(typeid(Progression::EliteChapterAutoTouchPrepareView), p)
        .Forget();
}

// Shows the hero's skill art for a cast. Skills that aren't among the hero skill's links are
// ignored, and the position of the match selects both the animation and the name sprite.
void BattleView::StartSkill(int skillId) {
    auto* full = Full(_battleSystem);
    const BattleModes::BattleSkillInfo* hero = full ? full->GetHeroSkill() : nullptr;
    if (hero == nullptr) return;
    const auto it =
        std::find_if(hero->LinkSkills.begin(), hero->LinkSkills.end(),
                     [skillId](const Battle::Skill* s) { return s != nullptr && s->ID == skillId; });
    if (it == hero->LinkSkills.end()) return;
    const Battle::FFBattleDriver* driver = Battle::FFBattleDriver::Instance;
    const Battle::Role* player = driver && driver->Logic ? driver->Logic->MainGamePlayer() : nullptr;
    const cfg::Combat::FFHeroCfg* data = player ? player->BaseData : nullptr;
    const auto& c = controller();
    // Everything that can be missing is checked before the pause opens, so these early returns
    // have nothing to undo.
    if (data == nullptr || !c.IsAlive() || !c->HeroExclusiveSkillSpine.IsAlive()) return;
    const int index = static_cast<int>(it - hero->LinkSkills.begin());
    // From here on the battle is held, and EndExclusiveSkill is what releases it.
    _battleSystem->OpenNeedPauseView(typeid(BattleView));
    Vell::Ref<Vell::SkeletonGraphic> spine =
        c->HeroExclusiveSkillSpine->GetComponent<Vell::SkeletonGraphic>();
    // Added directly instead of through SpineOn, because the data depends on the hero and is set
    // anew for each cast.
    if (!spine.IsSet()) spine = c->HeroExclusiveSkillSpine->AddComponent<Vell::SkeletonGraphic>();
    // Puts the name strip back at x 0, since the previous cast's slide left it at the far end.
    if (c->HeroExclusiveSkillNameRect.IsAlive())
        c->HeroExclusiveSkillNameRect->anchoredPosition({0.0f, 160.0f});
    // Forgets the previous names, so that an atlas that fails to load leaves no name instead of an
    // old one.
    _exclusiveSkillNames = {};
    spine->SetData(Vell::Ref<Vell::SkeletonDataAsset>{});
    // Assigned in place: the same name at every cast reuses the text's storage.
    _battleHeroSkillNameAtlas.assign(data->HeroExclusiveSkillNameAtlas.view());
    // Two loads in sequence, first the skeleton, then the names. Playing starts only when both
    // have answered, so the art and its name appear together.
    spine->SetData(data->HeroExclusiveSkillSpine.view(), BindWeak(this, [index](BattleView& v, bool loaded) {
                       // The skeleton has logged the failure; only the pause is left to undo.
                       if (!loaded) {
                           v.EndExclusiveSkill();
                           return;
                       }
                       ResManager::LoadSpriteAtlasAsync(
                           v._battleHeroSkillNameAtlas,
                           BindWeak(&v, [index](BattleView& w, Vell::Ref<Vell::SpriteAtlas> names) {
                               // A failed atlas doesn't stop the cast; the animation then plays
                               // without a name.
                               if (names.IsSet()) w._exclusiveSkillNames = names;
                               w.PlayExclusiveSkill(index);
                           }));
                   }));
}

// The last stage of StartSkill, entered once its loads have finished. The player's data is looked
// up again because the battle's state may have changed in the meantime.
void BattleView::PlayExclusiveSkill(int index) {
    const Battle::FFBattleDriver* driver = Battle::FFBattleDriver::Instance;
    const Battle::Role* player = driver && driver->Logic ? driver->Logic->MainGamePlayer() : nullptr;
    const cfg::Combat::FFHeroCfg* data = player ? player->BaseData : nullptr;
    const auto& vc = controller();
    if (!vc.IsAlive()) return;
    SetShown(vc->HeroExclusiveSkillRoot, true);
    const auto s = vc->HeroExclusiveSkillSpine.IsAlive()
                       ? vc->HeroExclusiveSkillSpine->GetComponent<Vell::SkeletonGraphic>()
                       : Vell::Ref<Vell::SkeletonGraphic>{};
    if (vc->HeroExclusiveSkillNameImg.IsAlive()) {
        // No sprite when the atlas or the stage's name is missing: the image then draws its plain
        // rectangle, never the previous cast's name.
        Vell::Ref<Vell::Sprite> sprite;
        // The position in the linked skills comes from the battle, the names from the table, so
        // the index is checked against the table's own length.
        if (_exclusiveSkillNames.IsSet() && data != nullptr && index >= 0 &&
            index < static_cast<int>(data->HeroExclusiveSkillNames.size()))
            sprite =
                ExclusiveSkillName(data->HeroExclusiveSkillNames[static_cast<std::size_t>(index)].view());
        vc->HeroExclusiveSkillNameImg->sprite(sprite);
        vc->HeroExclusiveSkillNameImg->SetNativeSize();
    }
    if (const auto& strip = vc->HeroExclusiveSkillNameRect; strip.IsAlive()) {
        // Stops a slide still running from an earlier cast; otherwise two tweens would write the
        // same position.
        _exclusiveSkillNameSlide.Kill();
        _exclusiveSkillNameSlideFrom = strip->anchoredPosition().x;
        // Only the view in the step: a cast's slide then needs no storage of its own.
        _exclusiveSkillNameSlide =
            Vell::Tween::Custom(0.3f,
                                [this](float eased) {
                                    // Looked up at every step, because the strip can be destroyed
                                    // while the tween runs.
                                    const auto& c = controller();
                                    if (!c.IsAlive() || !c->HeroExclusiveSkillNameRect.IsAlive()) return;
                                    const auto& rect = c->HeroExclusiveSkillNameRect;
                                    // Only x moves; y is written back as read. Starting from 0, an
                                    // eased value of 0.5 puts the strip at -392.5.
                                    rect->anchoredPosition({Vell::Detail::TweenLerp(
                                                                _exclusiveSkillNameSlideFrom, -785.0f, eased),
                                                            rect->anchoredPosition().y});
                                })
                .SetUpdate(Vell::TimeKind::Realtime)
                .OnComplete([this] { _exclusiveSkillNameSlide = {}; });
    }
    // Animations are numbered from 1: index 0 plays "1ji" and index 2 plays "3ji".
    const std::string animation = std::to_string(index + 1) + "ji";
    if (!s.IsSet() || !s->skeletonDataAsset.IsSet() || !s->skeletonDataAsset->FindAnimation(animation)) {
        Vell::Log::Warning("BattleView: the exclusive skill has no animation " + animation);
        // No animation means no Complete event, so the pause and the root have to be cleared here.
        EndExclusiveSkill();
        return;
    }
    // The battle is paused during the show, so the skeleton must not follow the game's time.
    s->unscaledTime = true;
    s->Initialize(true);
    // Holds the view weakly: the animation state may still report after the view has gone, and
    // then nothing is left to close.
    s->SetAnimation(0, animation, false)->Complete.Add([weak = weak_from_this()](Vell::TrackEntry&) {
        if (auto view = std::dynamic_pointer_cast<BattleView>(weak.lock())) view->EndExclusiveSkill();
    });
}

// Expects a loaded atlas, which the caller has checked. The cache belongs to one atlas, and since
// the comparison is made only here, the reset at the start of each cast doesn't empty it when the
// same atlas comes back.
Vell::Ref<Vell::Sprite> BattleView::ExclusiveSkillName(std::string_view name) {
    // The atlas makes a new sprite per ask; each name is made once per loaded atlas.
    if (_exclusiveSkillNameSpritesFrom != _exclusiveSkillNames) {
        _exclusiveSkillNameSprites.clear();
        _exclusiveSkillNameSpritesFrom = _exclusiveSkillNames;
    }
    // A plain search is enough, as the list holds only the names already asked for from this
    // atlas.
    for (const auto& [known, sprite] : _exclusiveSkillNameSprites)
        if (known == name) return sprite;
    return _exclusiveSkillNameSprites.emplace_back(std::string(name), _exclusiveSkillNames->GetSprite(name))
        .second;
}

// The common end of a cast, whether it played, failed to load or lacked its animation. Hiding a
// root that was never shown does no harm, so the load failure can use it too.
void BattleView::EndExclusiveSkill() {
    if (const auto& c = controller(); c.IsAlive()) SetShown(c->HeroExclusiveSkillRoot, false);
    if (_battleSystem) _battleSystem->CloseNeedPauseView(typeid(BattleView));
}

// Covers a view that is destroyed without OnDestroy. After OnDestroy the handle is already empty
// and the test skips a second kill.
BattleView::~BattleView() {
    // Its step holds this view: none may outlive it.
    if (_exclusiveSkillNameSlide != Vell::Tween{}) _exclusiveSkillNameSlide.Kill();
}

void BattleView::OnDestroy() {
    _exclusiveSkillNameSlide.Kill();
    // Emptied so that the destructor sees there is nothing left to stop.
    _exclusiveSkillNameSlide = {};
    // Released by address whether the warning ever loaded.
    ResManager::Unload(kBossEarlyWarnEffect);
    // The name stays empty until a hero skill is shown, and then there is no atlas to give back.
    if (!_battleHeroSkillNameAtlas.empty()) ResManager::Unload(_battleHeroSkillNameAtlas);
    if (_playTimeEndRegistered) {
        Oru::Core::Manager::MonoUpdateProviderExtension::RemoveUpdateListener(
            this, Oru::Core::Action<>::Bind<&BattleView::OnPlayTimeEnd>(this));
        _playTimeEndRegistered = false;
    }
    UIView::OnDestroy();
}

void BattleView::RefreshLevel() {
    const auto& c = controller();
    if (c.IsAlive() && c->BattleProgressArea.IsAlive()) c->BattleProgressArea->RefreshExp();
}

// Called on show, after a press and on the speed event. A missing utility reads as no card and
// normal speed, and exactly one of the two speed labels is switched on.
void BattleView::RefreshBattleBtnState() {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    const auto* cards = UtilityOf<Common::ICardStateQueries>();
    SetShown(c->SpeedBattleBtn, cards != nullptr && cards->IsHavePermanentCard());
    const auto* combat = UtilityOf<BattleModes::IChapterCombatActions>();
    const bool fast = combat != nullptr && combat->IsDoubleSpeedBattleState();
    SetShown(c->NormalSpeedGme, !fast);
    SetShown(c->DoubleSpeedGme, fast);
}

// Announces the skills that a chapter unlocks. The flag goes down first and has to come up again
// on each way out, at once or when the panel has left, because the start banner waits for it.
void BattleView::ShowUnlockSkill() {
    _isShowedUnlockSkill = false;
    const auto* chapter = dynamic_cast<BattleModes::IChapterBattleMode*>(_battleSystem);
    const auto* player = UtilityOf<BattleModes::IPlayerSkillMarks>();
    const cfg::Tables* t = Tables();
    const auto& c = controller();
    // Other modes announce no skills; their start banner may play at once.
    if (chapter == nullptr || chapter->ChapterId() <= 1 || player == nullptr || t == nullptr ||
        t->FFHeroSkills() == nullptr || !c.IsAlive() || !c->UnlockSkillTran.IsAlive() ||
        player->GetIsShowUnlockSkill(chapter->ChapterId())) {
        // Taken also for chapter 1 and below, and for a chapter whose announcement was already
        // shown.
        _isShowedUnlockSkill = true;
        return;
    }
    const std::int32_t chapterId = chapter->ChapterId();
    const cfg::Combat::FFHeroSkillsCfg *active = nullptr, *passive = nullptr;
    bool any = false;
    for (const auto* row : t->FFHeroSkills()->DataList()) {
        // Only the level 1 rows tied to this chapter count as unlocked by it; rows for higher
        // levels would list the same skills again.
        if (row->SkillChapterCondition != chapterId || row->Level != 1) continue;
        any = true;
        // The first matching row of each position wins; later ones are passed over.
        if (row->SkillPosition == 1 && active == nullptr) active = row;
        if (row->SkillPosition == 2 && passive == nullptr) passive = row;
    }
    if (!any) {
        _isShowedUnlockSkill = true;
        return;
    }
    // Reached through the active skill's row, so without an active skill there is none to show.
    const cfg::Combat::FFHeroSkillsCfg* super =
        active ? t->FFHeroSkills()->GetOrDefault(active->SupperSkill) : nullptr;
    // This order has to match the children of UnlockSkillContent, which are filled by index.
    const cfg::Combat::FFHeroSkillsCfg* entries[] = {active, passive, super};
    for (int i = 0; i < 3; ++i) {
        if (!c->UnlockSkillContent.IsAlive() || i >= c->UnlockSkillContent->childCount()) break;
        const auto entry = c->UnlockSkillContent->GetChild(i);
        // A kind that isn't unlocked leaves its entry as the layout has it.
        if (entries[i] == nullptr) continue;
        StaticHelper::SetImageSpriteByRes(ChildComponent<Vell::Image>(entry, "icon"), "SkillIconAtlas",
                                          entries[i]->Icon.str());
        if (auto name = ChildComponent<Vell::UI::Text>(entry, "name"); name.IsSet())
            name->text(entries[i]->Name.str());
    }
    SetShown(c->UnlockSkillTran, true);
    // Held until the slide's callback closes it.
    _battleSystem->OpenNeedPauseView(typeid(BattleView));
    // With a hold of 1 s the panel takes about 1.6 s in all, both slides included.
    SlideInAndOut(c->UnlockSkillTran, 1.0f, BindWeak(this, [chapterId](BattleView& v) {
                      if (const auto& vc = v.controller(); vc.IsAlive()) SetShown(vc->UnlockSkillTran, false);
                      if (v._battleSystem) v._battleSystem->CloseNeedPauseView(typeid(BattleView));
                      // Marked only after the panel has played, so an announcement cut short can
                      // appear again next time.
                      if (const auto* p = UtilityOf<BattleModes::IPlayerSkillMarks>())
                          p->SetIsShowUnlockSkill(chapterId);
                      v._isShowedUnlockSkill = true;
                  }));
}

// Runs when the skill shop closes and marks what was gained there. Skills are compared by id, not
// by slot: with old ids {11, 0, 12} and new ones {12, 13, 11}, only 13 counts as new.
void BattleView::ShowSKillChangeEffect() {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    // One timer serves all highlights, so a new visit to the shop also prolongs those still
    // playing.
    _playTime = Vell::Time::realtimeSinceStartup;
    _isPlaying = true;
    const auto slots = SlotSkills();
    const cfg::Tables* t = Tables();
    const cfg::Combat::FFSupperSkillRuleCfg* rule = nullptr;
    bool found = false;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const int id = slots[i] ? slots[i]->Id : 0;
        // Ids below 1 are empty slots.
        if (id < 1 || std::find(_oldSkills.begin(), _oldSkills.end(), id) != _oldSkills.end()) continue;
        found = true;
        // A skill with a row in this table gets the large panel instead of a slot highlight. If
        // several are new, the last one found is shown.
        if (const auto* r =
                t && t->FFSupperSkillRule() ? t->FFSupperSkillRule()->GetOrDefault(id) : nullptr) {
            rule = r;
            continue;
        }
        if (!c->SkillRoot.IsAlive() || static_cast<int>(i) >= c->SkillRoot->childCount()) continue;
        const auto highlight = ChildAt(c->SkillRoot->GetChild(static_cast<int>(i)), "BuySkillSpine");
        // Initialize resets the widget, so a highlight that already played starts from the
        // beginning.
        if (const auto spine = SpineOn(highlight, "PGFX_121"); spine.IsSet()) {
            highlight->SetActive(true);
            spine->Initialize(true);
            if (spine->valid() && spine->skeletonDataAsset->FindAnimation("PGFX_121"))
                spine->SetAnimation(0, "PGFX_121", true);
            // Remembered because the animation loops and has no end of its own; OnPlayTimeEnd
            // hides these nodes.
            _playingSkill.push_back(highlight);
        }
    }
    // The baseline moves only when something new was found. A visit that merely removed a skill
    // leaves it, so that skill wouldn't be highlighted on its return.
    if (found) {
        _oldSkills.clear();
        for (const auto* s : slots) _oldSkills.push_back(s ? s->Id : 0);
    }
    if (rule != nullptr) ShowSupperSkill(*rule);
}

// Relies on the caller having checked the controller. The sequence is slide in, play once, release
// the pause, slide out.
void BattleView::ShowSupperSkill(const cfg::Combat::FFSupperSkillRuleCfg& rule) {
    const auto& c = controller();
    if (!c->GetSupperSkill.IsAlive() || _battleSystem == nullptr) return;
    const auto panel = c->GetSupperSkill;
    // Passed along to the end, since the panel stands at x 0 by then and its starting place
    // couldn't be read any more.
    const float startX = panel->localPosition().x;
    SetShown(panel, true);
    if (rule.ID_Ref)
        StaticHelper::SetImageSpriteByRes(c->SupperSkillIcon, "SkillIconAtlas", rule.ID_Ref->Icon.str());
    _battleSystem->OpenNeedPauseView(typeid(BattleView));
    const std::weak_ptr<Oru::Core::UI::UIView> weak = weak_from_this();
    Vell::TweenLocalMoveAxis(panel, Vell::Axis::X, 0.0f, 0.3f)
        .SetUpdate(Vell::TimeKind::Realtime)
        .OnComplete([weak, panel, startX] {
            auto v = std::dynamic_pointer_cast<BattleView>(weak.lock());
            // The conditional makes a temporary, and binding it to a const reference keeps it
            // alive to the end of the callback.
            const auto& vc = v ? v->controller() : Vell::Ref<BattleViewController>();
            // Kept by the animation's own state: it reaches the panel through the screen.
            auto back = [weak, startX] {
                auto v = std::dynamic_pointer_cast<BattleView>(weak.lock());
                if (!v) return;
                // Released before the slide out, so the battle goes on while the panel leaves.
                if (v->_battleSystem) v->_battleSystem->CloseNeedPauseView(typeid(BattleView));
                const auto& vc = v->controller();
                if (!vc.IsAlive()) return;
                SetShown(vc->SupperSKillSpine, false);
                const auto panel = vc->GetSupperSkill;
                if (panel.IsAlive())
                    Vell::TweenLocalMoveAxis(panel, Vell::Axis::X, startX, 0.3f)
                        .SetUpdate(Vell::TimeKind::Realtime)
                        .OnComplete([panel] { SetShown(panel, false); });
            };
            // The way back is still taken without widgets, because it also releases the pause.
            if (!vc.IsAlive()) {
                back();
                return;
            }
            PlayOnce(vc->SupperSKillSpine, "PGFX_133", "PGFX_133", back);
        });
}

// Plays the box drop where the role stands, then opens the box view. Battles without elite boxes
// leave at once.
void BattleView::ShowEliteBoxView(Battle::Role* role) {
    auto* box = dynamic_cast<BattleModes::IEliteBoxCtrl*>(_battleSystem);
    const auto& c = controller();
    if (role == nullptr || box == nullptr || !c.IsAlive()) return;
    const auto node = c->EliteBoxSkeletonGraphicRoot;
    auto* view = dynamic_cast<Battle::RoleController*>(role->Controller());
    // Without a view of its own the role's place is taken from the player's view, and failing that
    // the world origin is used.
    if (view == nullptr && _battleSystem->GetPlayer())
        view = dynamic_cast<Battle::RoleController*>(_battleSystem->GetPlayer()->Controller());
    const Vell::Vector3 world = view ? view->GetPosition() : Vell::Vector3{};
    const auto* ui = Oru::Core::UI::UIManager::Instance().get();
    if (node.IsAlive() && Battle::BattleCamera::Instance != nullptr && ui != nullptr)
        if (const auto parent = node->transform()->parent().As<Vell::RectTransform>(); parent.IsSet()) {
            using Oru::Utils::Converter::PositionConverter;
            // Goes from world to screen through the battle camera, then from screen to the
            // parent's local space through the UI camera. If a camera or the parent is missing,
            // the node stays where it was.
            const Vell::Vector2 screen =
                PositionConverter::WorldToScreenPoint(Battle::BattleCamera::Instance->Camera, world);
            const Vell::Vector2 local = PositionConverter::ScreenToUILocalPoint(ui->UICamera, parent, screen);
            node->transform()->localPosition({local.x, local.y, 0.0f});
        }
    Common::IBaseBattleSystem* battle = _battleSystem;
    // Numbers each drop so that a late clean-up can recognise its own. If drop 2 starts before
    // drop 1 is released, the counter reads 2 and the release of drop 1 leaves the art alone.
    const int drop = ++_eliteBoxDrops;
    // Run after the animation, or directly if the art can't be shown, so the player gets the box
    // either way.
    auto dropped = BindWeak(this, [box, battle, drop](BattleView& v) {
        box->RefreshEliteBox();
        auto p = std::make_shared<EliteBoxParam>();
        p->BattleSystem = battle;
        p->Ctrl = box;
        Oru::Core::UI::UIManager::Instance()->OpenView(typeid(EliteBoxView), p).Forget();
        if (const auto& vc = v.controller(); vc.IsAlive()) SetShown(vc->EliteBoxSkeletonGraphicRoot, false);
        ReleaseEliteBoxArt(v.weak_from_this(), drop).Forget();
    });
    // The box's art is loaded for this drop and let go once it has played.
    Vell::Ref<Vell::SkeletonGraphic> spine;
    if (node.IsAlive()) {
        // Not done through SpineOn: the widget remains after a drop while its data is emptied, and
        // SpineOn would return it without loading anything.
        spine = node->GetComponent<Vell::SkeletonGraphic>();
        if (!spine.IsSet()) {
            spine = node->AddComponent<Vell::SkeletonGraphic>();
            spine->unscaledTime = true;
        }
    }
    if (!spine.IsSet()) {
        dropped();
        return;
    }
    const std::weak_ptr<Oru::Core::UI::UIView> weak = weak_from_this();
    spine->SetData(kEliteBoxData, [weak, dropped](bool ok) {
        auto v = std::dynamic_pointer_cast<BattleView>(weak.lock());
        if (!v) return;
        const auto& vc = v->controller();
        // Failed art skips the animation but not the box.
        if (!ok || !vc.IsAlive()) {
            dropped();
            return;
        }
        // The widget exists by now, so PlayOnce uses the data just loaded and doesn't load it
        // again.
        PlayOnce(vc->EliteBoxSkeletonGraphicRoot, kEliteBoxData, "fx_XinFaBox_box", dropped);
    });
}

// A frame after the drop ended (not from inside its animation's state), unless another has begun.
Vell::Task<void> BattleView::ReleaseEliteBoxArt(std::weak_ptr<Oru::Core::UI::UIView> weak, int drop) {
    co_await Vell::NextFrame();
    auto v = std::dynamic_pointer_cast<BattleView>(weak.lock());
    // Also leaves when the view is gone, as its widgets need no clean-up then.
    if (!v || v->_eliteBoxDrops != drop) co_return;
    const auto& c = v->controller();
    if (!c.IsAlive() || !c->EliteBoxSkeletonGraphicRoot.IsAlive()) co_return;
    if (auto s = c->EliteBoxSkeletonGraphicRoot->GetComponent<Vell::SkeletonGraphic>(); s.IsSet())
        s->SetData(Vell::Ref<Vell::SkeletonDataAsset>{});
}

// Called from OnPlayTimeEnd, which has checked the battle system. While it runs, the end flag is
// down and blocks the statistics, speed and auto touch buttons.
void BattleView::ShowChallengeTips() {
    const auto& c = controller();
    _isShowChallengeTipsEnd = false;
    // Set at the start, not the end, because the condition is polled and the next update would
    // otherwise start a second banner.
    _isPlayCompleteChallengeTips = true;
    _battleSystem->OpenNeedPauseView(typeid(BattleView));
    if (c->ChallengeTime.IsAlive())
        c->ChallengeTime->text(
            ChallengeTipsText(_battleSystem->GetChallengeGoalContent(), _battleSystem->GetChallengeTime()));
    // The one way out: it releases the pause, hides the banner and unblocks the buttons, with or
    // without the banner's node.
    auto end = BindWeak(this, [](BattleView& v) {
        if (v._battleSystem) v._battleSystem->CloseNeedPauseView(typeid(BattleView));
        const auto& vc = v.controller();
        if (vc.IsAlive()) SetShown(vc->ChallengeTips, false);
        v._isShowChallengeTipsEnd = true;
    });
    if (!c->ChallengeTips.IsAlive()) {
        end();
        return;
    }
    SetShown(c->ChallengeTips, true);
    // About 1.3 s in all: 0.3 s in, 0.7 s held, 0.3 s out.
    SlideInAndOut(c->ChallengeTips, 0.7f, end);
}

// Shows the warning and hands its object to the callback, or null when it can't be shown. The
// callback is reached on each path here, even if the view is gone when the load ends.
void BattleView::ShowBossEarlyWarn(std::function<void(void*)> shown) {
    const auto& c = controller();
    auto present = [shown](const Vell::Ref<Vell::GameObject>& effect) {
        effect->SetActive(true);
        if (const auto win = effect->transform()->Find("WinRoot"); win.IsSet()) {
            const auto* ui = Oru::Core::UI::UIManager::Instance().get();
            const auto canvas = ui && ui->UIRootCanvas.IsAlive()
                                    ? ui->UIRootCanvas->transform().As<Vell::RectTransform>()
                                    : Vell::Ref<Vell::RectTransform>();
            // The art is stretched to the canvas from a base of 1080 by 2160, each axis on its
            // own. A canvas of 1080 by 2400 gives scales of 1 and about 1.11.
            if (canvas.IsSet())
                win->localScale({canvas->rect().width / 1080.0f, canvas->rect().height / 2160.0f, 1.0f});
        }
        // Called after activation and scaling, so the receiver gets an effect that is already on
        // screen.
        if (shown) shown(effect.get());
    };
    // The instance is kept after the first warning; later ones reuse it without a load.
    if (_bossEarlyWarnEffectGme.IsAlive()) {
        present(_bossEarlyWarnEffectGme);
        return;
    }
    if (!c.IsAlive()) {
        if (shown) shown(nullptr);
        return;
    }
    const std::weak_ptr<Oru::Core::UI::UIView> weak = weak_from_this();
    ResManager::LoadAssetAsync<Vell::GameObject>(
        kBossEarlyWarnEffect, [weak, present, shown](Vell::Ref<Vell::GameObject> prefab) {
            auto v = std::dynamic_pointer_cast<BattleView>(weak.lock());
            const auto& vc = v ? v->controller() : Vell::Ref<BattleViewController>();
            // Without the effect the boss must still come.
            if (!prefab.IsAlive() || !vc.IsAlive()) {
                if (shown) shown(nullptr);
                return;
            }
            // A second warning asked while the first load ran shows the one instance.
            if (!v->_bossEarlyWarnEffectGme.IsAlive())
                v->_bossEarlyWarnEffectGme = Vell::GameObject::Instantiate(prefab, vc->EffectPoint);
            present(v->_bossEarlyWarnEffectGme);
        });
}

void BattleView::ShowReviveView() {
    // The callbacks below keep the battle itself, not this view, so the answer doesn't depend on
    // the screen still being there.
    Common::IBaseBattleSystem* battle = _battleSystem;
    if (battle == nullptr) return;
    auto p = std::make_shared<BattleReviveParam>();
    p->BattleSystem = battle;
    p->IsShowAd = true;
    p->btnConfirmCallback = [battle] {
        // Opened under the revive parameter's type, not this view's, so it is paired separately
        // from the presentations' pauses.
        battle->OpenNeedPauseView(typeid(BattleReviveParam));
        StaticHelper::WatchRewardAd(
            [battle](bool ok) {
                // The ad's pause ends before its result is applied, whichever way it turned out.
                // An ad that isn't completed counts as declining the revival.
                battle->CloseNeedPauseView(typeid(BattleReviveParam));
                if (ok)
                    battle->Revive();
                else
                    battle->CancelRevive();
            },
            AdNameOf(cfg::ADInfoType::ADBattleRevive))
            .Forget();
    };
    p->btnCancelCallback = [battle] { battle->CancelRevive(); };
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(BattleReviveView), p).Forget();
}

void BattleView::ShowAddCheatsToast(int cheatId, const std::vector<std::pair<int, int>>& fetters) {
    std::string name, attrName;
    int star = 0;
    double percent = 0;
    // An id of -1 means that no cheat gained a star. The star then stays 0 and only the fetter
    // lines are built.
    if (auto* full = Full(_battleSystem); full && cheatId != -1)
        for (const auto& owned : full->GetCheats())
            if (owned.id == cheatId && owned.cfg) {
                star = owned.star;
                name = owned.cfg->ItemID_Ref ? std::string(owned.cfg->ItemID_Ref->Name) : std::string();
                attrName = BattleRefreshCheatsArea::GetAttrName(owned.cfg->AddAttr);
                // Stored as a fraction, shown as a percentage: 0.125 becomes 12.5.
                percent = owned.value.AsDouble() * 100.0;
                break;
            }
    const auto texts = AddCheatsToasts(name, star, attrName, percent, fetters);
    // The star line comes first in the list, so it is shown ahead of the fetters.
    StaticHelper::ShowToastDelayOneByOne(texts, 0.6f);
}

// Opens the attribute view for a role. With the filter, attack and hp are listed in any case, the
// others only where they exceed the role's basic value.
void BattleView::OnShowAttr(Battle::Role* role, bool playerFilter) {
    auto p = std::make_shared<BattleAttrViewParam>();
    p->BattleSystem = _battleSystem;
    p->Role = role;
    if (playerFilter)
        p->AttrFilterFunc = [](const Battle::Role& r, cfg::Role::AttrType type) {
            if (type == cfg::Role::AttrType::Attack || type == cfg::Role::AttrType::HP) return true;
            // A bonus of 8 over a basic 5 is listed, 5 over 5 is not. A role lacking either set
            // lists just attack and hp.
            return r.Attributes && r.BasicAttributes &&
                   r.Attributes->GetValue(type) > r.BasicAttributes->GetValue(type);
        };
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(BattleAttrView), p).Forget();
}

}  // namespace App::Runtime::BattleScreens
