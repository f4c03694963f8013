/*
 * Shows the battle's progress and experience and opens the pause screen. Init binds a battle and
 * draws everything once; after that Update polls the progress each frame and skips the texts while
 * the battle's stamp stands still. Experience is not polled, so RefreshExp has to be called when
 * it changes.
 */
#include "App/Runtime/BattleScreens/BattleProgressArea.h"

#include "App/Runtime/BattleScreens/BattlePauseView.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewOf.h"

namespace App::Runtime::BattleScreens {
namespace {

ORU_REGISTER_COMPONENT(BattleProgressArea);

}  // namespace

void BattleProgressArea::Awake() {
    Common::StaticHelper::BtnAddlistener(PauseBtn, [this] { OnPauseGame(); });
}

void BattleProgressArea::Init(Common::IBaseBattleSystem* battleSystem) {
    _battleSystem = battleSystem;
    // Clears the previous battle's stamp. Without this, a new battle that starts on the same stamp
    // would keep the old texts.
    shownStamp_ = -1;
    if (_battleSystem == nullptr) return;
    if (_battleSystem->IsShowExpStatus())
        RefreshExp();
    else
        Common::SetShown(StatusBar, false);
    RefreshProgress();
}

void BattleProgressArea::Update() {
    if (_battleSystem) RefreshProgress();
}

void BattleProgressArea::RefreshProgress() {
    if (_battleSystem == nullptr) return;
    // The battle makes both texts afresh: asked for only when its progress moved.
    const std::int64_t stamp = _battleSystem->ProgressStamp();
    // Stamps 4, 4, 5 redraw on the first and third call. A negative stamp is never taken as
    // unchanged, so such a battle redraws every time.
    if (stamp >= 0 && stamp == shownStamp_) return;
    shownStamp_ = stamp;
    if (ProcessTimeText.IsAlive()) ProcessTimeText->text(_battleSystem->ProcessTimeText());
    if (ProcessTimeRatioText.IsAlive()) ProcessTimeRatioText->text(_battleSystem->ProcessTimeRatioText());
}

void BattleProgressArea::RefreshExp() {
    if (_battleSystem == nullptr || !_battleSystem->IsShowExpStatus()) return;
    if (Level.IsAlive()) Level->text(_battleSystem->GetExpStatusText());
    if (ExpSlider.IsAlive()) ExpSlider->value(_battleSystem->GetExpStatusValue());
}

void BattleProgressArea::OnPauseGame() {
    // Presses before the battle is ready are ignored.
    if (_battleSystem == nullptr || !_battleSystem->IsBattleReady()) return;
    auto p = std::make_shared<BattlePauseViewParam>();
    p->BattleSystem = _battleSystem;
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(BattlePauseView), p).Forget();
}

}  // namespace App::Runtime::BattleScreens
