/*
 * Runs the pause screen. Showing it registers a pause with the battle and lists the rewards so
 * far; closing it releases that pause. Continue only closes the screen, while Exit resumes the
 * battle, reports a loss for chapter modes, starts the battle's exit and then closes.
 */
#include "App/Runtime/BattleScreens/BattlePauseView.h"

#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/BattleModes/IBattleModeState.h"
#include "App/Runtime/BattleScreens/BattleScreenHelpers.h"

namespace App::Runtime::BattleScreens {

ORU_REGISTER_VIEW(BattlePauseView);

void BattlePauseView::OnCreate() {
    UIView::OnCreate();
    auto& game = GameArchitecture::Interface();
    _combatPrepareSystem = game.GetSystem<Progression::CombatPrepareSystem>();
    _combatPrepareModel = game.GetModel<Progression::CombatPrepareModel>();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(c->Exit, BindWeak(this, &BattlePauseView::OnExit));
    StaticHelper::BtnAddlistener(c->Continue, BindWeak(this, [](BattlePauseView& v) { v.Close(); }));
}

void BattlePauseView::OnShow() {
    _battleSystem = param()->BattleSystem;
    if (_battleSystem) _battleSystem->OpenNeedPauseView(typeid(BattlePauseView));
    const auto& c = controller();
    // Without a prepare model the grid is given an empty list, so it is still set on this show.
    if (c.IsAlive() && c->RewardGridAdapter.IsAlive())
        c->RewardGridAdapter->SetItems(_combatPrepareModel ? _combatPrepareModel->BattleRewards
                                                           : std::vector<BattleReward>{});
}

void BattlePauseView::OnClose() {
    if (_battleSystem) _battleSystem->CloseNeedPauseView(typeid(BattlePauseView));
    UIView::OnClose();
}

void BattlePauseView::OnExit() {
    Common::IBaseBattleSystem* battle = _battleSystem;
    if (battle == nullptr) return;
    battle->Resume();
    // None doubles as "no report": a mode with neither chapter interface skips the event. The
    // normal chapter is tested first, so it would win if a battle implemented both.
    Battle::BattleChapterType kind = Battle::BattleChapterType::None;
    if (dynamic_cast<BattleModes::IChapterBattleMode*>(battle))
        kind = Battle::BattleChapterType::NormalChapter;
    else if (dynamic_cast<BattleModes::IEliteChapterBattleMode*>(battle))
        kind = Battle::BattleChapterType::EliteChapter;
    // Dungeons leave without a report; the chapters report the give-up as a loss.
    if (kind != Battle::BattleChapterType::None) {
        Battle::ChallengeResultEvent e;
        e.ChapterType = kind;
        e.IsSuc = false;
        Runtime::GameArchitecture::Interface().SendEvent(e);
    }
    // The exit task is not awaited, so the screen closes without waiting for the battle to finish
    // leaving.
    battle->ExitBattle(true).Forget();
    Close();
}

}  // namespace App::Runtime::BattleScreens
