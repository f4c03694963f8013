#pragma once
#include <functional>
#include <string>

#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// The cloud archive: kept only with its hash, and fetched back from the
// address the info reply gives (under `baseUrl`, known once the server binds).
class ArchiveService : public Service {
public:
    ArchiveService(PlayerStore& store, std::function<std::string()> baseUrl)
        : store_(store), baseUrl_(std::move(baseUrl)) {}
    std::vector<Route> Routes() override;

private:
    PlayerStore& store_;
    std::function<std::string()> baseUrl_;
};

}  // namespace PlayServer::Services
