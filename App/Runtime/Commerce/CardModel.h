#pragma once
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Commerce {

// After a month-card or permanent-card change was applied.
struct MonthCardChangeEvent {};
struct PermanentCardChangeEvent {};

// The server's card state: the login reply's, then each card's change
// message, which the server adds to whatever reply changed the card. The
// owned flags are read through the card-state queries.
class CardModel final : public Oru::Core::Architecture::AbstractModel, public Common::ICardStateQueries {
public:
    double MonthCardEndTime = 0;
    double LastReceiveMonthCardRewardTime = 0;
    bool IsHaveCharteredBookCard = false;
    double LastReceiveCharteredBookCardRewardTime = 0;
    double LastReceivePermanentCardRewardTime = 0;
    bool IsHaveFreeAdCard = false;

    bool IsHavePermanentCard() const override { return permanent_; }
    bool IsHaveMonthCard() const override { return month_; }

    // Without the message the model keeps its defaults: no card.
    void LoadData(const ::Server::GetCardDataResponse* data);
    // Each ignores a message of another type.
    void SetMonthCard(const google::protobuf::Message& msg);
    void SetPermanentCard(const google::protobuf::Message& msg);

protected:
    void OnInit() override;

private:
    bool month_ = false;
    bool permanent_ = false;
    Common::Subscriptions subscriptions_;
};

}  // namespace App::Runtime::Commerce
