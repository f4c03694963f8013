#pragma once
#include <memory>
#include <string>

#include "App/Config/Tables.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// The tutorial's record of completed guide groups, and the items its steps
// hand out: a group's steps that grant (a new hero's first level-up cost, one
// item) are paid from the design data when the group is first recorded as
// completed, once per step and account. The client never names an amount. A
// group is recorded only after what its start needs: the groups before it in
// its chain and the chapters passed; a developer server, whose skip records
// every group in table order, takes any order.
class TutorialService : public Service {
public:
    TutorialService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables, bool developer = false);

    std::vector<Route> Routes() override;

    // At most this many groups in one update; the design data has far fewer.
    static constexpr std::size_t kMaxGroups = 1000;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace PlayServer::Services
