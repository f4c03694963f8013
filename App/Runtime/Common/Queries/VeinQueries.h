#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/Architecture/Rules.h"

// What the other features read of the veins; a missing interface reads as "nothing to show".
namespace App::Runtime::Common {

using Oru::Core::Architecture::IUtility;

class IVeinQueries : public IUtility {
public:
    virtual bool IsUnlock() const = 0;
    virtual std::int32_t GetGiftBoughtNum(std::int32_t id) const = 0;
    virtual std::int32_t PubicRegionLevel() const = 0;
    virtual std::int32_t CurPunchHoleCount() const = 0;
    virtual bool IsUpdatingPubicRegionLevel() const = 0;
    virtual bool IsGrowthFundReward() const = 0;
};

// The veins' attribute contribution: the dressed veins' lines and the realm's effect, summed by kind as
// stored.
class IVeinAttrQueries : public IUtility {
public:
    virtual std::vector<std::pair<cfg::Role::AttrType, double>> GetAllVeinAttrValue() const = 0;
};

}  // namespace App::Runtime::Common
