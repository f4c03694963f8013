#pragma once
#include <cstdint>

#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Growth {

// The pet service. Each call queues one request whose callback gets the whole reply.
class PetApi : public Oru::App::ApiBase {
public:
    virtual ~PetApi() = default;
    virtual void GetAllPetData(Oru::App::ReplyCallback callback);
    virtual void PetLevelUp(std::int32_t petCid, Oru::App::ReplyCallback callback);
    virtual void SetBattlePet(std::int32_t petCid, Oru::App::ReplyCallback callback);
    virtual void PetQuickLevelUp(Oru::App::ReplyCallback callback);
};

}  // namespace App::Runtime::Growth
