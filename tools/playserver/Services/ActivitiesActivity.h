#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "App/Config/Tables.h"
#include "App/Protobuf/Oru.pb.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// The small server-run activities: the function list naming the charge gift
// and the questionnaire, each activity's state on request, and the
// store-rating reward, paid once after the player has rated and passed the
// design data's chapter while the server's store-rating switch is on.
class ActivitiesActivity : public Service {
public:
    ActivitiesActivity(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                       std::vector<::Oru::GameFunction> closedFunctions);
    ~ActivitiesActivity() override;

    std::vector<Route> Routes() override;
    void FillLogin(const Player& player, ::Server::ServerMessage& reply) override;

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace PlayServer::Services
