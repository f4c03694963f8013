#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Activities/Views/SignLuckyTaskView.h"
#include "App/Runtime/Common/Item.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Assets/SpriteAtlas.h"
#include "Vell/Async/Timer.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Activities {

class OperationActivityModel;
class OperationActivitySystem;

// The bar's width past the last milestone.
inline constexpr float kSignLuckyBarFull = 755.0f;

// The milestone bar's width at `draws`: interpolated between the x positions of the
// slots of the first milestone at or above the draws and the one before it (0 before
// the first). A span of no draws ends at the slot; a milestone without a slot fills
// the bar.
float SignLuckyBarWidth(std::span<const std::int32_t> milestoneCounts, std::span<const float> slotXs,
                        std::int64_t draws);

class SignLuckyViewController : public Oru::Core::UI::UIControllerOf<SignLuckyViewController> {
public:
    ORU_WIDGET(Vell::Transform, FunctionSelectTran, "Bottom/FunctionSelect");
    ORU_WIDGET(Vell::Button, CostBtn, "Top/CostBtn");
    ORU_WIDGET(Vell::Image, CostItemImg, "Top/CostBtn/Icon");
    ORU_WIDGET(Vell::Image, CostItem1Img, "Draw/CostItem1Img");
    ORU_WIDGET(Vell::UI::Text, DrawNum, "Top/DrawNum");
    ORU_WIDGET(Vell::UI::Text, CostItemTxt, "Top/CostBtn/Num");
    ORU_WIDGET(Vell::RectTransform, ProcessImg, "Top/Bar/Fill");
    ORU_WIDGET(Vell::Transform, TopRewardRoot, "Top/Bar/Rewards");
    // One slot per pool, in the draw row's order.
    ORU_WIDGET_LIST(Vell::Transform, CenterRewards);
    ORU_WIDGET(Vell::UI::Text, TimeTxt, "Top/TimeTxt");
    ORU_WIDGET(Vell::Button, TipBtn, "Top/TipBtn");
    ORU_WIDGET(Vell::Button, SingleDrawbtn, "Draw/SingleDrawbtn");
    ORU_WIDGET(Vell::Image, SingleDrawImg, "Draw/SingleDrawbtn/Icon");
    ORU_WIDGET(Vell::UI::Text, SingleDrawTxt, "Draw/SingleDrawbtn/Num");
    ORU_WIDGET(Vell::Button, MutipleDrawbtn, "Draw/MutipleDrawbtn");
    ORU_WIDGET(Vell::Image, MutipleDrawImg, "Draw/MutipleDrawbtn/Icon");
    ORU_WIDGET(Vell::UI::Text, MutipleDrawTxt, "Draw/MutipleDrawbtn/Num");
    ORU_WIDGET(Vell::Button, BackBtn, "BackBtn");
    ORU_WIDGET(Vell::Button, WelfareBtn, "Bottom/WelfareBtn");
    ORU_WIDGET(Vell::Button, StickBtn, "Bottom/StickBtn");
    ORU_WIDGET(Vell::Button, RechargeBtn, "Bottom/RechargeBtn");
    ORU_WIDGET(Vell::Button, TaskBtn, "Bottom/TaskBtn");
    ORU_WIDGET(Vell::GameObject, DrawSpine, "DrawSpine");
    ORU_WIDGET(Vell::GameObject, Mask, "Mask");
};

// The lucky-sign draw: its pools and their counters, the milestone bar and its
// claims, the two draws and the row of buttons to the activity's other screens.
class SignLuckyView : public Oru::Core::UI::UIViewOf<SignLuckyViewController> {
public:
    // The presentation of a successful draw; the screen lights each drawn pool's slot.
    void ShowDrawItemSpine(const std::vector<std::int32_t>& poolids,
                           std::shared_ptr<const ::Server::CommonReward> reward);

protected:
    Vell::Task<void> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    void RefreshView();
    void RefreshCost(std::int64_t num);
    void RefreshBar();
    void RefreshMilestones();
    void RefreshPools();
    void TipBtnOnclick();
    void SingleDrawbtnOnclick();
    void MutipleDrawbtnOnclick();
    void BackBtnOnclick();
    void WelfareBtnOnclick();
    void TaskBtnOnclick();
    void RechargeBtnOnclick();
    void StickBtnOnclick();
    void CostBtnOnclick();
    void Draw(bool single);
    void OpenTask(SignLuckyTaskViewType viewType);
    void MoveMarker(const Vell::Ref<Vell::Button>& under);
    // The slots it lit, each once.
    std::vector<Vell::Ref<Vell::GameObject>> LightDrawnPools(const std::vector<std::int32_t>& poolids);
    void EndPresentation(std::shared_ptr<const ::Server::CommonReward> reward,
                         const std::vector<Vell::Ref<Vell::GameObject>>& lit);

    OperationActivityModel* _model = nullptr;
    OperationActivitySystem* _system = nullptr;
    Common::ItemHasEvent::ValueListener _onCost;
    // The presentation's timers, cancelled with the screen so none runs on its widgets.
    Vell::Timer _drawTimer;
    Vell::Ref<Vell::SpriteAtlas> _atlas;
};

}  // namespace App::Runtime::Activities
