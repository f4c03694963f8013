/*
 * Brings the buttons and labels around the chapter panel in line with the current player, task,
 * gift and chapter state. State comes from models the view holds and from query interfaces looked
 * up on every refresh, where a null result means the feature is absent and its entry is hidden or
 * falls back to a default. Two entries wait for an asynchronous answer and change their button
 * later, under the view's cancellation token. The push gift entry also keeps a timer and the last
 * second it wrote, and refreshes itself again when a pack runs out. Feature entries are bound by
 * node path, and their presses open screens by name.
 */
#include "App/Runtime/Progression/Views/MainView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Tables.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Common/ConstantField.h"
#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/PushGiftQueries.h"
#include "App/Runtime/Common/Queries/ActivityQueries.h"
#include "App/Runtime/Common/Queries/ActivitySystemQueries.h"
#include "App/Runtime/Common/Queries/ArenaQueries.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/GrowthCardQueries.h"
#include "App/Runtime/Common/Queries/GuideTaskQueries.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/Queries/RebateQueries.h"
#include "App/Runtime/Common/Queries/TaskQueries.h"
#include "App/Runtime/Common/Queries/TutorialQueries.h"
#include "App/Runtime/Common/Queries/WingQueries.h"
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
#include "App/Runtime/Progression/Views/UnLockFunctionView.h"
#include "Oru/App/Api/FunctionApi.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Views/UIManagerExtension.h"
#include "Oru/App/Views/WaitingView.h"
#include "Oru/Core/Audio/AudioManager.h"
#include "Oru/Core/Extensions/ColorExtension.h"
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

// The feature buttons around the chapter panel and their states.
namespace App::Runtime::Progression {

using namespace MainViewParts;

// Portrait and frame need both the individuation model and the config tables; without either one
// their pictures stay as they are. Name, battle value and VIP level are written in any case, with
// an empty name, 0 and "VIP0" as fallbacks.
void MainView::RefreshPlayerInfo() {
    const Vell::Ref<MainViewController> c = controller();
    if (!c.IsAlive()) return;
    const cfg::Tables* t = Tables();
    if (_individuationModel && t) {
        // The portrait is replaced only when its row, the item behind it and the button are all
        // there. A missing row leaves the previous picture up.
        if (t->HeadPortrait())
            if (const auto* portrait = t->HeadPortrait()->GetOrDefault(_individuationModel->CurrHeadPortrait);
                portrait && portrait->ItemId_Ref && c->HeadPortraitBtn.IsAlive())
                StaticHelper::SetImageSpriteByRes(c->HeadPortraitBtn->GetComponent<Vell::Image>(),
                                                  portrait->ItemId_Ref->AltasName,
                                                  portrait->ItemId_Ref->Icon);
        const auto* frame =
            t->HeadFrame() ? t->HeadFrame()->GetOrDefault(_individuationModel->CurrHeadFrame) : nullptr;
        // Unlike the portrait, a frame without a config row is hidden, so a frame from an earlier
        // selection does not linger. A row whose item is missing still shows the frame, with the
        // sprite it already had.
        SetShown(c->HeadFrame, frame != nullptr);
        if (frame && frame->ItemId_Ref)
            StaticHelper::SetImageSpriteByRes(c->HeadFrame, frame->ItemId_Ref->AltasName,
                                              frame->ItemId_Ref->Icon);
    }
    SetText(c->Name, _individuationModel ? _individuationModel->Name : std::string());
    // Computed afresh at each refresh; the arena keeps the best and reports it.
    auto* power = UtilityOf<Common::IPlayerPowerQueries>();
    SetText(c->BattleValue, StaticHelper::LongFormat(power ? power->CalcPlayerPower() : 0, false, true));
    const auto* privilege = UtilityOf<Common::IPrivilegeQueries>();
    SetText(c->VipLevel, "VIP" + std::to_string(privilege ? privilege->PrivilegeLevel() : 0));
}

void MainView::RefreshGuideTask() {
    const Vell::Ref<MainViewController> c = controller();
    if (!c.IsAlive()) return;
    const auto* chain = UtilityOf<Common::IGuideTaskQueries>();
    const cfg::GuideTaskCfg* task = chain ? chain->CurrentTaskCfg() : nullptr;
    // A null chain also gives a null task, so the first test keeps the second from dereferencing
    // it. Hiding the button is enough here, since the fields below are filled in again before it
    // matters.
    if (task == nullptr || chain->IsAllTaskCompleted()) {
        SetShown(c->GuideTaskBtn, false);
        return;
    }
    const std::int32_t target = chain->CurrentTaskTarget();
    const std::int32_t progress = chain->CurrentTaskProgress();
    const cfg::Items::ItemCfg* item = Common::ItemManager::Instance()->GetItemCfg(task->Rewards.Id);
    // A reward id without an item row leaves the background and icon sprites untouched; the amount
    // and description are still written from the task row.
    if (item != nullptr) {
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, c->GuideTaskRewardBg);
        Common::ItemCfgEx::SetItemIconSprite(*item, c->GuideTaskRewardIcon);
    }
    SetText(c->GuideTaskRewardNum, "x" + std::to_string(task->Rewards.Num));
    SetText(c->GuideTaskDesc, std::string(task->Desc));
    // One flag drives both the bar's colour and the ready animation, so the two cannot disagree. A
    // target of 0 with progress 0 counts as ready, which matches the full bar below.
    const bool ready = progress >= target;
    if (c->GuideTaskProgress.IsAlive()) {
        // A target of 0 or less reads as reached: the bar is full rather than divided by nothing.
        const float fill = target > 0 ? static_cast<float>(progress) / static_cast<float>(target) : 1.0f;
        // Progress may pass the target, so the fill is clamped while the text keeps the raw
        // numbers: 3 of 12 fills 0.25, and 15 of 12 fills 1.0 but still reads "15/12".
        c->GuideTaskProgress->fillAmount(std::clamp(fill, 0.0f, 1.0f));
        // If the colour string does not parse, the bar falls back to plain white.
        c->GuideTaskProgress->color(
            Oru::Core::Extensions::ColorExtension::TryParseHtmlString(ready ? "#E49431" : "#58C92F")
                .value_or(Vell::Color{1, 1, 1, 1}));
    }
    SetShown(c->GuideTaskReadyAni, ready);
    SetText(c->GuideTaskProgressNum, std::to_string(progress) + "/" + std::to_string(target));
    // A missing item counts as quality 0. One effect asks for exactly SSR and the other for
    // anything above it, so at most one of them is on, and a lower quality turns both off.
    const int quality = item ? static_cast<int>(item->Quality) : 0;
    SetShown(c->GuideTaskSSREffect, quality == static_cast<int>(cfg::TypeQuality::SSR));
    SetShown(c->GuideTaskUREffect, quality > static_cast<int>(cfg::TypeQuality::SSR));
}

