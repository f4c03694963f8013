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
        audio->PlayOneShot(AudioPathHelper::GetRewardFX, Oru::Core::Audio::AudioLoadType::AA).Forget();
}

// The popup behind a weak handle, while it lives.
template <class View>
std::shared_ptr<View> Alive(const std::weak_ptr<Oru::Core::UI::UIView>& weak) {
    return std::dynamic_pointer_cast<View>(weak.lock());
}

}  // namespace

ORU_REGISTER_VIEW(CommonFinalAchiveRewardView);

void CommonFinalAchiveRewardView::OnCreate() {
    UIView::OnCreate();
    (void)registeredAchive;
    _param = param();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    if (c->OKBtn.IsAlive()) {
        c->OKBtn->onClick.RemoveAllListeners();
        const std::weak_ptr<Oru::Core::UI::UIView> weak = weak_from_this();
        c->OKBtn->onClick.AddListener([weak] {
            if (auto self = Alive<CommonFinalAchiveRewardView>(weak); self && self->_param->FinalOkAction)
                self->_param->FinalOkAction();
        });
        c->OKBtn->onClick.AddListener([weak] {
            if (auto self = weak.lock()) self->Close();
        });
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
    c->Adapter->lineAlignment = _param->RewardList.size() < kCentredBelow ? 0.5f : 0.0f;
    c->Adapter->SetItems(_param->RewardList);
}

void CommonAchiveRewardView::OnCreate() {
    CommonFinalAchiveRewardView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    const std::weak_ptr<Oru::Core::UI::UIView> weak = weak_from_this();
    auto middle = [weak] {
        auto self = Alive<CommonAchiveRewardView>(weak);
        if (!self) return;
        if (self->_param->MiddleAction) self->_param->MiddleAction();
        self->Close();
    };
    StaticHelper::BtnAddlistener(c->OKBtn, middle);
    StaticHelper::BtnAddlistener(c->DoubleBtn, [middle] {
        StaticHelper::WatchRewardAd(
            [middle](bool watched) {
                if (watched) middle();
            },
            ADNameOf(cfg::ADInfoType::ADChapterDoubleReward))
            .Forget();
    });
}

void CommonAchiveRewardView::OnShow() {
    PlayRewardSound();
    ShowList();
}

}  // namespace App::Runtime::Common
