#pragma once

#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// What the client asks before it logs in: the version, the function switches,
// the notice and the agreement. Local play has one of each.
class VersionService : public Service {
public:
    std::vector<Route> Routes() override;
};

}  // namespace PlayServer::Services
