#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "App/Config/Tables.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// The daily and main-line tasks: the server counts each task's progress from
// the events the handlers that served the player raised, resets the daily ones at the local
// day's start, and pays each stage once, from the design data, when its
// target is reached.
class TasksService : public Service {
public:
    TasksService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                 std::function<std::int64_t()> clock);

    std::vector<Route> Routes() override;
    // The task list of a login reply; a new day resets the daily tasks first.
    void FillLogin(const Player& player, ::Server::ServerMessage& reply) override;
    // Counts the events of a handler that answered with success toward the
    // caller's tasks, and pushes the tasks that changed in its reply.
    void Observe(ServiceCall& call) override;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace PlayServer::Services
