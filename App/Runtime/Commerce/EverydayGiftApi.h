#pragma once
#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Commerce {

// The everyday gift's requests on "api/v1/EverydayGift"; a test's sender takes them in Send.
class EverydayGiftApi : public Oru::App::ApiBase {
public:
    static constexpr const char* _path = "api/v1/EverydayGift";

    virtual ~EverydayGiftApi() = default;
    // Goes out as the shop's empty new-day request.
    void EnterNewDay(Oru::App::ReplyCallback callback);
};

}  // namespace App::Runtime::Commerce
