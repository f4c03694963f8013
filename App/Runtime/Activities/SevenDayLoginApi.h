#pragma once
#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Activities {

// The seven-day login's requests on "api/v1/SevenDayLogin"; a test's sender takes them in Send.
class SevenDayLoginApi : public Oru::App::ApiBase {
public:
    static constexpr const char* _path = "api/v1/SevenDayLogin";

    virtual ~SevenDayLoginApi() = default;
    void ReceiveReward(Oru::App::ReplyCallback callback);
    void EnterNewDay(Oru::App::ReplyCallback callback);
};

}  // namespace App::Runtime::Activities
