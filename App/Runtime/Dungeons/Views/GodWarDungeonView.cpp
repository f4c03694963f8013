/*
 * Runs the main tower screen: it draws the current level from the model and config, and turns
 * button presses into commands or further screens. OnCreate wires the buttons, events and a
 * one-second timer; after that each event redraws just the parts it can have changed. The battle
 * button's label and its action are both derived from the same tower state, so they must be built
 * from the same values. The monster model has its own path: it is shown on focus and on some
 * events, and hidden on close and when the leaderboard opens.
 */
#include "App/Runtime/Dungeons/Views/GodWarDungeonView.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/BattleModes/BattleTipViewParams.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareSystem.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/InformationViews.h"
#include "App/Runtime/Dungeons/GodWarDungeonBattleSystem.h"
#include "App/Runtime/Dungeons/GodWarDungeonCommands.h"
#include "App/Runtime/Dungeons/GodWarDungeonEvents.h"
#include "App/Runtime/Dungeons/GodWarDungeonModel.h"
#include "App/Runtime/Dungeons/GodWarDungeonSystem.h"
#include "App/Runtime/Dungeons/Views/DungeonViewLinks.h"
#include "App/Runtime/Dungeons/Views/GodWarEnhanceViews.h"
#include "App/Runtime/Dungeons/Views/GodWarViewRules.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/StringFormat.h"
#include "Vell/UI/Image.h"

