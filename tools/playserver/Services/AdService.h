#pragma once

#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// The ad settings: local play watches its ads, never pays an item for one.
class AdService : public Service {
public:
    std::vector<Route> Routes() override {
        return {{Oru::Endpoints::kGetADInfo, [](ServiceCall& c) {
                     c.reply.mutable_getadinforeply()->set_iscostitem(false);
                     Succeed(c.reply);
                 }}};
    }
};

}  // namespace PlayServer::Services
