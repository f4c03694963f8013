#pragma once
#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Commerce {

// The rebate claim; a test's sender takes it in Send.
class RechargeRebatesApi : public Oru::App::ApiBase {
public:
    virtual ~RechargeRebatesApi() = default;
    void ReceiveRechargeRebatesReward(Oru::App::ReplyCallback callback);
};

}  // namespace App::Runtime::Commerce
