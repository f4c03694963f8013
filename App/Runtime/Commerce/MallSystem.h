#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Config/Tables.h"
#include "App/Protobuf/App.pb.h"
#include "App/Runtime/Commerce/MallApi.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/IAP/PaymentEvents.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Commerce {

class MallModel;

// A package's reward reached the player.
struct OnBuyRewardEvent {
    Oru::App::IAP::GetRewardEvent GetRewardEvent;
    std::vector<::App::ItemInfoData> GetRewardsInfos;
};

// What the mall asks of services outside it; each is the real service unless
// a test replaces it.
struct MallSystemHooks {
    std::function<void(const std::string&)> Toast;
    std::function<void(Oru::App::AlertParam)> ShowAlert;
    std::function<void(float duration, float delay)> ShowWaiting;
    std::function<void()> CloseWaiting;
    std::function<void()> OpenSetting;
    // The logged-in account's user id and whether it is a guest; none before a login.
    std::function<std::optional<std::int64_t>()> UserId;
    std::function<bool()> IsGuest;
    std::function<bool()> IsAuditPassed;
};

// The game's side of real-money purchases: every paid package is bought here
// by its id, and a transaction the payment manager reports closed or
// cancelled becomes a toast.
class MallSystem final : public Oru::Core::Architecture::AbstractSystem,
                         public Common::IClearData,
                         public Common::IMallPurchases {
public:
    using BeforeReward = std::function<void(const Oru::App::IAP::GetRewardEvent&)>;
    using OnReward = std::function<void(const OnBuyRewardEvent&)>;

    MallSystem();
    ~MallSystem() override;

    MallSystemHooks Hooks;
    void SetApi(std::unique_ptr<MallApi> api) { _mallApi = std::move(api); }

    void PayBuyProduct(const std::string& packageId) override;
    const cfg::MallItemCfg* GetMallItemCfg(const std::string& packageId) const;
    void RegisterGetRewardEvent(OnReward onReward);
    void RegisterGetRewardEvent(BeforeReward beforeReward, OnReward onReward);
    void BuyProductFormVell(const std::string& productId, std::vector<::Oru::RewardsInfo> itemList,
                            const std::string& packageId);
    void ClearData() override;

protected:
    void OnInit() override;

private:
    void OnPurchaseSuccess(const Oru::App::IAP::GetRewardEvent& e);
    void onPurchaseStatusEvent(const Oru::App::IAP::PurchaseStatusEvent& e);
    void DataErrorAlert();

    MallModel* _mallModel = nullptr;
    std::vector<BeforeReward> _onBeforeReward;
    std::vector<OnReward> _onReward;
    std::unique_ptr<MallApi> _mallApi;
    Common::Subscriptions _subscriptions;
};

}  // namespace App::Runtime::Commerce