namespace App::Runtime::Dungeons {
namespace {

using namespace Common::ViewKit;
using Common::ItemManager;
using Oru::Core::UI::UIManager;

ORU_REGISTER_VIEW(GodWarDungeonView);

// The leaderboard's god-war board.
constexpr std::int32_t kGodWarBoard = 4;

// The tip needs the item's type, which comes from its config row, so an id without a row opens
// nothing.
void ShowItemTip(std::int32_t id) {
    const cfg::Items::ItemCfg* item = ItemManager::Instance()->GetItemCfg(id);
    if (item) ItemManager::Instance()->ShowItem(id, static_cast<std::int32_t>(item->Type), {}, 1, true);
}

// One reward list of the tower screen; `received` covers every cell.
void SetRewardInfo(const Vell::Ref<Vell::Transform>& container, const cfg::List<cfg::item::Simple>& items,
                   bool received) {
    if (!container.IsAlive()) return;
    // Asks for one cell per item. The loop below is still bounded by both counts, so it stays in
    // range if the container ends up with fewer cells than items.
    StaticHelper::SetTranChild(container, static_cast<std::int32_t>(items.size()));
    for (std::size_t i = 0; i < items.size() && static_cast<int>(i) < container->childCount(); ++i) {
        const auto cell = container->GetChild(static_cast<int>(i));
        const cfg::item::Simple& item = items[i];
        const cfg::Items::ItemCfg* row = ItemManager::Instance()->GetItemCfg(item.Id);
        // Without a config row the background and icon keep their earlier sprites, while the
        // amount, mask and click handler are still set.
        if (row) {
            Common::ItemCfgEx::SetItemCubeBgKyeSprite(*row, cell->gameObject()->GetComponent<Vell::Image>());
            Common::ItemCfgEx::SetItemIconSprite(*row, ChildAs<Vell::Image>(cell, "Icon"));
        }
        SetShown(ChildObject(cell, "Mask"), received);
        SetText(ChildAs<Vell::UI::Text>(cell, "Num"), StaticHelper::LongFormat(item.Num));
        const int quality = row ? static_cast<int>(row->Quality) : 0;
        // The two badges exclude each other: SSR shows for exactly that quality and UR for
        // anything above it. Once the reward is received neither shows, and the mask appears
        // instead.
        SetShown(ChildObject(cell, "SSR"), !received && quality == static_cast<int>(cfg::TypeQuality::SSR));
        SetShown(ChildObject(cell, "UR"), !received && quality > static_cast<int>(cfg::TypeQuality::SSR));
        // The handler outlives this loop, so it keeps its own copy of the id rather than a
        // reference to the config item.
        const std::int32_t id = item.Id;
        StaticHelper::BtnAddlistener(cell->gameObject()->GetComponent<Vell::Button>(),
                                     [id] { ShowItemTip(id); });
    }
}

}  // namespace

void GodWarDungeonView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    // Fetched before the controller check, because the refresh methods and button handlers use
    // these fields and treat null as nothing to do.
    _system = SystemOf<GodWarDungeonSystem>();
    _model = ModelOf<GodWarDungeonModel>();
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(c->BackBtn, BindWeak(this, [](GodWarDungeonView& v) { v.Close(); }));
    StaticHelper::BtnAddlistener(c->BattleBtn,
                                 BindWeak(this, [](GodWarDungeonView& v) { v.OnBattleBtnClick(); }));
    StaticHelper::BtnAddlistener(c->PreViewRewardBtn,
                                 [] { UIManager::OpenByName("GodWarDungeonFastRewardView"); });
    StaticHelper::BtnAddlistener(c->RankBtn, BindWeak(this, [](GodWarDungeonView& v) { v.OnShowRank(); }));
    StaticHelper::BtnAddlistener(c->RuleBtn, BindWeak(this, [](GodWarDungeonView& v) { v.OnShowRule(); }));
    StaticHelper::BtnAddlistener(c->LookAttrBtn,
                                 BindWeak(this, [](GodWarDungeonView& v) { v.OnShowMonsterAttr(); }));
    StaticHelper::BtnAddlistener(c->GodwarDungeonGrowthFundBtn,
                                 [] { UIManager::OpenByName("GodWarDungeonGrowthFundView"); });
    if (c->SkipEmbattleToggle.IsAlive()) {
        // Existing listeners are dropped first, so one change of the toggle calls SetSkipEmbattle
        // once.
        c->SkipEmbattleToggle->onValueChanged.RemoveAllListeners();
        c->SkipEmbattleToggle->onValueChanged.AddListener([](bool isOn) {
            if (auto* s = SystemOf<GodWarDungeonSystem>()) s->SetSkipEmbattle(isOn);
        });
        // Takes the stored choice without raising onValueChanged; otherwise showing the saved
        // state would send it back to the system as if the player had switched it.
        c->SkipEmbattleToggle->SetIsOnWithoutNotify(_model && _model->SkipEmbattle);
    }
    const auto owner = c->gameObject();
    // A fast challenge redraws the level texts and the battle button alone; rewards, enhancement
    // slots and monster are left as they are.
    RegisterUntilDestroyed<GodWarDungeonFastChallengeEvent>(
        owner, BindWeak(this, [](GodWarDungeonView& v, const GodWarDungeonFastChallengeEvent&) {
            v.RefreshDungeonInfo();
        }));
    // A chosen enhancement changes the slots as well as the battle button, whose state depends on
    // the remaining points and on the pool.
    RegisterUntilDestroyed<SelectEnhanceEvent>(
        owner, BindWeak(this, [](GodWarDungeonView& v, const SelectEnhanceEvent&) {
            v.RefreshDungeonInfo();
            v.RefreshEnhance();
        }));
    // This event redraws the whole screen, monster included.
    RegisterUntilDestroyed<GodWarDungeonTimeChangeEvent>(
        owner, BindWeak(this, [](GodWarDungeonView& v, const GodWarDungeonTimeChangeEvent&) {
            v.RefreshDungeonInfo();
            v.RefreshRewards();
            v.RefreshEnhance();
            v.ShowMonsterModel();
        }));
    RegisterUntilDestroyed<GiveUpSelectEnhanceEvent>(
        owner, BindWeak(this, [](GodWarDungeonView& v, const GiveUpSelectEnhanceEvent&) {
            v.RefreshDungeonInfo();
            v.RefreshRewards();
            v.RefreshEnhance();
            v.ShowMonsterModel();
        }));
    // The timer holds a weak pointer, so it does not keep the view alive, and a tick that comes
    // after the view is gone does nothing. The cast is sound because the pointer was taken from
    // this very object.
    std::weak_ptr<UIView> weak = weak_from_this();
    _timer = Vell::Timer::Start(
        1.0f,
        [weak] {
            if (const auto v = std::static_pointer_cast<GodWarDungeonView>(weak.lock())) v->OnTimeChange();
        },
        Vell::TimerSettings().Loop());
    // Both conditions must hold for the fund to be offered. They are read once here and not again
    // on later shows.
    SetShown(c->GodwarDungeonGrowthFundBtn, StaticHelper::IsCanPay() && StaticHelper::IsAuditPassed());
}

// Draws everything except the monster, which is left to OnFocus.
void GodWarDungeonView::OnShow() {
    UIView::OnShow();
    RefreshDungeonInfo();
    RefreshRewards();
    RefreshEnhance();
}

// Loading the model on focus also brings it back after OnShowRank has hidden it, once this screen
// is in front again.
void GodWarDungeonView::OnFocus() {
    UIView::OnFocus();
    ShowMonsterModel();
}

void GodWarDungeonView::OnClose() {
    UIView::OnClose();
    HideMonsterModel();
}

// Stops the loop started in OnCreate; OnClose leaves it running.
void GodWarDungeonView::OnDestroy() {
    UIView::OnDestroy();
    _timer.Cancel();
}

