#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/Tables.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

using Profile = ::App::IndividuationDataInfo;

// The player profile: the name, the worn portrait, frame and title, the
// owned ones with their end times, and the day's renames. The day turns on
// the server's local calendar; an entry whose end time has passed on the
// server's clock is gone, and a worn one is replaced by the default. A title
// whose way reads "通关第N章" is given, for ever, once chapter N is passed.
class ProfileService : public Service {
public:
    // `wordList` is read into the name filter when the process has no list
    // yet. `font` is the game's font file, which a name must be drawable in;
    // empty, it is looked for where the client looks.
    ProfileService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                   std::function<std::int64_t()> clock, const std::string& wordList,
                   const std::string& font = {});

    std::vector<Route> Routes() override;
    void FillLogin(const Player& player, ::Server::ServerMessage& reply) override;
    void Observe(ServiceCall& call) override;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace PlayServer::Services
