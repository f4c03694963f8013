#include "App/Runtime/Commerce/CardModel.h"

#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Net/ApiManager.h"

namespace App::Runtime::Commerce {

void CardModel::OnInit() {
    LoadData(Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetCardDataResponse>().get());
    subscriptions_.Clear();
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::MonthCardChangeResponse>(
        [this](const Oru::App::ProtoMsgPtr& msg) {
            if (msg) SetMonthCard(*msg);
        }));
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::PermanentCardChangeResponse>(
        [this](const Oru::App::ProtoMsgPtr& msg) {
            if (msg) SetPermanentCard(*msg);
        }));
}

void CardModel::LoadData(const ::Server::GetCardDataResponse* data) {
    if (data == nullptr) return;
    month_ = data->ishavemonthcard();
    MonthCardEndTime = data->monthcardendtime();
    LastReceiveMonthCardRewardTime = data->lastreceivemonthcardrewardtime();
    permanent_ = data->ishavepermanentcard();
    LastReceivePermanentCardRewardTime = data->lastreceivepermanentcardrewardtime();
    IsHaveFreeAdCard = data->ishavefreeadcard();
    IsHaveCharteredBookCard = data->ishavecharteredbookcard();
    LastReceiveCharteredBookCardRewardTime = data->lastreceivecharteredbookcardrewardtime();
}

void CardModel::SetMonthCard(const google::protobuf::Message& msg) {
    const auto* change = dynamic_cast<const ::Server::MonthCardChangeResponse*>(&msg);
    if (change == nullptr) return;
    month_ = change->ishavemonthcard();
    MonthCardEndTime = change->monthcardendtime();
    LastReceiveMonthCardRewardTime = change->lastreceivemonthcardrewardtime();
    if (auto* game = GetArchitecture()) game->SendEvent(MonthCardChangeEvent{});
}

void CardModel::SetPermanentCard(const google::protobuf::Message& msg) {
    const auto* change = dynamic_cast<const ::Server::PermanentCardChangeResponse*>(&msg);
    if (change == nullptr) return;
    permanent_ = change->ishavepermanentcard();
    LastReceivePermanentCardRewardTime = change->lastreceivepermanentcardrewardtime();
    if (auto* game = GetArchitecture()) game->SendEvent(PermanentCardChangeEvent{});
}

}  // namespace App::Runtime::Commerce
