#include "App/Runtime/Commerce/CardApi.h"

#include <utility>

#include "App/Protobuf/CardEndpoints.h"
#include "App/Protobuf/Client.pb.h"

namespace App::Runtime::Commerce {

using Oru::App::ReplyCallback;
namespace E = Oru::Endpoints;

void CardApi::GetCardData(ReplyCallback callBack) {
    Send(E::kGetCardData, ::Client::GetCardDataRequest(), std::move(callBack));
}

void CardApi::ReceiveMonthCardReward(ReplyCallback callBack) {
    Send(E::kReceiveMonthCardReward, ::Client::ReceiveMonthCardRewardRequest(), std::move(callBack));
}

void CardApi::ReceivePermanentCardReward(ReplyCallback callBack) {
    Send(E::kReceivePermanentCardReward, ::Client::ReceivePermanentCardRewardRequest(), std::move(callBack));
}

void CardApi::ReceiveCharteredBookCardReward(ReplyCallback callBack) {
    Send(E::kReceiveCharteredBookCardReward, ::Client::ReceiveCharteredBookCardRewardRequest(),
         std::move(callBack));
}

// These two have no envelope field of their own: the envelope goes out with its head
// only, and the server tells them apart by the path.
void CardApi::IsHaveFreeAdCard(ReplyCallback callBack) {
    SendHeadOnly(E::kGetFreeAdCardStatus, std::move(callBack));
}

void CardApi::CardOverdue(ReplyCallback callBack) {
    SendHeadOnly(E::kCardOverdue, std::move(callBack));
}

}  // namespace App::Runtime::Commerce
