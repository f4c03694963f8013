/*
 * Turns the four artifact actions into protobuf requests and sends each to its own endpoint.
 * Levelling up, starring up and going into battle carry the artifact's id, while entering sends an
 * empty message. Nothing is returned or stored here; the outcome reaches the caller through the
 * callback, which is moved into Send().
 */
#include "App/Runtime/Growth/Artifacts/ArtifactApi.h"

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Endpoints.h"

namespace App::Runtime::Growth::Artifacts {

void ArtifactApi::ArtifactUpLevel(std::int32_t id, Oru::App::ReplyCallback callback) {
    ::Client::ArtifactUpLevelRequest req;
    req.set_id(id);
    Send(Oru::Endpoints::kArtifactUpLevel, req, std::move(callback));
}

void ArtifactApi::ArtifactUpStar(std::int32_t id, Oru::App::ReplyCallback callback) {
    ::Client::ArtifactUpStarRequest req;
    req.set_id(id);
    Send(Oru::Endpoints::kArtifactUpStar, req, std::move(callback));
}

void ArtifactApi::ArtifactToBattle(std::int32_t id, Oru::App::ReplyCallback callback) {
    ::Client::ArtifactToBattleRequest req;
    req.set_id(id);
    Send(Oru::Endpoints::kArtifactToBattle, req, std::move(callback));
}

void ArtifactApi::EnterArtifact(Oru::App::ReplyCallback callback) {
    Send(Oru::Endpoints::kEnterArtifact, ::Client::EnterArtifactRequest(), std::move(callback));
}

}  // namespace App::Runtime::Growth::Artifacts
