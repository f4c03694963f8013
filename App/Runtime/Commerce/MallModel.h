#pragma once
#include <cstdint>

#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Commerce {

// After the cumulative charge grew (or was asked to grow by 0).
struct CumulativeChargeEvent {
    std::int32_t CumulativeCharge = 0;
};

// The stored copy of the cumulative charge.
struct MallModelData {
    std::int32_t CumulativeCharge = 0;
};

// The locally kept total of what was charged; only the developer panel adds to it.
class MallModel final : public Oru::Core::Architecture::AbstractModel {
public:
    std::int32_t CumulativeCharge() const { return _cumulativeCharge; }
    const MallModelData& Data() const { return _data; }
    void AfterBuyUseRMB(std::int32_t price);

protected:
    void OnInit() override {}

private:
    MallModelData _data;
    // One event for every raise, so a raise allocates nothing.
    CumulativeChargeEvent _cumulativeChargeEvent;
    std::int32_t _cumulativeCharge = 0;
};

}  // namespace App::Runtime::Commerce
