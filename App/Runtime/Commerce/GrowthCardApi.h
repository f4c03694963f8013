#pragma once
#include <cstdint>

#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Commerce {

// The growth cards' requests; each is answered by a reply message the system subscribes to.
class GrowthCardApi : public Oru::App::ApiBase {
public:
    // A new endpoint object on every use.
    static GrowthCardApi Instance() { return {}; }

    void GetGrowthCardData();
    // The one-key claim of everything the card has to claim.
    void ReceiveReward(std::int32_t cardId);
    // The free (true) or the paid (false) rewards of one position of the card's track.
    void ReceiveRewardIndex(std::int32_t cardId, std::int32_t index, bool isFree);
};

}  // namespace App::Runtime::Commerce
