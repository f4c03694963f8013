#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "App/Protobuf/App.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Queries/ChargeGiftQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Commerce {

// The offered first-charge gift.
struct ChargeGiftData {
    std::int32_t ActivityId = 0;
    std::int32_t GiftId = 0;
    bool IsComplete = false;
};

// The store-rating reward's state changed.
struct RefreshIosScoreRewardEvent {};

// The least of the activities' state that the first-charge screen and the
// main screen need before the activities feature keeps it: the charge-gift
// record and the store-rating record, each from the login reply and from any
// later reply that carries it.
class ChargeGiftModel final : public Oru::Core::Architecture::AbstractModel,
                              public Common::IClearData,
                              public Common::IChargeGiftQueries {
public:
    // None: no gift is offered.
    std::optional<ChargeGiftData> ChargeGift;
    // None: the store-rating entry is not offered.
    std::optional<::App::IosScoreRewardInfoData> IosScoreRewardInfoData;

    void SetChargeGift(const ::Server::GetChargeGiftActivityResponse& msg);
    void SetIosScoreReward(const ::Server::GetIosScoreRewardDataResponse& msg);
    // True without a gift record or once it is bought.
    bool ChargeGiftIsEnd() const;
    bool CheckFirstRechargeGift() const override;
    void ClearData() override;

protected:
    void OnInit() override;

private:
    Common::Subscriptions subscriptions_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace App::Runtime::Commerce
