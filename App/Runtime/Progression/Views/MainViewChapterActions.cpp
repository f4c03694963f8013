/*
 * Answers the chapter panel's buttons: it checks whether the action is allowed, explains a refusal
 * with a toast, and otherwise passes the work to a chapter system or opens a screen. Tab presses
 * change the shared mode first and then redraw the panel, while arrow presses just forward a step.
 * Challenges and sweeps go through CombatPrepareSystem, whose callback starts the battle or shows
 * the reward. Those callbacks capture plain values and system pointers instead of the view, so
 * they do not rely on the screen still being open.
 */
#include "App/Runtime/Progression/Views/MainView.h"

#include <cmath>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Rules/EliteRules.h"
#include "App/Config/Tables.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Common/ConstantField.h"
#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/PushGiftQueries.h"
#include "App/Runtime/Common/Queries/ActivityQueries.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/Queries/TaskQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/ViewEvents.h"
#include "App/Runtime/Common/Views/AudioPathHelper.h"
#include "App/Runtime/Common/Views/CommonButtomView.h"
#include "App/Runtime/Common/Views/CommonGainRewardView.h"
#include "App/Runtime/Common/Views/CommonView.h"
#include "App/Runtime/Common/Views/DeveloperViews.h"
#include "App/Runtime/Common/Views/InformationViews.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Common/WXReport.h"
#include "App/Runtime/Progression/ChapterBattleSystem.h"
#include "App/Runtime/Progression/ChapterModle.h"
#include "App/Runtime/Progression/CombatPrepareSystem.h"
#include "App/Runtime/Progression/EliteChapterModel.h"
#include "App/Runtime/Progression/EliteChapterSystem.h"
#include "App/Runtime/Progression/IndividuationModel.h"
#include "App/Runtime/Progression/PlayerModel.h"
#include "App/Runtime/Progression/PlayerSystem.h"
#include "App/Runtime/Progression/Views/MainViewParts.h"
#include "App/Runtime/Progression/Views/SideViewHelpers.h"
#include "App/Runtime/Progression/Views/UnLockFunctionView.h"
#include "Oru/App/Api/FunctionApi.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Views/UIManagerExtension.h"
#include "Oru/App/Views/WaitingView.h"
#include "Oru/Core/Audio/AudioManager.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/Manager/UpdateManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Assets/SpriteAtlas.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Render/Material.h"
#include "Vell/UI/Graphic.h"

