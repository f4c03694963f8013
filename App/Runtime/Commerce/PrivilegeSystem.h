#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "App/Runtime/Commerce/PrivilegeApi.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/ItemManager.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Commerce {

class PrivilegeModel;

// What the privilege system asks of services outside it; each is the real service unless a test replaces it.
struct PrivilegeSystemHooks {
    std::function<bool(const std::string& flag, std::int64_t num)> IsEnough;
    std::function<void(const std::string& text)> Toast;
    std::function<bool()> IsCanPay;
    std::function<bool()> IsAuditPassed;
    std::function<void()> ClosePrivilegeView;
    // The bottom bar's shop on its resource tab.
    std::function<void()> GoToShopRes;
};

// Follows the "VipExp" balance into the model and buys the levels' gifts. The server decides each purchase;
// this checks the level and the price first.
class PrivilegeSystem final : public Oru::Core::Architecture::AbstractSystem, public Common::IClearData {
public:
    PrivilegeSystem();
    ~PrivilegeSystem() override;

    PrivilegeSystemHooks Hooks;
    void SetApi(std::unique_ptr<PrivilegeApi> api) { _api = std::move(api); }

    void BuyPrivilegeGift(std::int32_t level);
    bool GetSpecificPrivilegeGiftState(std::int32_t level) const;
    void VipExpChange(std::int64_t num);
    // Stops following the balance and forgets the account's level and gifts.
    void ClearData() override;

protected:
    void OnInit() override;

private:
    void OnBought(const Oru::App::ReplyPtr& reply);
    void StopListening();

    PrivilegeModel* _model = nullptr;
    std::unique_ptr<PrivilegeApi> _api;
    Common::ItemManager::ValueListener _listener;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace App::Runtime::Commerce
