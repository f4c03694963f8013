#pragma once

#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// The heroes as a prepared account was given them: none of the hero requests
// is served yet, so only the login reply carries them.
class HeroesService : public Service {
public:
    explicit HeroesService(PlayerStore& store) : store_(store) {}
    std::vector<Route> Routes() override { return {}; }
    void FillLogin(const Player& player, ::Server::ServerMessage& reply) override {
        const auto heroes = store_.Record(player.userId, Records::kHeroes.key);
        if (!heroes) return;
        ::Server::GetHeroDataListResponse* list = reply.mutable_getherodatalistresponse();
        list->ParseFromString(*heroes);
        for (const ::App::HeroInfoData& h : list->herodatalist())
            if (h.isgointobattle())
                reply.mutable_getbattleheroidresponse()->set_gointobattleheroid(h.heroid());
    }

private:
    PlayerStore& store_;
};

}  // namespace PlayServer::Services
