#pragma once

#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// The developer's requests. The server reaches its paths only when it runs
// with --developer.
class GmService : public Service {
public:
    explicit GmService(PlayerStore& store) : store_(store) {}
    std::vector<Route> Routes() override;

private:
    PlayerStore& store_;
};

}  // namespace PlayServer::Services
