#pragma once
#include <cstdint>
#include <vector>

#include "App/Protobuf/App.pb.h"
#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Growth {

// The cheats service. Each call queues one request whose callback gets the whole reply.
class CheatsApi : public Oru::App::ApiBase {
public:
    virtual ~CheatsApi() = default;
    virtual void GetAllCheatsData(Oru::App::ReplyCallback callBack);
    virtual void IntensifyCheats(std::int32_t id, Oru::App::ReplyCallback callBack);
    virtual void OneKeyIntensifyCheats(const std::vector<::App::CheatsIntensifyInfoData>& cheats,
                                       Oru::App::ReplyCallback callBack);
    virtual void GetAlreadyHaveCheats(Oru::App::ReplyCallback callBack);
};

}  // namespace App::Runtime::Growth
