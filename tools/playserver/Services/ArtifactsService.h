#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "App/Config/Tables.h"
#include "App/Protobuf/Server.pb.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// The player's artifacts: the server keeps them, prices each level-up and
// star-up from the design data's artifact tables and takes the cost from the
// bag, and refuses an artifact the player does not own or cannot pay for.
class ArtifactsService : public Service {
public:
    ArtifactsService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables);

    std::vector<Route> Routes() override;
    void FillLogin(const Player& player, ::Server::ServerMessage& reply) override;

private:
    void UpLevel(ServiceCall& c);
    void UpStar(ServiceCall& c);
    void ToBattle(ServiceCall& c);
    void Enter(ServiceCall& c);
    ::App::ArtifactDataInfo* Owned(::Server::GetArtifactDataResponse& data, std::int32_t id) const;

    PlayerStore& store_;
    std::shared_ptr<const cfg::Tables> tables_;
};

}  // namespace PlayServer::Services
