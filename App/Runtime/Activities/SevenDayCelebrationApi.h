/*
 * Declares one asynchronous call per celebration action, each taking the callback that will
 * receive its reply; the class adds no state of its own to ApiBase.
 */
#pragma once
#include <cstdint>

#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Activities {

// The seven-day celebration's requests on "api/v1/SevenDayCelebration/"; a test's sender takes them in Send.
class SevenDayCelebrationApi : public Oru::App::ApiBase {
public:
    // Virtual so that a derived sender can be destroyed through a pointer to this class.
    virtual ~SevenDayCelebrationApi() = default;
    void ReceiveSevenDayCelebrationTaskReward(std::int32_t day, std::int32_t rewardIndex,
                                              Oru::App::ReplyCallback callBack);
    void ReceiveSevenDayCelebrationNodeReward(std::int32_t nodeid, Oru::App::ReplyCallback callBack);
    void BuySevenDayCelebrationWelfareReward(std::int32_t day, std::int32_t rewardIndex,
                                             Oru::App::ReplyCallback callBack);
    void RefreshNewDayData(Oru::App::ReplyCallback callBack);
    void SevenDayCelebrationWelfareDayRedDotState(std::int32_t day, Oru::App::ReplyCallback callBack);
};

}  // namespace App::Runtime::Activities
