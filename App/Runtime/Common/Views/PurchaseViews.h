#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/Views/RewardItemCell.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Common {

class TokenRewardViewParams : public Oru::Core::UI::UIViewParam {
public:
    std::string Title = "试炼令";
    std::string DesStr;
    std::string CertainBtnStr = "确定";
    std::function<void()> CancleCallback;
    std::function<void()> CertainCallback;
    // The design data's reward list; none hides the grid.
    const std::vector<cfg::item::Simple>* ShowReward = nullptr;
};

// One reward of the design data's list.
class TokenRewardViewItemViewsHolder : public RewardItemCell {
public:
    std::int32_t _id = 0;
    std::int64_t _num = 0;
    std::vector<std::int32_t> _special;

    void OnCollected() override;
    void SetData(const cfg::item::Simple& data);
};

class TokenRewardViewGirdAdpter
    : public Vell::Cloneable<TokenRewardViewGirdAdpter,
                             Vell::RecyclingListAdapter<std::shared_ptr<const cfg::item::Simple>,
                                                        TokenRewardViewItemViewsHolder>> {
protected:
    void UpdateViewsHolder(TokenRewardViewItemViewsHolder& holder,
                           const std::shared_ptr<const cfg::item::Simple>& item) override {
        holder.SetData(*item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

class TokenRewardViewController : public Oru::Core::UI::UIControllerOf<TokenRewardViewController> {
public:
    ORU_WIDGET(Vell::UI::Text, Title, "Panel/Title");
    ORU_WIDGET(Vell::UI::Text, Des, "Panel/Des");
    ORU_WIDGET(Vell::UI::Text, CertainBtnTxt, "Panel/CertainBtn/Text");
    ORU_WIDGET(Vell::Button, CancleBtn, "Panel/CancleBtn");
    ORU_WIDGET(Vell::Button, CertainBtn, "Panel/CertainBtn");
    ORU_WIDGET(TokenRewardViewGirdAdpter, GirdAdpter, "Panel/Grid");
};

// The purchase confirmation: a question, the rewards merged by item, and
// confirm and cancel buttons that each run their callback and close.
class TokenRewardView : public Oru::Core::UI::UIViewOf<TokenRewardViewController, TokenRewardViewParams> {
public:
    // In the order each id first occurs; ids the item table lacks are left out.
    static std::vector<std::shared_ptr<const cfg::item::Simple>> Merge(
        const std::vector<cfg::item::Simple>& rewards);

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    std::function<void()> _cancle;
    std::function<void()> _certain;
};

}  // namespace App::Runtime::Common
