#pragma once
#include <memory>

#include "App/Config/Tables.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// The guide-task chain: one task at a time is current. The server counts
// every task's progress from the events the serving handlers raised, pushes
// what changed, pays the current task's reward once when it is complete and
// then names the next task by SortId. The developer's skip is served only to
// a server started with --developer.
class GuideTaskService : public Service {
public:
    GuideTaskService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables);

    std::vector<Route> Routes() override;
    void FillLogin(const Player& player, ::Server::ServerMessage& reply) override;
    void Observe(ServiceCall& call) override;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace PlayServer::Services
