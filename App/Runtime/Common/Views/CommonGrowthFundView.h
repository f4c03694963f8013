#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Views/CommonBattleTokenData.h"
#include "App/Runtime/Common/Views/CommonBattleTokenView.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Common {

// The growth-fund panel the funds share: the headline rewards, the buy control
// with its confirmation, the one-key claim and the node list, whose rows are
// the battle pass's.
class CommonGrowthFundView : public Oru::Core::UI::UIControllerOf<CommonGrowthFundView, Vell::Behaviour> {
public:
    ORU_WIDGET(Vell::Transform, TopRewardContent, "TopRewardContent");
    ORU_WIDGET(Vell::Button, BuyBtn, "BuyBtn");
    ORU_WIDGET(Vell::UI::Text, BuyTxt, "BuyBtn/Text");
    ORU_WIDGET(Vell::Button, QuickReceiveBtn, "QuickReceiveBtn");
    ORU_WIDGET(CommonBattleTokenViewListAdapter, ListAdapter, "List");

    // Starts the real-money purchase of a package; set by the fund's screen.
    std::function<void(const std::string& packageId)> PayBuyProduct;

    // The price text in yuan; none only for a screen without a fund row, which has nothing to sell.
    void Init(ICommonGrowthFundSystem* system, const ICommonGrowthFundModel* model,
              std::optional<std::string> rechargeMoney, std::string rechargeName,
              std::string rechargePackageid, std::vector<cfg::item::Simple> topRewards,
              std::vector<cfg::item::Simple> rechargeRewards);
    void RefreshView(const std::vector<CommonBattleTokenData>& nodes);

    void BuyBtnOnclick();
    void QuickReceivedBtnOnclick();

private:
    // Shared, so that the component stays copyable as prefabs copy it and a popup keeps its list.
    struct Fund {
        std::optional<std::string> Price;
        std::string Name;
        std::string Packageid;
        std::vector<cfg::item::Simple> TopRewards;
        std::vector<cfg::item::Simple> RechargeRewards;
    };

    ICommonGrowthFundSystem* system_ = nullptr;
    const ICommonGrowthFundModel* model_ = nullptr;
    std::shared_ptr<const Fund> fund_;
};

// The node of a fund's reward row: its free reward, then at most two paid ones (the room a node
// has; the purchase lists them all), each with its state in the fund's model.
template <class TRow>
CommonBattleTokenData GrowthFundNode(
    const TRow& row, const ICommonGrowthFundModel& model, bool reached,
    std::function<void(std::int32_t rewardId, std::int32_t rewardIndex)> receive) {
    CommonBattleTokenData node;
    node.Items.push_back(CopySimple(row.FreeReward));
    node.ItemRewardIndex.push_back(0);
    node.ItemState.push_back(model.RewardState(row.Id, 0));
    for (std::size_t i = 0; i < row.PaidReward.size() && i < 2; ++i) {
        node.Items.push_back(CopySimple(row.PaidReward[i]));
        node.ItemRewardIndex.push_back(1);
        node.ItemState.push_back(model.RewardState(row.Id, 1));
    }
    node.ID = row.Id;
    node.NodeName = std::string(row.NodeDes);
    node.IsTarget = reached;
    node.ReceiveAct = std::move(receive);
    return node;
}

// Fills an item cell of a reward list: its own image the quality frame, "Icon",
// "Num", and an "SSR" and a "UR" mark where the cell has them.
void FillItemCell(const Vell::Ref<Vell::Transform>& cell, const cfg::item::Simple& item);

}  // namespace App::Runtime::Common