// The chapter panel's buttons: mode and page switches, challenges, sweeps,
// the idle reward and the chapter rewards.
namespace App::Runtime::Progression {

using namespace MainViewParts;

// Normal chapters need no unlock check. A press on the tab already selected returns at once, so it
// neither replays the animation nor reloads the art.
void MainView::NorChapterBtnOnclick() {
    if (_chapterType == ChapterType::NormalChapter) return;
    // The mode has to change before the two calls below: the redraw picks its branch by it, and
    // the animation's end compares against it.
    _chapterType = ChapterType::NormalChapter;
    if (_chapterSystem) _chapterSystem->ChapterType = _chapterType;
    PlayModeChange(ChapterType::NormalChapter, "PuTong");
    RefreshChapterShow();
}

// The lock is tested before the mode is touched, so a refused press leaves the panel as it was. If
// chapter 5 is required, the toast names 第5章.
void MainView::EliteChapterBtnOnclick() {
    if (_chapterType == ChapterType::EliteChapter) return;
    const auto [unlocked, chapter] =
        StaticHelper::IsUnlockFunctionAndUnChapter(Common::ConstantField::UnlockEliteChapter);
    if (!unlocked) {
        StaticHelper::ShowToast("通关第" + std::to_string(chapter) + "章解锁该功能！");
        return;
    }
    _chapterType = ChapterType::EliteChapter;
    if (_chapterSystem) _chapterSystem->ChapterType = _chapterType;
    PlayModeChange(ChapterType::EliteChapter, "JingYing");
    RefreshChapterShow();
}

// Restarts the switch animation on its node and hides the node when the animation completes.
// Without the controls or the node the switch goes on without an animation, because the callers
// redraw the panel themselves.
void MainView::PlayModeChange(ChapterType mode, const char* animation) {
    const Vell::Ref<MainViewController> c = controller();
    if (!c.IsAlive() || !c->ChangeModeSpine.IsAlive()) return;
    const Vell::Ref<Vell::GameObject> node = c->ChangeModeSpine;
    const Vell::Ref<Vell::SkeletonGraphic> art = node->GetComponent<Vell::SkeletonGraphic>();
    node->SetActive(true);
    // valid() is asked after this call, so the answer reflects the freshly initialized skeleton.
    if (art.IsSet()) art->Initialize(true);
    if (!art.IsSet() || !art->valid()) {
        // Art that has not loaded shows nothing, rather than a frozen picture.
        node->SetActive(false);
        return;
    }
    // The completion handler can run after the screen has closed; the weak pointer lets it notice
    // that and do nothing.
    std::weak_ptr<MainView> weak = std::static_pointer_cast<MainView>(shared_from_this());
    art->SetAnimation(0, animation, false)->Complete.Add([weak, node, mode](Vell::TrackEntry&) {
        const auto self = weak.lock();
        // A switch back meanwhile plays its own animation and hides it itself.
        if (self && self->_chapterType == mode && node.IsAlive()) node->SetActive(false);
    });
}

// Neither checks the range nor redraws. The panel refresh hides this arrow on chapter 1, which
// keeps the step from being offered there.
void MainView::OnLeftChangeChapterBtnOnClick() {
    if (_chapterType == ChapterType::EliteChapter) {
        if (_eliteChapterSystem) _eliteChapterSystem->ChangeChapter(-1);
    } else if (_chapterSystem) {
        _chapterSystem->ChangeChapter(-1);
    }
}

void MainView::OnRightChangeChapterBtnOnClick() {
    if (_chapterType == ChapterType::EliteChapter) {
        if (_eliteChapterSystem) _eliteChapterSystem->ChangeChapter(1);
    } else if (_chapterSystem) {
        _chapterSystem->ChangeChapter(1);
    }
}

// Shared by the normal challenge, the elite challenge, the sweep and the idle box, which all
// refuse in the same way before going further.
bool MainView::ChallengeRefusedForFullBag() const {
    const auto* equipment = UtilityOf<Common::IEquipQueries>();
    return equipment && equipment->EquipContentIsMax();
}

// Runs in stages: bag check, CombatPrepareSystem, then in its callback the sound, the quick-battle
// question and the battle. If the callback is not invoked, no battle is entered.
void MainView::EnterNorChapterBattleBtnClick() {
    if (ChallengeRefusedForFullBag()) {
        StaticHelper::ShowToast(kBagFull);
        return;
    }
    if (!_combatPrepareSystem || !_chapterModle) return;
    // Local copies let the callback capture these pointers without capturing the view.
    ChapterModle* chapters = _chapterModle;
    ChapterSystem* system = _chapterSystem;
    _combatPrepareSystem->ChapterChallenge(chapters->SelectedChapter, [chapters,
                                                                       system](std::int32_t chapterid) {
        if (auto audio = Oru::Core::Audio::AudioManager::Instance(); audio.IsAlive())
            audio
                ->PlayOneShot(Common::AudioPathHelper::EnterBattleFx, {}, Oru::Core::Audio::AudioLoadType::AA)
                .Forget();
        // Looked up when the callback runs; without a chapter battle system the challenge stops
        // here.
        auto* battle = SystemOf<System::ChapterBattleSystem>();
        if (!battle) return;
        // Captures by value, so the copies held by the two dialog buttons remain usable after this
        // callback has returned.
        const auto enter = [battle, chapterid](bool quick) {
            battle->EnterBattle(chapterid, quick).Forget();
        };
        // A missing chapter system counts as no offer, and the battle then starts directly as a
        // normal one.
        const auto [offer, minute] = system ? system->IsQuickBattle(chapters->SelectedChapter)
                                            : std::pair<bool, std::int32_t>{false, 0};
        if (!offer) {
            enter(false);
            return;
        }
        // The dialog waits for the atlas so that its button icons can be set before it opens. The
        // init-capture gives the lambda a plain copy of minute, which is a structured binding and
        // cannot be captured by name in C++17.
        Oru::Core::Manager::ResManager::LoadSpriteAtlasAsync(
            Common::ConstantField::CommonAtlas, [enter, minute = minute](Vell::Ref<Vell::SpriteAtlas> atlas) {
                auto alert = std::make_shared<Oru::App::Views::AlertViewParam>();
                alert->title = "快速挑战";
                alert->content = "当前章节可以快速挑战至<color=#28D051>第" + std::to_string(minute) +
                                 "分钟</color>\r\n是否开启快速挑战？";
                alert->onlyOneButton = false;
                // Without the atlas the dialog still opens, just without these two icons.
                if (atlas.IsAlive()) {
                    alert->btnCancelIcon = atlas->GetSprite("Common_Btn_1_2_M");
                    alert->btnConfirmIcon = atlas->GetSprite("Common_Btn_1_1_M");
                }
                // Both buttons lead into the battle: confirm starts it quick, cancel starts it
                // normally. Cancel does not call the challenge off.
                alert->btnConfirmCallback = [enter] { enter(true); };
                alert->btnCancelCallback = [enter] { enter(false); };
                Oru::App::Views::UIManagerExtension::ShowAlert(Oru::Core::UI::UIManager::Instance(),
                                                               std::move(alert))
                    .Forget();
            });
    });
}

// The checks run from general to specific, and the first that fails picks the toast: full bag,
// elite mode locked, normal chapter required by this row, previous elite chapter not passed.
void MainView::EliteChapterChallengeBtnClick() {
    if (ChallengeRefusedForFullBag()) {
        StaticHelper::ShowToast(kBagFull);
        return;
    }
    const auto [unlocked, unlockChapter] =
        StaticHelper::IsUnlockFunctionAndUnChapter(Common::ConstantField::UnlockEliteChapter);
    if (!unlocked) {
        StaticHelper::ShowToast("通关普通关卡第" + std::to_string(unlockChapter) + "章开启！");
        return;
    }
    if (!_eliteChapterModel || !_chapterModle || !_combatPrepareSystem) return;
    const std::int32_t s = _eliteChapterModel->SelectedChapter;
    const cfg::EliteChapterCfg* row = _eliteChapterModel->GetEliteChapterCfg(s);
    // With UnlockChapterid 10 and 8 as the highest passed normal chapter, the row's own toast
    // appears. Without a config row this test is skipped and elite progress alone decides.
    if (row && _chapterModle->PassHighestChapter() < row->UnlockChapterid) {
        StaticHelper::ShowToast(cfg::Rules::EliteLockToast(*row));
    } else if (_eliteChapterModel->PassingChapter() >= s) {
        _combatPrepareSystem->EliteChapterChallenge(s, [](std::int32_t chapterid) {
            if (auto audio = Oru::Core::Audio::AudioManager::Instance(); audio.IsAlive())
                audio
                    ->PlayOneShot(Common::AudioPathHelper::EnterBattleFx, {},
                                  Oru::Core::Audio::AudioLoadType::AA)
                    .Forget();
            EnterEliteBattle(chapterid);
        });
    } else {
        StaticHelper::ShowToast("通关精英章节第" + std::to_string(s - 1) + "章开启");
    }
}

// The chapter swept is the highest one passed, whichever chapter the panel shows. It is copied so
// the reward screen names the same chapter even if progress changes before the reward arrives.
void MainView::OnSweepBtnClick() {
    if (ChallengeRefusedForFullBag()) {
        StaticHelper::ShowToast(kBagFull);
        return;
    }
    if (!_combatPrepareSystem || !_chapterModle) return;
    const std::int32_t chapter = _chapterModle->PassHighestChapter();
    _combatPrepareSystem->ChapterSweep(
        chapter, [chapter](std::shared_ptr<const ::Server::CommonReward> reward) {
            auto p = std::make_shared<Common::CommonGainRewardParam>();
            p->Reward = std::move(reward);
            p->Chapterid = chapter;
            // Set for sweeps here; the reward screen receives it together with the reward and the
            // chapter.
            p->IsShowDoubleSweepReward = true;
            UIManager::Instance()->OpenView(typeid(Common::CommonGainRewardView), p).Forget();
        });
}

// The waiting time is checked before the bag, so a player who fails both tests hears about the
// time. A missing player model counts as 0 minutes, and a span of exactly kHangUpMinMinutes is
// long enough.
void MainView::OnHangUpGainBtnOnClick() {
    const double minutes = _playerModel ? _playerModel->HangUpSpan().TotalMinutes() : 0.0;
    if (minutes < static_cast<double>(kHangUpMinMinutes)) {
        StaticHelper::ShowToast("挂机时间过短");
        return;
    }
    if (ChallengeRefusedForFullBag()) {
        StaticHelper::ShowToast(kBagFull);
        return;
    }
    OpenFeature("HangUpGainView");
}

void MainView::OnChapterRewardBtnOnClick() {
    OpenFeature("ChapterPassGainView");
}

// Swaps the still picture for the animated one when a reward can be received. Both are set from
// one flag, so they do not show together.
void MainView::RefreshChapterReward() {
    const Vell::Ref<MainViewController> c = controller();
    if (!c.IsAlive() || !_chapterModle) return;
    const bool ready = _chapterModle->IsCanReciveChapterReward();
    SetShown(c->ChapterRewardImg, !ready);
    SetShown(c->ChapterRewardSpine, ready);
}

}  // namespace App::Runtime::Progression
