/*
 * Runs the main battle screen: it shows the battle's state and turns button presses and events
 * into popups, toasts and widget updates. OnCreate binds the buttons, the game-wide events and the
 * per-frame hook; OnShow takes the battle system from the parameters, fills the widgets and
 * subscribes to the running battle's events, which OnClose drops. Callbacks that touch the view
 * hold it weakly and do nothing once it is gone. isInit holds back the per-frame refresh until
 * OnShow has run, and _isShowChallengeTipsEnd blocks the statistics and speed buttons while the
 * opening banner is up.
 */
#include "App/Runtime/Battle/Screens/BattleView.h"

#include <cstdio>

#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Scene/FFBattleDriver.h"
#include "App/Runtime/Battle/Screens/BattleAttrView.h"
#include "App/Runtime/Battle/Screens/BattleRefreshCheatsArea.h"
#include "App/Runtime/Battle/Screens/BattleReviveView.h"
#include "App/Runtime/Battle/Screens/BattleScreenHelpers.h"
#include "App/Runtime/Battle/Screens/HurtStatisticsView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Progression/CombatPrepareSystem.h"
#include "App/Runtime/Progression/IBaseBattleSystem.h"
#include "App/Runtime/Progression/ProgressionEvents.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Async/TransformTweens.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle::Screens {
namespace {

using Common::SetShown;
using Common::StaticHelper;
using Oru::Core::Manager::ResManager;

// Null when b is null or offers only the basic interface, so callers must check the result.
Progression::IBaseBattleSystem* Full(Common::IBaseBattleSystem* b) {
    return dynamic_cast<Progression::IBaseBattleSystem*>(b);
}

// Slides a node in to x 0 and back to where it started, on real time.
void SlideInAndOut(const Vell::Ref<Vell::Transform>& node, float hold, std::function<void()> done) {
    // Read before the first tween moves the node, as this is where the last tween returns it. The
    // whole run takes 0.3 s in, the hold, and 0.3 s out.
    const float startX = node->localPosition().x;
    Vell::TweenLocalMoveAxis(node, Vell::Axis::X, 0.0f, 0.3f)
        .SetUpdate(Vell::TimeKind::Realtime)
        .OnComplete([node, startX, hold, done = std::move(done)] {
            // done must run even if the node died on the way, because the caller does its closing
            // work there.
            if (!node.IsAlive()) {
                done();
                return;
            }
            // A tween with an empty step function serves as the delay, on the same real-time clock
            // as the two slides.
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

std::string General(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

ORU_REGISTER_VIEW(BattleView);

// The goal text wins; the time is used only when the goal is empty, so an empty goal and 60 give
// "坚持60秒".
std::string ChallengeTipsText(const std::string& goal, float challengeTime) {
    return goal.empty() ? "坚持" + General(challengeTime) + "秒" : goal;
}

std::vector<std::string> AddCheatsToasts(const std::string& cheatName, int star, const std::string& attrName,
                                         double percent, const std::vector<std::pair<int, int>>& fetters) {
    std::vector<std::string> texts;
    // A cheat at star 1 or 0 gets no line of its own. At star 2 and 12.5 percent the line says
    // 升至2星 and ends in +12.5%.
    if (star > 1)
        texts.push_back("<color=#38F950>【" + cheatName + "】</color>升至" + std::to_string(star) + "星，" +
                        attrName + "<color=#38F950>+" + General(percent) + "%</color>");
    const cfg::Tables* t = Tables();
    for (const auto& [id, step] : fetters) {
        const auto* f = t && t->CheatsFetter() ? t->CheatsFetter()->GetOrDefault(id) : nullptr;
        // step is an index from 0 into two lists, so it is checked against the length of both;
        // step 1 reads the second entry of each. An unknown fetter or a step out of range is left
        // out, and the others still get their line.
        if (f == nullptr || step < 0 || step >= static_cast<int>(f->FettersNum.size()) ||
            step >= static_cast<int>(f->FetterSkillDescs.size()))
            continue;
        texts.push_back("<color=#38F950>" + std::string(f->Name) + "(" + std::to_string(f->FettersNum[step]) +
                        ")：</color>" + std::string(f->FetterSkillDescs[step]));
    }
    return texts;
}

void BattleView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    const std::weak_ptr<Oru::Core::UI::UIView> weak = weak_from_this();
    // Each callback locks the weak pointer afresh when it runs. Capturing a shared pointer instead
    // would let the view's own buttons keep it alive.
    auto self = [weak] { return std::dynamic_pointer_cast<BattleView>(weak.lock()); };
    StaticHelper::BtnAddlistener(c->AttrBtn, [self] {
        // The player role may not exist yet when the button is pressed.
        if (auto v = self(); v && v->_battleSystem && v->_battleSystem->GetPlayer())
            v->OnShowAttr(v->_battleSystem->GetPlayer(), true);
    });
    StaticHelper::BtnAddlistener(c->BossAttrBtn, [self] {
        // _boss stays null until the first boss or elite is born.
        if (auto v = self(); v && v->_boss) v->OnShowAttr(v->_boss, false);
    });
    StaticHelper::BtnAddlistener(c->HurtStateBtn, [self] {
        auto v = self();
        if (v && v->_battleSystem && v->_battleSystem->IsBattleReady() && v->_isShowChallengeTipsEnd)
            OpenHurtStatistics(v->_battleSystem);
    });
    StaticHelper::BtnAddlistener(c->SpeedBattleBtn, [self] {
        auto v = self();
        // The same two conditions as for the statistics button: the battle is ready and the
        // opening banner has ended.
        if (!v || !v->_battleSystem || !v->_battleSystem->IsBattleReady() || !v->_isShowChallengeTipsEnd)
            return;
        if (auto* combat =
                Runtime::GameArchitecture::Interface().GetSystem<Progression::CombatPrepareSystem>())
            combat->SetDoubleSpeedBattle({});
        // Refreshed here directly, and also by the SetDoubleSpeedBattleEvent handler below, which
        // covers changes made elsewhere.
        v->RefreshBattleBtnState();
    });
    // These subscriptions belong to the view and are made once here. Those of a single battle go
    // into _battleSubscriptions, which SubscribeBattle renews on each show.
    auto& game = Runtime::GameArchitecture::Interface();
    _subscriptions.Add(game.RegisterEvent<BattleViewRefreshEvent>([self](const auto&) {
        if (auto v = self()) v->RefreshLevel();
    }));
    _subscriptions.Add(game.RegisterEvent<ShowBossEarlyWarnEvent>([self](const ShowBossEarlyWarnEvent& e) {
        if (auto v = self()) v->ShowBossEarlyWarn(e.ShowCallBack);
    }));
    _subscriptions.Add(game.RegisterEvent<BattleReviveEvent>([self](const auto&) {
        if (auto v = self()) v->ShowReviveView();
    }));
    // This handler only shows a toast, so it needs no view.
    _subscriptions.Add(game.RegisterEvent<CheatsFullEvent>(
        [](const auto&) { StaticHelper::ShowToast("心法数量已达上限！"); }));
    _subscriptions.Add(game.RegisterEvent<Progression::SetDoubleSpeedBattleEvent>([self](const auto&) {
        if (auto v = self()) v->RefreshBattleBtnState();
    }));
    _subscriptions.Add(game.RegisterEvent<BuyCheatsEndEvent>([self](const BuyCheatsEndEvent& e) {
        if (auto v = self(); v && v->controller().IsAlive())
            RefreshBattleCheats(v->controller()->BattleCheats, v->_battleSystem, e.NewOrStarRiseCheats,
                                e.UpLevelFetters);
    }));
    _subscriptions.Add(game.RegisterEvent<BattleBuyCheatsEvent>([self](const BattleBuyCheatsEvent& e) {
        if (auto v = self()) v->ShowAddCheatsToast(e.AddStarCheat, e.UpLevelFetterList);
    }));
    _subscriptions.Add(game.RegisterEvent<BattleBuySkillEvent>([self](const auto&) {
        if (auto v = self()) v->RefreshSkillInfo();
    }));
    c->OnUpdate = [self] {
        if (auto v = self()) v->OnUpdateRefresh();
    };
    // The bar and its attribute button stay hidden until SubscribeBattle's handlers report a boss
    // or elite.
    SetBossHpBar(false);
    // The elite auto-play lives on the elite chapter screens; here it stays locked.
    SetShown(c->EliteAutoTouchbtn, false);
}

void BattleView::OnShow() {
    _battleSystem = param()->BattleSystem;
    const auto& c = controller();
    // Without a battle nothing is filled in and isInit is not set here.
    if (!c.IsAlive() || _battleSystem == nullptr) return;
    // These three flags are read once per show; a later change in the battle system is not noticed
    // until the next show.
    IsShowChallengeStartTip = _battleSystem->IsShowChallengeStartTip();
    _isShowChallengeGoal = _battleSystem->IsShowChallengeGoal();
    _isShowKillGoalBar = _battleSystem->IsShowKillGoalBar();
    SetShown(c->KillGoalBarRoot, _isShowKillGoalBar);
    RefreshSkillInfo();
    SetShown(c->GoalBg, _isShowChallengeGoal);
    if (_isShowChallengeGoal && c->GoalContent.IsAlive())
        c->GoalContent->text("挑战目标：" + _battleSystem->GetChallengeGoalContent());
    SetShown(c->ArenaProgressArea, false);
    SetShown(c->ArenaPlayer2AttrBtn, false);
    if (c->BattleProgressArea.IsAlive()) {
        SetShown(c->BattleProgressArea->gameObject(), true);
        c->BattleProgressArea->Init(_battleSystem);
    }
    RefreshBattleCheats(c->BattleCheats, _battleSystem, {}, {});
    RefreshLevel();
    RefreshBattleBtnState();
    // The new skills of a chapter are announced by the chapter screens; the banner may follow at once.
    _isShowedUnlockSkill = true;
    // The listeners attach to the driver's battle as it is now, so its Logic must exist before the
    // view is shown.
    SubscribeBattle();
    // Set last, so that on the first show the per-frame refresh does not meet a half-filled view.
    isInit = true;
}

void BattleView::OnClose() {
    _battleSubscriptions.Clear();
    UIView::OnClose();
}

void BattleView::SubscribeBattle() {
    // Cleared first, or a second show without a close in between would handle each event twice.
    _battleSubscriptions.Clear();
    FFBattleDriver* driver = FFBattleDriver::Instance;
    // With no driver or no Logic there is nothing to listen to, and the boss bar stays as it is.
    if (driver == nullptr || !driver->Logic) return;
    auto& events = driver->Logic->Events();
    const std::weak_ptr<Oru::Core::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<BattleView>(weak.lock()); };
    // Shared by the boss and elite events. The bar follows one role at a time, and the latest one
    // born takes it over.
    auto born = [self](Role* role) {
        auto v = self();
        if (!v || role == nullptr || !(role->IsBoss() || role->IsElite())) return;
        v->_boss = role;
        // No real HP pair should equal this, so the text is written again even if the new boss
        // starts with the same numbers as the last one showed, say 5000/5000 twice.
        v->_shownBossHp = {-1, -1};
        v->SetBossHpBar(true);
    };
    _battleSubscriptions.Add(
        events.Register<BossBornEvent>([born](const BossBornEvent& e) { born(e.Boss); }));
    _battleSubscriptions.Add(
        events.Register<EliteBornEvent>([born](const EliteBornEvent& e) { born(e.Elite); }));
    // Only the death of the role on the bar hides it; an earlier boss that dies after a new one
    // was born changes nothing. A boss is matched by its ID, an elite by its pointer.
    _battleSubscriptions.Add(events.Register<BossDieEvent>([self](const BossDieEvent& e) {
        if (auto v = self(); v && v->_boss && v->_boss->ID == e.Bossid) v->SetBossHpBar(false);
    }));
    _battleSubscriptions.Add(events.Register<EliteDieEvent>([self](const EliteDieEvent& e) {
        if (auto v = self(); v && v->_boss && e.Elite == v->_boss) v->SetBossHpBar(false);
    }));
}

void BattleView::SetBossHpBar(bool on) {
    // The flag is set before the controller check, so the state is kept even when there are no
    // widgets to switch.
    _isShowBossHpBar = on;
    const auto& c = controller();
    if (!c.IsAlive()) return;
    SetShown(c->BossHpBarRoot, on);
    SetShown(c->BossAttrBtn, on);
}

void BattleView::OnUpdateRefresh() {
    const auto& c = controller();
    // The hook is bound in OnCreate, so it can fire before OnShow has supplied a battle.
    if (!isInit || !c.IsAlive() || _battleSystem == nullptr) return;
    if (_isShowBossHpBar && _boss != nullptr) {
        // HP 2500 of 10000 fills 0.25 of the bar. A MaxHP of 0 shows an empty bar and avoids
        // dividing by zero.
        if (c->BossHpBar.IsAlive())
            c->BossHpBar->fillAmount(
                _boss->MaxHP > 0 ? static_cast<float>(_boss->HP) / static_cast<float>(_boss->MaxHP) : 0.0f);
        const std::pair<std::int64_t, std::int64_t> hp{_boss->HP, _boss->MaxHP};
        // The bar is set each frame, but the text is built again only when HP or MaxHP has
        // changed.
        if (c->BossHpTxt.IsAlive() && hp != _shownBossHp) {
            _shownBossHp = hp;
            c->BossHpTxt->text(std::to_string(hp.first) + "/" + std::to_string(hp.second));
        }
    }
    if (_isShowKillGoalBar) {
        if (c->KillGoalProgress.IsAlive())
            c->KillGoalProgress->fillAmount(_battleSystem->GetBossHpFillAmount());
        if (c->KillGoalBarTxt.IsAlive()) c->KillGoalBarTxt->text(_battleSystem->GetBossHpTxtContent());
    }
    // The banner waits here until the battle is ready. ShowChallengeTips sets
    // _isPlayCompleteChallengeTips on entry, so it starts once and not on each frame.
    if (_isShowedUnlockSkill && !_isPlayCompleteChallengeTips && IsShowChallengeStartTip &&
        _battleSystem->IsBattleReady())
        ShowChallengeTips();
}

void BattleView::RefreshSkillInfo() {
    const auto& c = controller();
    auto* full = Full(_battleSystem);
    if (!c.IsAlive() || !c->SkillRoot.IsAlive()) return;
    // The list position is the child index under SkillRoot: first common group, hero skill, second
    // common group. With two skills in the first group the hero skill lands on child 2.
    std::vector<const Progression::BattleSkillInfo*> slots;
    if (full) {
        for (const auto* s : full->GetCommonSkill1()) slots.push_back(s);
        slots.push_back(full->GetHeroSkill());
        for (const auto* s : full->GetCommonSkill2()) slots.push_back(s);
    }
    for (int i = 0; i < c->SkillRoot->childCount(); ++i) {
        const auto slot = c->SkillRoot->GetChild(i);
        // Children past the end of the list get null and hide their icon, and skills past the last
        // child are not shown. Without the fuller battle interface the list is empty, so all icons
        // are hidden.
        const Progression::BattleSkillInfo* info = i < static_cast<int>(slots.size()) ? slots[i] : nullptr;
        const bool has = info != nullptr && info->Cfg != nullptr && info->Id > 0;
        const auto icon = ChildComponent<Vell::Image>(slot, "Icon");
        SetShown(icon, has);
        if (has) StaticHelper::SetImageSpriteByRes(icon, "SkillIconAtlas", info->Cfg->Icon);
    }
}

void BattleView::RefreshLevel() {
    const auto& c = controller();
    if (c.IsAlive() && c->BattleProgressArea.IsAlive()) c->BattleProgressArea->RefreshExp();
}

void BattleView::RefreshBattleBtnState() {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    const auto* cards = Runtime::GameArchitecture::Interface().GetUtility<Common::ICardStateQueries>();
    // Only holders of a permanent card see the speed button. A query service that is not there
    // counts as having no card, and a missing combat system counts as normal speed.
    SetShown(c->SpeedBattleBtn, cards != nullptr && cards->IsHavePermanentCard());
    const auto* combat = Runtime::GameArchitecture::Interface().GetSystem<Progression::CombatPrepareSystem>();
    const bool fast = combat != nullptr && combat->IsDoubleSpeedBattleState();
    SetShown(c->NormalSpeedGme, !fast);
    SetShown(c->DoubleSpeedGme, fast);
}

// Uses the controller and _battleSystem unchecked; OnUpdateRefresh, which calls it, has tested
// both.
void BattleView::ShowChallengeTips() {
    const auto& c = controller();
    _isShowChallengeTipsEnd = false;
    _isPlayCompleteChallengeTips = true;
    // Pauses the battle while the banner is up. The end callback must lift it with the same type
    // key.
    _battleSystem->OpenNeedPauseView(typeid(BattleView));
    if (c->ChallengeTime.IsAlive())
        c->ChallengeTime->text(
            ChallengeTipsText(_battleSystem->GetChallengeGoalContent(), _battleSystem->GetChallengeTime()));
    const std::weak_ptr<Oru::Core::UI::UIView> weak = weak_from_this();
    // Lifts the pause, hides the banner and gives the statistics and speed buttons back, in
    // whichever way the banner ends.
    auto end = [weak] {
        auto v = std::dynamic_pointer_cast<BattleView>(weak.lock());
        if (!v) return;
        if (v->_battleSystem) v->_battleSystem->CloseNeedPauseView(typeid(BattleView));
        const auto& vc = v->controller();
        if (vc.IsAlive()) SetShown(vc->ChallengeTips, false);
        v->_isShowChallengeTipsEnd = true;
    };
    // Without a banner node no tween would ever call end, so it is called directly; otherwise the
    // battle would stay paused.
    if (!c->ChallengeTips.IsAlive()) {
        end();
        return;
    }
    SetShown(c->ChallengeTips, true);
    // A hold of 0.7 s makes 1.3 s in all. The slide runs on real time, so the pause opened above
    // does not stop it.
    SlideInAndOut(c->ChallengeTips, 0.7f, end);
}

void BattleView::ShowBossEarlyWarn(std::function<void(void*)> shown) {
    const auto& c = controller();
    // Shared by the cached effect and the freshly loaded one. It calls shown last, when the effect
    // is active and scaled.
    auto present = [shown](const Vell::Ref<Vell::GameObject>& effect) {
        effect->SetActive(true);
        if (const auto win = effect->transform()->Find("WinRoot"); win.IsSet()) {
            const auto* ui = Oru::Core::UI::UIManager::Instance().get();
            const auto canvas = ui && ui->UIRootCanvas.IsAlive()
                                    ? ui->UIRootCanvas->transform().As<Vell::RectTransform>()
                                    : Vell::Ref<Vell::RectTransform>();
            // The scale is 1 on a canvas of 1080 by 2160, and each axis stretches on its own: a
            // canvas 1620 wide and 2160 high gives 1.5 and 1.
            if (canvas.IsSet())
                win->localScale({canvas->rect().width / 1080.0f, canvas->rect().height / 2160.0f, 1.0f});
        }
        if (shown) shown(effect.get());
    };
    // The effect is loaded once and kept; later warnings reuse it and call shown before this
    // method returns.
    if (_bossEarlyWarnEffectGme.IsAlive()) {
        present(_bossEarlyWarnEffectGme);
        return;
    }
    if (!c.IsAlive()) {
        // shown is called on this path too, with null, so the caller is not left waiting.
        if (shown) shown(nullptr);
        return;
    }
    const std::weak_ptr<Oru::Core::UI::UIView> weak = weak_from_this();
    ResManager::LoadAssetAsync<Vell::GameObject>(
        kBossEarlyWarnEffect, [weak, present, shown](Vell::Ref<Vell::GameObject> prefab) {
            // Loading takes time, and the view may have closed by then. That is why the lock and
            // the controller are tested again here.
            auto v = std::dynamic_pointer_cast<BattleView>(weak.lock());
            const auto& vc = v ? v->controller() : Vell::Ref<BattleViewController>();
            // Without the effect the boss must still come.
            if (!prefab.IsAlive() || !vc.IsAlive()) {
                if (shown) shown(nullptr);
                return;
            }
            v->_bossEarlyWarnEffectGme = Vell::GameObject::Instantiate(prefab, vc->EffectPoint);
            present(v->_bossEarlyWarnEffectGme);
        });
}

void BattleView::ShowReviveView() {
    // The callbacks below capture this pointer and not the view, so they still reach the battle
    // after the view has closed. The battle itself has to outlive them.
    Common::IBaseBattleSystem* battle = _battleSystem;
    if (battle == nullptr) return;
    auto p = std::make_shared<BattleReviveParam>();
    p->BattleSystem = battle;
    p->IsShowAd = true;
    p->btnConfirmCallback = [battle] {
        // Keeps the battle paused while the ad runs; open and close must use the same key.
        battle->OpenNeedPauseView(typeid(BattleReviveParam));
        StaticHelper::WatchRewardAd(
            [battle](bool ok) {
                // The pause is lifted first, whatever the result. An ad that was not completed
                // counts as a refusal, just like the cancel button.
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
    // An id of -1 means no cheat rose in star. star then stays 0, AddCheatsToasts leaves out the
    // cheat's line, and only the fetter lines remain.
    if (auto* full = Full(_battleSystem); full && cheatId != -1)
        for (const auto& owned : full->GetCheats())
            if (owned.id == cheatId && owned.cfg) {
                star = owned.star;
                name = owned.cfg->ItemID_Ref ? std::string(owned.cfg->ItemID_Ref->Name) : std::string();
                attrName = BattleRefreshCheatsArea::GetAttrName(owned.cfg->AddAttr);
                // The stored value is a fraction: 0.125 becomes 12.5.
                percent = owned.value.AsDouble() * 100.0;
                break;
            }
    const auto texts = AddCheatsToasts(name, star, attrName, percent, fetters);
    // An empty list is normal, for instance for a cheat at star 1 that raised no fetter.
    if (!texts.empty()) StaticHelper::ShowToastDelayOneByOne(texts, 0.6f);
}

void BattleView::OnShowAttr(Battle::Role* role, bool playerFilter) {
    auto p = std::make_shared<BattleAttrViewParam>();
    p->BattleSystem = _battleSystem;
    p->Role = role;
    // The boss is shown without a filter. For the player, Attack and HP are always listed, and
    // another attribute only when it is above its basic value: basic 5 and current 8 is listed, 5
    // and 5 is not.
    if (playerFilter)
        p->AttrFilterFunc = [](const Battle::Role& r, cfg::Role::AttrType type) {
            if (type == cfg::Role::AttrType::Attack || type == cfg::Role::AttrType::HP) return true;
            // A role that lacks either attribute set lists just Attack and HP.
            return r.Attributes && r.BasicAttributes &&
                   r.Attributes->GetValue(type) > r.BasicAttributes->GetValue(type);
        };
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(BattleAttrView), p).Forget();
}

}  // namespace App::Runtime::Battle::Screens
