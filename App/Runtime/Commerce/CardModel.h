#pragma once
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Commerce/CardEvents.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Lang/DateTime.h"

namespace App::Runtime::Commerce {

// The server's card state: the login reply's, then each card's change
// message, which the server adds to whatever reply changed the card and the
// card system hands on. The owned flags of the month and permanent cards are
// read through the card-state queries.
class CardModel final : public Oru::Core::Architecture::AbstractModel, public Common::ICardStateQueries {
public:
    // Later than the end of year 9999 no calendar holds; such a time is taken as none.
    static constexpr double kLatestTime = 253'402'041'600.0;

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
    void SetCharteredBookCard(const google::protobuf::Message& msg);
    void SetFreeAdCard(const google::protobuf::Message& msg);
    // Back to no card: the account changed.
    void Reset();
    static Vell::Lang::DateTime GetNowTime();

protected:
    void OnInit() override;

private:
    bool month_ = false;
    bool permanent_ = false;
};

}  // namespace App::Runtime::Commerce