// The still icon and the animated one replace each other: the animation shows while a daily task
// reward can be collected, the icon otherwise or when there is no task query.
void MainView::RefreshTaskEffect() {
    const Vell::Ref<MainViewController> c = controller();
    if (!c.IsAlive()) return;
    const auto* tasks = UtilityOf<Common::ITaskQueries>();
    const bool ready = tasks && tasks->HaveCanReceiveRewardTask(false, cfg::TaskType::Daily);
    SetShown(c->TaskIcon, !ready);
    SetShown(c->TaskSpine, ready);
    if (!ready || !c->TaskSpine.IsAlive()) return;
    const Vell::Ref<Vell::SkeletonGraphic> art = c->TaskSpine->GetComponent<Vell::SkeletonGraphic>();
    if (!art.IsSet()) return;
    // The skeleton is rebuilt before valid() is asked, so the answer is about the fresh state and
    // the looping animation starts from its beginning on track 0.
    art->Initialize(true);
    if (art->valid()) art->SetAnimation(0, kTaskAnimation, true);
}

void MainView::RefreshWing() {
    const Vell::Ref<MainViewController> c = controller();
    if (!c.IsAlive()) return;
    const auto* wings = UtilityOf<Common::IHighestWingQueries>();
    const cfg::WingCfg* wing = wings ? wings->GetHighestWingCfg() : nullptr;
    // Without the wing feature, or before its rows, the entry has nothing to show.
    SetShown(c->WingBtn, wing != nullptr);
    // The button is already hidden at this point; its old name, picture and stars stay behind it
    // until a wing row turns up.
    if (!wing) return;
    // A row without its picture keeps the button's own.
    if (!wing->WingWinRes.empty())
        StaticHelper::SetImageSpriteByRes(c->WingImg, "CommonAtlas", std::string(wing->WingWinRes));
    SetText(c->WingName, std::string(wing->WingName));
    StaticHelper::SetTranChild(c->WingStar, wing->Level.Level);
}

