#pragma once
#include <cstdint>
#include <vector>

#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Commerce {

// The push-gift requests. Their data come back as the reply's push-gift list,
// which the system takes through its subscription; a test's sender takes the
// requests in Send.
class PushGiftApi : public Oru::App::ApiBase {
public:
    virtual ~PushGiftApi() = default;
    Vell::Task<Oru::App::ReplyPtr> GetAlreadyPushGiftData();
    // Nothing is sent for an empty list. `done` runs on the reply.
    void PushGiftCheckProp(const std::vector<std::int32_t>& itemIds);
    void PushGiftCheckLogin();
};

}  // namespace App::Runtime::Commerce