// Asks the view rules what the button means at this moment. A fast challenge and an enhancement
// choice are finished inside the switch, None does nothing, and only Prepare goes on to the battle
// set-up below it.
void GodWarDungeonView::OnBattleBtnClick() {
    if (!_model || !_system) return;
    // The same five values in the same order as in RefreshDungeonInfo. If the two drift apart, the
    // button can carry one label and do something else.
    GodWarViews::TowerState s{_model->TodayIsChallenge, _model->HighestGodWarDungeonCfg(),
                              _model->EnhancePoint, _model->EnhancePool.empty(), _system->IsPassMaxLevel()};
    switch (GodWarViews::BattleActionOf(s)) {
        case GodWarViews::BattleAction::FastChallenge:
            GameArchitecture::Interface().SendCommand(FastChallengeGodWarDungeonCommand());
            return;
        case GodWarViews::BattleAction::SelectEnhance:
            UIManager::OpenByName("SelectEnhanceView");
            return;
        case GodWarViews::BattleAction::None:
            return;
        case GodWarViews::BattleAction::Prepare:
            break;
    }
    auto* battle = SystemOf<GodWarDungeonBattleSystem>();
    if (!battle) {
        Vell::Log::Error("GodWarDungeonView: no god-war battle in this build");
        return;
    }
    // The preparation screen opens whether or not the tower is still there.
    GameArchitecture::Interface().SendCommand(BattleModes::InitDungeonPrepareCommand(battle, battle, [] {
        // Runs as a callback and captures no view, hence the fresh lookup. With the skip option
        // on, the battle is entered directly; otherwise the preparation screen opens first.
        auto* system = SystemOf<GodWarDungeonSystem>();
        if (!system) return;
        if (system->IsSkipEmbattle()) return system->PreEnterBattle();
        OpenPrepare();
    }));
}

void GodWarDungeonView::OpenPrepare() {
    auto param = std::make_shared<BattleModes::ArtifactDungeonChallengePrepareViewParams>();
    // The tip text is read from the tables when the button is pressed, not when the screen opens;
    // a missing table gives an empty text.
    param->TipBtnAct = [] {
        const cfg::Tables* t = Tables();
        StaticHelper::ShowRuleView(
            t && t->Vertical() ? std::string(t->Vertical()->ArtifacrDungeonPrepareTip()) : std::string());
    };
    if (!UIManager::OpenByName("ArtifactDungeonChallengePrepareView", std::move(param)))
        Vell::Log::Warning("GodWarDungeonView: the preparation screen is not in this build");
}

// Uses the registered link when there is one, since it can be told which board to open. The
// fallback opens the leaderboard by name and passes no board number. The monster is hidden in both
// cases.
void GodWarDungeonView::OnShowRank() {
    const auto& open = DungeonViewLinks::Instance().OpenLeaderboard;
    if (open)
        open(kGodWarBoard);
    else
        UIManager::OpenByName("LeaderboardView");
    HideMonsterModel();
}

void GodWarDungeonView::OnShowRule() {
    const cfg::Tables* t = Tables();
    auto p = std::make_shared<Common::RulesViewParam>();
    p->Title = "规则";
    // A missing table still opens the rules screen, with empty content.
    p->ShowContent = t && t->Vertical() ? std::string(t->Vertical()->GodWarDungeonRule()) : std::string();
    UIManager::Instance()->OpenView(typeid(Common::RulesView), p).Forget();
}

void GodWarDungeonView::OnShowMonsterAttr() {
    const cfg::GodWarDungeonCfg* row = _model ? _model->CurrGodWarDungeonCfg() : nullptr;
    if (!row) return;
    auto p = std::make_shared<Common::RoleAttrViewParam>();
    // Attributes are keyed by type and the extra ones are written last, so for a type in both
    // lists the extra value stands: base 100 and extra 30 show as 30.
    for (const auto& a : row->BaseAttrs) p->Attrs[a.Type] = a.Value;
    for (const auto& a : row->ExtraAttrs) p->Attrs[a.Type] = a.Value;
    p->AttackRate = row->MonsterAttkStrengthRatio;
    p->HpRate = row->MonsterHPStrengthRatio;
    UIManager::Instance()->OpenView(typeid(Common::RoleAttrView), p).Forget();
}

