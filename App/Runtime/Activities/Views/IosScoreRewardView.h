#pragma once
#include <memory>

#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Render/Material.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"

namespace App::Runtime::Activities {

class ActivityModel;
class ActivitySystem;

class IosScoreRewardViewController : public Oru::Core::UI::UIControllerOf<IosScoreRewardViewController> {
public:
    ORU_WIDGET(Vell::Button, CloseBtn, "Panel/CloseBtn");
    ORU_WIDGET(Vell::Button, ReceveRewardBtn, "Panel/ReceveRewardBtn");
    ORU_WIDGET(Vell::Image, ReceveRewardImg, "Panel/ReceveRewardBtn");
    ORU_WIDGET(Vell::Button, ToIosAppStoreScoreBtn, "Panel/ToIosAppStoreScoreBtn");
    ORU_WIDGET(Vell::Transform, RewardContent, "Panel/RewardContent");
};

// The reward for rating the game in the store: a way to the store and a
// claim that works once the server knows the player has rated.
class IosScoreRewardView : public Oru::Core::UI::UIViewOf<IosScoreRewardViewController> {
public:
    static constexpr const char* kGray = "UIGray";

    void RefreshView();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    void ReceveRewardBtnOnclick();
    void ToIosAppStoreScoreBtnOnclick();
    void CloseBtnOnclick();
    void SetGrey(bool grey);
    void RefreshRewards(std::int32_t activityId);

    ActivitySystem* _system = nullptr;
    ActivityModel* _model = nullptr;
    // Shared so that a load finishing after the screen is gone touches nothing of it.
    std::shared_ptr<Vell::Ref<Vell::Material>> _uigaryMat = std::make_shared<Vell::Ref<Vell::Material>>();
    bool _loadingGray = false;
};

}  // namespace App::Runtime::Activities
