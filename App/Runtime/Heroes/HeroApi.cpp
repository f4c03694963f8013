/*
 * Sends the hero service's requests: each method builds its message, fills in the fields it has
 * and hands it to Send with the matching endpoint. No method returns a result, and ids are sent
 * exactly as the caller gave them.
 */
#include "App/Runtime/Heroes/HeroApi.h"
#include "App/Protobuf/Endpoints.h"

#include <utility>

#include "App/Protobuf/Client.pb.h"

namespace App::Runtime::Heroes {

void HeroApi::GetHeroDataListRequest() {
    Send(Oru::Endpoints::kGetHeroData, ::Client::GetHeroDataListRequest(), nullptr);
}

void HeroApi::GetBattleHeroIdRequest() {
    Send(Oru::Endpoints::kGetBattleHeroId, ::Client::GetBattleHeroIdRequest(), nullptr);
}

void HeroApi::ChangeGoIntoBattleRequest(std::int32_t heroId) {
    ::Client::ChangeGoIntoBattleRequest req;
    req.set_heroid(heroId);
    Send(Oru::Endpoints::kChangeGoIntoBattle, req, nullptr);
}

void HeroApi::UpHeroLevelRequest(std::int32_t heroId) {
    ::Client::UpHeroLevelRequest req;
    req.set_heroid(heroId);
    Send(Oru::Endpoints::kUpHeroLevel, req, nullptr);
}

void HeroApi::UpHeroStarRequest(std::int32_t heroId) {
    ::Client::UpHeroStarRequest req;
    req.set_heroid(heroId);
    Send(Oru::Endpoints::kUpHeroStar, req, nullptr);
}

// Both the debris id and the count go into the message unchanged, with no range test here, so a
// caller has to settle the amount before calling.
void HeroApi::HeroConversionRequest(std::int32_t heroDebrisId, std::int32_t count) {
    ::Client::HeroConversionRequest req;
    req.set_herodebrisid(heroDebrisId);
    req.set_conversionnum(count);
    Send(Oru::Endpoints::kConversionDebris, req, nullptr);
}

}  // namespace App::Runtime::Heroes
