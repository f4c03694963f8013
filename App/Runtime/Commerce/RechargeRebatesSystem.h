#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "App/Runtime/Commerce/RechargeRebatesApi.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Queries/RebateQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Async/Task.h"

namespace App::Runtime::Commerce {

class RechargeRebatesModel;

// What the rebate asks of services outside it; each is the real service unless a test replaces it.
struct RechargeRebatesHooks {
    std::function<bool()> IsCanPay;
    std::function<bool()> IsAuditPassed;
    // The server's function switch of the rebate.
    std::function<Vell::Task<bool>()> IsOpenRechargeBates;
};

// The rebate of what was recharged during the activity's window, claimed once after it.
class RechargeRebatesSystem final : public Oru::Core::Architecture::AbstractSystem,
                                    public Common::IClearData,
                                    public Common::IRechargeRebatesQueries {
public:
    RechargeRebatesSystem();
    ~RechargeRebatesSystem() override;

    RechargeRebatesHooks Hooks;
    void SetApi(std::unique_ptr<RechargeRebatesApi> api) { _api = std::move(api); }

    // The rebate in the items of one item type (Stick 95, TreasureToken 103); 0 for any other.
    std::int64_t GetRechargeRewardCount(std::int32_t type) const;
    // Claims the configured activity's rebate (the argument is not read).
    void ReceiveReward(std::int32_t activityId);
    Vell::Task<bool> IsShowRechargeRebates() override;
    void ClearData() override;

protected:
    void OnInit() override;

private:
    RechargeRebatesModel* _model = nullptr;
    std::unique_ptr<RechargeRebatesApi> _api;
    Common::Subscriptions _subscriptions;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace App::Runtime::Commerce
