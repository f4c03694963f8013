#pragma once
#include <cstdint>

#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Tutorial {

// The guide-task service.
class GuideTaskApi : public Oru::App::ApiBase {
public:
    static constexpr const char* kServicePath = "api/v1/GuideTask";

    // Claims with the daily tasks' request type, on this service's own path.
    void ReceiveReward(std::int32_t id, Oru::App::ReplyCallback callback);
};

}  // namespace App::Runtime::Tutorial
