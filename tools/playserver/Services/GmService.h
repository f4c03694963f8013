#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "App/Protobuf/App.pb.h"
#include "App/Protobuf/Client.pb.h"
#include "tools/playserver/PlayerStore.h"

namespace PlayServer::Services {

// The developer's item grant (only reached when the server runs with
// --developer). The balances after it, or nothing with the refusal's text.
struct GmGrant {
    std::vector<::App::ItemInfoData> balances;
    std::string refusal;
};
GmGrant GMAddItem(PlayerStore& store, std::int64_t userId, const ::Client::GMAddItemRequest& req);

}  // namespace PlayServer::Services
