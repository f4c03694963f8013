/*
 * Fills the item manager's popup hooks, so that it can open the reward and item tip views through
 * plain callbacks.
 */
#include "App/Runtime/Common/Views/SharedPopups.h"

#include <memory>

#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Views/CommonGainRewardView.h"
#include "App/Runtime/Common/Views/InformationViews.h"
#include "Oru/Core/UI/UIManager.h"

namespace App::Runtime::Common {

void InstallSharedPopups(ItemManager& bag) {
    bag.hooks.openRewardPopup = [](std::shared_ptr<const ::Server::CommonReward> reward,
                                   std::function<void()> callback) {
        auto p = std::make_shared<CommonGainRewardParam>();
        p->Reward = std::move(reward);
        p->CallBack = std::move(callback);
        Oru::Core::UI::UIManager::Instance()->OpenView(typeid(CommonGainRewardView), p).Forget();
    };
    bag.hooks.openItemTips = [](const cfg::Items::ItemCfg& cfg) {
        auto p = std::make_shared<ItemTipsViewParam>();
        // Keeps the row's address, not a copy, so the row must outlive the view's use of it.
        p->itemCfg = &cfg;
        Oru::Core::UI::UIManager::Instance()->OpenView(typeid(ItemTipsView), p).Forget();
    };
}

}  // namespace App::Runtime::Common