// Picks the pack that ends soonest, shows its countdown and arms a timer for the time left. When
// the timer ends it calls this method again, which moves on to the next pack or hides the button,
// so a chain of packs needs no outside trigger.
void MainView::PushGiftPackShow() {
    const Vell::Ref<MainViewController> c = controller();
    if (!c.IsAlive()) return;
    // The old timer goes first, so repeated calls never leave two countdowns writing the same
    // label. Setting the second to -1 makes the next write go through, since displayed seconds are
    // never negative.
    _pushGiftTimer.Cancel();
    _pushGiftTimer = {};
    pushGiftSecond_ = -1;
    const auto* gifts = UtilityOf<Common::IPushGiftPackQueries>();
    // One clock reading picks the pack and measures it: a pack that ends at
    // this very moment is over, so the countdown is never restarted on it.
    const double now = Oru::Core::Utils::TimeUtil::CurrentUnixTime();
    const std::optional<Common::PushGiftPack> gift =
        PaidEntriesAllowed() && gifts ? gifts->GetMinTimeNoEndPackGift(now) : std::nullopt;
    const double remaining = gift ? gift->EndTime - now : 0.0;
    // No pack and paid entries being disallowed both arrive here as 0, as does a pack ending right
    // now. No timer is started in these cases.
    if (!(remaining > 0.0)) {
        SetShown(c->GiftPackBtn, false);
        return;
    }
    SetShown(c->GiftPackBtn, true);
    // Writes the label at once instead of leaving old text up until the timer's first update.
    ShowPushGiftSecondsLeft(remaining);
    // The timer callbacks hold the view weakly, so a pending countdown does not keep a closed view
    // alive; when the lock fails they do nothing.
    const std::weak_ptr<MainView> weak = std::static_pointer_cast<MainView>(shared_from_this());
    const Vell::Ref<MainViewController> owner = c;
    _pushGiftTimer = Vell::Timer::Start(
        static_cast<float>(remaining),
        [weak] {
            if (const auto self = weak.lock()) self->PushGiftPackShow();
        },
        Vell::TimerSettings()
            .On(Vell::TimeKind::Realtime)
            .OnUpdate([weak, remaining](float elapsed) {
                // The time left is worked out from the span measured at the start, not by
                // subtracting frame steps, so errors do not add up: with 90 remaining and 30.5
                // elapsed, 59.5 is passed on and shown as 59.
                if (const auto self = weak.lock()) self->ShowPushGiftSecondsLeft(remaining - elapsed);
            })
            .OwnedBy({this, [owner] { return owner.IsAlive(); }}));
}

void MainView::OnGrowthCardEvent(bool creation) {
    const Vell::Ref<MainViewController> c = controller();
    if (!c.IsAlive()) return;
    // When paid entries are not allowed, the button is hidden only on the creation call; later
    // events leave its state alone.
    if (!PaidEntriesAllowed()) {
        if (creation) SetShown(c->GrowthGoldBtn, false);
        return;
    }
    const auto* cards = UtilityOf<Common::IGrowthCardPresence>();
    SetShown(c->GrowthGoldBtn, cards && cards->IsHasCard());
}

void MainView::ShowPushGiftSecondsLeft(double left) {
    // Negative time is raised to 0 and fractions are dropped, so 12.9 and 12.1 both give 12. The
    // early return then skips formatting and text changes until the whole second differs, although
    // the timer calls this far more often.
    const auto seconds = static_cast<std::int64_t>(left > 0.0 ? left : 0.0);
    if (seconds == pushGiftSecond_) return;
    pushGiftSecond_ = seconds;
    if (const Vell::Ref<MainViewController>& c = controller(); c.IsAlive())
        SetText(c->PushGiftTimeText, StaticHelper::SecondsToCD(seconds, ""));
}

// Sets the entry's visibility first, then may open the login screen by itself. The entry needs at
// least one passed chapter and no open seven-day celebration, so a popup held back below still
// leaves the button usable.
void MainView::ShowSevenDayLogin() {
    const Vell::Ref<MainViewController> c = controller();
    if (!c.IsAlive()) return;
    const auto* celebration = UtilityOf<Common::ISevenDayCelebrationQueries>();
    const bool shown =
        _chapterModle && _chapterModle->PassHighestChapter() >= 1 && !(celebration && celebration->IsOpen());
    // Without the seven-day login feature its screen is missing and its entry stays closed.
    const auto* screen = Oru::Core::UI::UIViewRegistry::FindByName("SevenDayLoginView");
    auto* login = UtilityOf<Common::ISevenDayLoginQueries>();
    SetShown(c->SevenDayLoginBtn, shown && screen != nullptr && login != nullptr);
    if (!shown || !screen || !login) return;
    const auto* tutorial = UtilityOf<Common::ITutorialQueries>();
    // The popup waits while a function unlock view or a guide is showing, and is skipped once
    // today's reward is taken or the screen has already been shown. A later call can still open it
    // after the first two have cleared.
    if ((_chapterSystem && _chapterSystem->IsShowFunctionLockView) ||
        (tutorial && tutorial->IsGuideShowing()) || login->TodayIsReceived() || login->ThisTimeHaveShown())
        return;
    // The gift popup counter is raised before the login screen opens, and only once it is certain
    // that it will be opened.
    if (auto* gifts = UtilityOf<Common::IPushGiftPackQueries>()) gifts->AddStopPopupNum();
    login->EnterSevenDayLogin();
    UIManager::Instance()->OpenView(screen->type).Forget();
    // Recorded as shown without waiting for the view to finish opening, because the open task is
    // not awaited.
    login->SetThisTimeHaveShown();
}

