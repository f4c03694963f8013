#include "tools/playserver/Services/GmService.h"

#include <exception>

namespace PlayServer::Services {

GmGrant GMAddItem(PlayerStore& store, std::int64_t userId, const ::Client::GMAddItemRequest& req) {
    if (req.itemid() <= 0 || req.itemcount() <= 0) return {{}, "bad item or count"};
    try {
        return {store.Grant(userId, {{req.itemid(), req.itemcount()}}), {}};
    } catch (const std::exception& e) {
        return {{}, e.what()};
    }
}

}  // namespace PlayServer::Services
