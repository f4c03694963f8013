#pragma once
#include <utility>
#include <vector>

#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// What the client asks before it logs in: the version, the function switches,
// the notice and the agreement. Local play has one of each.
class VersionService : public Service {
public:
    // The functions listed as off for every channel and version.
    explicit VersionService(std::vector<::Oru::GameFunction> closed = {}) : closed_(std::move(closed)) {}
    std::vector<Route> Routes() override;

private:
    std::vector<::Oru::GameFunction> closed_;
};

}  // namespace PlayServer::Services
