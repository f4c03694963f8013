#include "App/Runtime/Battle/Screens/BattlePauseView.h"

#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/Battle/Modes/IBattleModeState.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Progression/CombatPrepareModel.h"
#include "App/Runtime/Progression/CombatPrepareSystem.h"

namespace App::Runtime::Battle::Screens {

ORU_REGISTER_VIEW(BattlePauseView);

void BattlePauseView::OnCreate() {
    UIView::OnCreate();
    auto& game = Runtime::GameArchitecture::Interface();
    _combatPrepareSystem = game.GetSystem<Progression::CombatPrepareSystem>();
    _combatPrepareModel = game.GetModel<Progression::CombatPrepareModel>();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    Common::StaticHelper::BtnAddlistener(c->Exit, Oru::Core::UI::BindWeak(this, &BattlePauseView::OnExit));
    Common::StaticHelper::BtnAddlistener(
        c->Continue, Oru::Core::UI::BindWeak(this, [](BattlePauseView& v) { v.Close(); }));
}

void BattlePauseView::OnShow() {
    _battleSystem = param()->BattleSystem;
    if (_battleSystem) _battleSystem->OpenNeedPauseView(typeid(BattlePauseView));
    const auto& c = controller();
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
    BattleChapterType kind = BattleChapterType::None;
    if (dynamic_cast<Progression::IChapterBattleMode*>(battle))
        kind = BattleChapterType::NormalChapter;
    else if (dynamic_cast<Progression::IEliteChapterBattleMode*>(battle))
        kind = BattleChapterType::EliteChapter;
    // Dungeons leave without a report; the chapters report the give-up as a loss.
    if (kind != BattleChapterType::None) {
        ChallengeResultEvent e;
        e.ChapterType = kind;
        e.IsSuc = false;
        Runtime::GameArchitecture::Interface().SendEvent(e);
    }
    battle->ExitBattle(true).Forget();
    Close();
}

}  // namespace App::Runtime::Battle::Screens
