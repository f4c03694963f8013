#pragma once
#include <cstdint>

#include "App/Protobuf/Endpoints.h"
#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Growth {

// The vein service. Each call queues one request whose callback gets the whole
// reply; the replies taken by subscription are VeinSystem's.
class VeinApi : public Oru::App::ApiBase {
public:
    virtual ~VeinApi() = default;
    virtual void PunchHole(bool isAuto, Oru::App::ReplyCallback callback);
    virtual void ChangeDecomposeState(bool state, Oru::App::ReplyCallback callback);
    virtual void DressVein(Oru::App::ReplyCallback callback);
    // Carries the same empty message as DressVein, on its own path.
    virtual void DecomposeAdditionalVein(Oru::App::ReplyCallback callback);
    virtual void SetAutoPunchHoleOption(std::int32_t autoPunchType, std::int32_t option,
                                        Oru::App::ReplyCallback callback);
    virtual void ChangeAutoPunchHoleState(std::int32_t autoPunchType, bool state,
                                          Oru::App::ReplyCallback callback);
    virtual void ReserveAttrConditionChange(Oru::App::ReplyCallback callback);
    virtual void PubicRegionStartUpLevel(Oru::App::ReplyCallback callback);
    virtual void ReducePubicRegionUpLevelTime(std::int64_t costNum, Oru::App::ReplyCallback callback);
    virtual void PubicRegionUpLevel(Oru::App::ReplyCallback callback);
    virtual void PromoteRealm(Oru::App::ReplyCallback callback);
    virtual void ReceiveFreeGift(std::int32_t id, Oru::App::ReplyCallback callback);
    virtual void EnterNewDay(Oru::App::ReplyCallback callback);
    virtual void ReceiveTokenReward(std::int32_t rewardid, std::int32_t rewardIndex,
                                    Oru::App::ReplyCallback callback);
    virtual void QuickReceiveGrowthFund(Oru::App::ReplyCallback callback);
};

}  // namespace App::Runtime::Growth
