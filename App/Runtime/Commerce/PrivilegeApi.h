#pragma once
#include <cstdint>

#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Commerce {

// The privilege gift's request; a test's sender takes it in Send.
class PrivilegeApi : public Oru::App::ApiBase {
public:
    virtual ~PrivilegeApi() = default;
    void BuyPrivilegeGift(std::int32_t giftIndex, Oru::App::ReplyCallback callBack);
};

}  // namespace App::Runtime::Commerce
