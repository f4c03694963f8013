#pragma once
#include <cstdint>

#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Growth::Artifacts {

// The artifact service. Every reply is read by the callback of its request;
// the virtual calls let a test answer in place of the transport.
class ArtifactApi : public Oru::App::ApiBase {
public:
    virtual ~ArtifactApi() = default;
    virtual void ArtifactUpLevel(std::int32_t id, Oru::App::ReplyCallback callback);
    virtual void ArtifactUpStar(std::int32_t id, Oru::App::ReplyCallback callback);
    virtual void ArtifactToBattle(std::int32_t id, Oru::App::ReplyCallback callback);
    virtual void EnterArtifact(Oru::App::ReplyCallback callback);
};

}  // namespace App::Runtime::Growth::Artifacts
