/*
 * Turns each celebration action into one protobuf request and hands it to Send with its endpoint,
 * moving the caller's callback along. Arguments are copied into the request as they are, so range
 * and state checks belong to the caller; SevenDayCelebrationSystem makes them before it claims or
 * buys. Nothing from a reply is stored here.
 */
#include "App/Runtime/Activities/SevenDayCelebrationApi.h"

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/SevenDayEndpoints.h"

namespace App::Runtime::Activities {

namespace E = Oru::Endpoints;

void SevenDayCelebrationApi::ReceiveSevenDayCelebrationTaskReward(std::int32_t day, std::int32_t rewardIndex,
                                                                  Oru::App::ReplyCallback callBack) {
    ::Client::ReceiveSevenDayCelebrationTaskRewardRequest r;
    r.set_day(day);
    r.set_index(rewardIndex);
    Send(E::kReceiveSevenDayCelebrationTaskReward, r, std::move(callBack));
}

void SevenDayCelebrationApi::ReceiveSevenDayCelebrationNodeReward(std::int32_t nodeid,
                                                                  Oru::App::ReplyCallback callBack) {
    ::Client::ReceiveSevenDayCelebrationNodeRewardRequest r;
    r.set_nodeid(nodeid);
    Send(E::kReceiveSevenDayCelebrationNodeReward, r, std::move(callBack));
}

void SevenDayCelebrationApi::BuySevenDayCelebrationWelfareReward(std::int32_t day, std::int32_t rewardIndex,
                                                                 Oru::App::ReplyCallback callBack) {
    ::Client::BuySevenDayCelebrationWelfareRewardRequest r;
    r.set_day(day);
    r.set_index(rewardIndex);
    Send(E::kBuySevenDayCelebrationWelfareReward, r, std::move(callBack));
}

// The request carries no fields, so the client's idea of the day is not sent along.
void SevenDayCelebrationApi::RefreshNewDayData(Oru::App::ReplyCallback callBack) {
    Send(E::kSevenDayCelebrationRefreshNewDayData, ::Client::SevenDayCelebrationRefreshNewDayDataRequest{},
         std::move(callBack));
}

// Sends one day per call; the caller marks that day in its own mask once the reply has succeeded.
void SevenDayCelebrationApi::SevenDayCelebrationWelfareDayRedDotState(std::int32_t day,
                                                                      Oru::App::ReplyCallback callBack) {
    ::Client::SevenDayCelebrationWelfareDayRedDotStateRequest r;
    r.set_day(day);
    Send(E::kSevenDayCelebrationWelfareDayRedDotState, r, std::move(callBack));
}

}  // namespace App::Runtime::Activities
