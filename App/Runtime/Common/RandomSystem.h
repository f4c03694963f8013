#pragma once
#include <cstdint>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/ItemExtend.h"
#include "App/Runtime/Common/RandomHelper.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Common {

// Draws from the design data's random item pools. The game calls none of the
// draws, so they keep the answers they have always given: nothing.
class RandomSystem final : public Oru::Core::Architecture::AbstractSystem {
public:
    std::vector<const cfg::Items::ItemCfg*> GetItemsByTypeAndQuality(std::int32_t type,
                                                                     cfg::TypeQuality quality) const;
    std::vector<ItemExtend> AddRandomItem(const std::vector<const cfg::TableRecord*>& randomRewards, int num,
                                          int baoDiNum, cfg::TypeQuality baoDiQuality, int replaceNum,
                                          cfg::TypeQuality replaceQuality, std::int32_t replaceId);
    void GeneralRandomItem(std::int32_t randomItemId, int num, bool isSave, std::vector<ItemExtend>& items);

    std::vector<RandomHelper::WeightObject<bool>> Candidates{{true, 1, 0}, {false, 1, 0}};

protected:
    void OnInit() override {}
};

}  // namespace App::Runtime::Common
