#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "App/Config/Tables.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/ProgressionService.h"

namespace PlayServer::Services {

// The daily and main-line tasks: the server counts each task's progress from
// what the player's served requests did, resets the daily ones at the local
// day's start, and pays each stage once, from the design data, when its
// target is reached.
class TaskService {
public:
    TaskService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                std::function<std::int64_t()> clock);

    std::map<std::string, ServiceHandler> Routes();
    // The task list of a login reply; a new day resets the daily tasks first.
    void FillLogin(std::int64_t userId, ::Server::ServerMessage& reply);
    // Counts a request another service answered with success toward the
    // caller's tasks, and pushes the tasks that changed in its reply.
    void Observe(ServiceCall& call);

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace PlayServer::Services
