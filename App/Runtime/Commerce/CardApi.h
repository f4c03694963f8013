#pragma once
#include <utility>

#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Commerce {

// The card requests on "api/v1/card"; each is empty and its reply goes to the
// caller's callback. A test's sender takes the requests in Send.
class CardApi : public Oru::App::ApiBase {
public:
    static constexpr const char* kPath = "api/v1/card";

    virtual ~CardApi() = default;
    // No flow asks it: the start state comes with the login reply.
    void GetCardData(Oru::App::ReplyCallback callBack);
    void ReceiveMonthCardReward(Oru::App::ReplyCallback callBack);
    void ReceivePermanentCardReward(Oru::App::ReplyCallback callBack);
    void ReceiveCharteredBookCardReward(Oru::App::ReplyCallback callBack);
    void IsHaveFreeAdCard(Oru::App::ReplyCallback callBack);
    void CardOverdue(Oru::App::ReplyCallback callBack);

protected:
    // A request with no envelope field of its own; a test's sender takes it here.
    virtual void SendHeadOnly(const Oru::Endpoints::Endpoint& endpoint, Oru::App::ReplyCallback callBack) {
        ApiBase::Send(endpoint, std::move(callBack));
    }
};

}  // namespace App::Runtime::Commerce
