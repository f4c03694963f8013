#pragma once
#include <cstdint>

#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Heroes {

// The hero service. The replies reach the hero system through its
// subscriptions; only a go-into-battle request also hears its own answer, so
// that a refusal can be told from a reply still on its way.
class HeroApi : public Oru::App::ApiBase {
public:
    virtual ~HeroApi() = default;
    virtual void GetHeroDataListRequest();
    virtual void GetBattleHeroIdRequest();
    virtual void ChangeGoIntoBattleRequest(std::int32_t heroId);
    virtual void UpHeroLevelRequest(std::int32_t heroId);
    virtual void UpHeroStarRequest(std::int32_t heroId);
    virtual void HeroConversionRequest(std::int32_t heroDebrisId, std::int32_t count);
};

}  // namespace App::Runtime::Heroes
