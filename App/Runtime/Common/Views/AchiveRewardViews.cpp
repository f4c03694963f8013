/*
 * Drives the two achievement reward popups. OnCreate keeps the parameter and wires the buttons;
 * OnShow fills the grid through ShowList and plays the reward sound. The middle popup builds on
 * the final one's OnCreate but replaces its OnShow, so they share the list and the sound but not
 * the title animation.
 */
#include "App/Runtime/Common/Views/AchiveRewardViews.h"

#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/AudioPathHelper.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "Oru/Core/Audio/AudioManager.h"

namespace App::Runtime::Common {
namespace {

const bool registeredAchive = [] {
    // The second popup shares the first one's controller and parameter.
    return Oru::Core::UI::UIViewRegistry::Register<
        CommonAchiveRewardView, CommonFinalAchiveRewardViewController, CommonFinalAchiveRewardViewParam>(
        Oru::Core::UI::UIViewInfo("CommonAchiveRewardView"), "CommonFinalAchiveRewardViewController",
        "CommonFinalAchiveRewardViewParam");
}();

void PlayRewardSound() {
    if (auto audio = Oru::Core::Audio::AudioManager::Instance(); audio.IsAlive())
        audio->PlayOneShot(AudioPathHelper::GetRewardFX, {}, Oru::Core::Audio::AudioLoadType::AA).Forget();
}

}  // namespace

ORU_REGISTER_VIEW(CommonFinalAchiveRewardView);

void CommonFinalAchiveRewardView::OnCreate() {
    UIView::OnCreate();
    (void)registeredAchive;
    // Kept before the controller test, because OnShow reads it even when there is no controller.
    _param = param();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    if (c->OKBtn.IsAlive()) {
        c->OKBtn->onClick.RemoveAllListeners();
        c->OKBtn->onClick.AddListener(Oru::Core::UI::BindWeak(this, [](CommonFinalAchiveRewardView& v) {
            if (v._param->FinalOkAction) v._param->FinalOkAction();
        }));
        // A listener of its own, so OK closes the popup even when no FinalOkAction was given.
        c->OKBtn->onClick.AddListener(
            Oru::Core::UI::BindWeak(this, [](CommonFinalAchiveRewardView& v) { v.Close(); }));
    }
    if (c->TitleSpine.IsAlive()) {
        title_ = c->TitleSpine->GetComponent<Vell::SkeletonGraphic>();
        if (!title_.IsSet()) title_ = c->TitleSpine->AddComponent<Vell::SkeletonGraphic>();
        title_->SetData(kTitleSkeleton);
    }
}

void CommonFinalAchiveRewardView::OnShow() {
    if (title_.IsAlive()) {
        title_->Initialize(true);
        if (title_->valid()) title_->SetAnimation(0, kTitleAnimation, false);
    }
    ShowList();
    PlayRewardSound();
    if (_param->FinalOkAction) _param->FinalOkAction();
}

void CommonFinalAchiveRewardView::ShowList() {
    const auto& c = controller();
    if (!c.IsAlive() || !c->Adapter.IsAlive()) return;
    // Five entries give 0.5 and sit centred; six give 0.0.
    c->Adapter->lineAlignment = _param->RewardList.size() < kCentredBelow ? 0.5f : 0.0f;
    c->Adapter->SetItems(_param->RewardList);
}

void CommonAchiveRewardView::OnCreate() {
    CommonFinalAchiveRewardView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    // One callback serves both buttons; it is bound weakly since the ad's answer may come after
    // the popup has gone.
    auto middle = Oru::Core::UI::BindWeak(this, [](CommonAchiveRewardView& v) {
        if (v._param->MiddleAction) v._param->MiddleAction();
        v.Close();
    });
    StaticHelper::BtnAddlistener(c->OKBtn, middle);
    StaticHelper::BtnAddlistener(c->DoubleBtn, [middle] {
        StaticHelper::WatchRewardAd(
            [middle](bool watched) {
                // An ad that wasn't watched leaves the popup open, so the player can still press
                // OK.
                if (watched) middle();
            },
            ADNameOf(cfg::ADInfoType::ADChapterDoubleReward))
            .Forget();
    });
}

// Doesn't call the base version, so neither the title animation nor FinalOkAction runs on show.
void CommonAchiveRewardView::OnShow() {
    PlayRewardSound();
    ShowList();
}

}  // namespace App::Runtime::Common