// Redraws the texts and switches that depend on the current level and on progress. Having no row
// for the level is allowed: the recommended power becomes empty and the boss frame is hidden,
// while the title and button label are still set.
void GodWarDungeonView::RefreshDungeonInfo() {
    const auto& c = controller();
    if (!c.IsAlive() || !_model || !_system) return;
    const cfg::GodWarDungeonCfg* row = _model->CurrGodWarDungeonCfg();
    SetText(c->Title, _system->GetTitle());
    SetText(c->BattleValue,
            row ? StaticHelper::LongFormat(row->RecommendCombat, false, true) : std::string());
    const GodWarViews::TowerState s{_model->TodayIsChallenge, _model->HighestGodWarDungeonCfg(),
                                    _model->EnhancePoint, _model->EnhancePool.empty(),
                                    _system->IsPassMaxLevel()};
    SetText(c->BattleBtnDesc, GodWarViews::BattleLabelOf(s));
    SetShown(c->BossFrame, row && row->IsCanSelectEnhance);
    const cfg::Tables* t = Tables();
    // The skip toggle appears once the highest passed level reaches the configured one: with a
    // threshold of 20 it is hidden at 19 and shown at 20.
    SetShown(
        c->SkipEmbattleToggle,
        t && t->Vertical() && _model->PassHighestLevel >= t->Vertical()->GodWarDungeonSkipEmbattle());
}

// Without a row for the current level both lists keep their last content.
void GodWarDungeonView::RefreshRewards() {
    const auto& c = controller();
    const cfg::GodWarDungeonCfg* row = _model ? _model->CurrGodWarDungeonCfg() : nullptr;
    if (!c.IsAlive() || !row) return;
    const auto& got = _model->ReceivedRewardLevels;
    // First-pass rewards are masked when the current level is among those already received.
    // Challenge rewards have no such record here and are passed as not received.
    SetRewardInfo(c->FirstRewards, row->FirstPassReward,
                  std::find(got.begin(), got.end(), _model->CurrLevel) != got.end());
    SetRewardInfo(c->ChallengeRewards, row->ChallengeReward, false);
}

// Draws one cell per slot in the slot table, not per enhancement held, so locked and empty slots
// are visible too.
void GodWarDungeonView::RefreshEnhance() {
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || !c->EnhanceTrans.IsAlive() || !_model || !_system || !t || !t->GodWarEnhanceSlot())
        return;
    const auto slots = t->GodWarEnhanceSlot()->DataList();
    const auto& held = _model->HaveEnhances;
    const std::int32_t heldCount = static_cast<std::int32_t>(held.size());
    const std::int32_t unlocked = _system->GetUnlockSlotCount();
    StaticHelper::SetTranChild(c->EnhanceTrans, static_cast<std::int32_t>(slots.size()));
    for (std::size_t i = 0; i < slots.size() && static_cast<int>(i) < c->EnhanceTrans->childCount(); ++i) {
        const auto cell = c->EnhanceTrans->GetChild(static_cast<int>(i));
        const std::int32_t index = static_cast<std::int32_t>(i);
        // The state comes from the slot's position, the number held and the number unlocked. Held
        // enhancements fill the cells from the left, in the order of the model's list.
        const GodWarViews::SlotState state = GodWarViews::EnhanceSlotStateOf(index, heldCount, unlocked);
        SetShown(ChildObject(cell, "Unlock"), state.Unlock);
        SetShown(ChildObject(cell, "Lock"), state.Lock);
        SetShown(ChildObject(cell, "Add"), state.Add);
        // The index is used without a further check, so the rules must report Unlock only for
        // positions below the number held.
        if (state.Unlock) GodWarViews::FillOwnedEnhance(cell, held[i]);
        // Written for every cell; the text sits under Lock, so it is seen only while that object
        // is shown.
        SetText(ChildAs<Vell::UI::Text>(cell, "Lock/UnlockDesc"),
                Vell::Lang::StringFormat::Format("第{0}层解锁", slots[i]->UnlockDungeonLevel));
    }
}

void GodWarDungeonView::ShowMonsterModel() {
    const auto& c = controller();
    const cfg::GodWarDungeonCfg* row = _model ? _model->CurrGodWarDungeonCfg() : nullptr;
    if (!c.IsAlive() || !c->MonsterModelCtrl.IsAlive() || !row) return;
    // HideMonsterModel may have switched the object off, so it is switched on again before the
    // load.
    c->MonsterModelCtrl->gameObject()->SetActive(true);
    c->MonsterModelCtrl->LoadMonsterModel(row->MonsterId, row->MonsterScale, row->MonsterRotate,
                                          row->MonsterPosition);
}

void GodWarDungeonView::HideMonsterModel() {
    const auto& c = controller();
    if (c.IsAlive() && c->MonsterModelCtrl.IsAlive()) c->MonsterModelCtrl->gameObject()->SetActive(false);
}

// Called by the timer. The text is assigned only when it differs from what is shown, which spares
// the widget an update on ticks where the wording stays the same.
void GodWarDungeonView::OnTimeChange() {
    const auto& c = controller();
    if (!c.IsAlive() || !c->ResetTime.IsAlive() || !_model) return;
    GodWarViews::ResetTimeText(_model->GetNowTime(), _resetText);
    if (c->ResetTime->text() != _resetText) c->ResetTime->text(_resetText);
}

}  // namespace App::Runtime::Dungeons