void MainView::SetEverydayGiftOpenState() {
    const auto c = controller();
    if (!c.IsAlive()) return;
    const auto* gift = UtilityOf<Common::IEverydayGiftQueries>();
    SetShown(c->EverydayGiftBtn,
             PaidEntriesAllowed() && gift && gift->IsUnlock() && !gift->IsHaveBoughtAllGift());
}

namespace {
// The answer comes from the server's function switch, so the button follows once it is in.
Vell::Task<void> ShowButtonWhen(Vell::Task<bool> answer, Vell::Ref<Vell::Button> button,
                                Vell::CancellationToken token) {
    // The wait can outlast the screen, so both the token and the button are checked again
    // afterwards and a late answer is dropped.
    const bool shown = co_await std::move(answer);
    if (token.IsCancellationRequested() || !button.IsAlive()) co_return;
    SetShown(button, shown);
}
}  // namespace

// Without the feature the button is hidden at once. Otherwise it keeps its present state until the
// answer comes in.
void MainView::RefreshRechargeRebates() {
    const auto c = controller();
    if (!c.IsAlive()) return;
    auto* rebates = UtilityOf<Common::IRechargeRebatesQueries>();
    if (!rebates) return SetShown(c->RechargeRebatesBtn, false);
    ShowButtonWhen(rebates->IsShowRechargeRebates(), c->RechargeRebatesBtn, cancel_.Token()).Forget();
}

void MainView::RefreshIosScoreRewardBtnState() {
    const auto c = controller();
    if (!c.IsAlive()) return;
    auto* activities = UtilityOf<Common::IActivitySystemQueries>();
    if (!activities) return SetShown(c->IosScoreRewardBtn, false);
    ShowButtonWhen(activities->CheckIosScoreReward(), c->IosScoreRewardBtn, cancel_.Token()).Forget();
}

// Without the elite model nothing is touched. With it, the effect is on only if the player's
// switch is set and the system reports auto touch unlocked; a missing system counts as locked.
void MainView::RefreshEliteChapterAutoTouchState() {
    const Vell::Ref<MainViewController> c = controller();
    if (!c.IsAlive() || !_eliteChapterModel) return;
    const bool on = _eliteChapterModel->IsOpenAutoTouch && _eliteChapterSystem &&
                    _eliteChapterSystem->EliteAutoTouchIsUnlock();
    SetShown(c->EliteAutoTouchSpine, on);
    // Turning on clears the material override so that the image draws normally; turning off puts
    // _nilMaterial on it.
    if (c->EliteAutoTouchBtn.IsAlive())
        if (auto image = c->EliteAutoTouchBtn->GetComponent<Vell::Image>(); image.IsSet())
            image->material = on ? Vell::Ref<Vell::Object>() : _nilMaterial;
}

// Swaps the lock button for the working one directly, without asking for the unlock state; the
// spine and material are left to RefreshEliteChapterAutoTouchState.
void MainView::RefreshEliteChapterAutoTouchStateByCard() {
    const Vell::Ref<MainViewController> c = controller();
    SetShown(c->EliteAutoTouchBtn, true);
    SetShown(c->EliteAutoTouchLockBtn, false);
}

// Connects a feature's entry to the node at its path under this screen. A path that matches
// nothing is logged and skipped, so the other entries can still be bound.
void MainView::BindEntry(const MainViewController& c, const Common::MainScreenEntry& entry) {
    const Vell::Ref<Vell::Transform> node = c.transform()->Find(entry.path);
    if (!node.IsSet()) {
        Vell::Log::Error("MainView: no button at \"" + entry.path + "\" for a feature's entry");
        return;
    }
    // Action and screen name are copied into the handler, so it does not depend on the entry
    // outliving this call. On a press the action runs first and the screen opens after it; an
    // entry may have just one of the two.
    std::function<void()> press = [action = entry.action, screen = entry.screen] {
        if (action) action();
        if (!screen.empty()) OpenFeature(screen);
    };
    // A lock-tied button takes the press only while unlocked, as its own widget would.
    if (const auto locked = node->GetComponent<Common::CanLockBtn>(); locked.IsSet())
        StaticHelper::BtnAddlistener(&locked->onClick, std::move(press));
    else
        StaticHelper::BtnAddlistener(node->GetComponent<Vell::Button>(), std::move(press));
}

// A name that cannot be opened gives the player a toast, so the press does not pass without a
// response.
void MainView::OpenFeature(const std::string& name) {
    if (!UIManager::OpenByName(name)) StaticHelper::ShowToast(kNotBuilt);
}

}  // namespace App::Runtime::Progression
