#pragma once
#include <cstdint>

#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Growth {

// The wing service. Each call queues one request whose callback gets the whole reply.
class WingApi : public Oru::App::ApiBase {
public:
    virtual ~WingApi() = default;
    virtual void WearWing(std::int32_t wingCid, Oru::App::ReplyCallback callback);
    virtual void UnlockWing(std::int32_t wingCid, Oru::App::ReplyCallback callback);
    virtual void UseWingSpiritItem(std::int32_t spiritId, Oru::App::ReplyCallback callback);
    virtual void QuickUseWingSpiritItem(Oru::App::ReplyCallback callback);
};

}  // namespace App::Runtime::Growth
