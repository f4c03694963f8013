#pragma once
#include <cstdint>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/Architecture/Rules.h"

// What the other features and the shared services read of the equipment.
// The feature registers its system or model in the game architecture under
// these interfaces as well; while it is not registered an interface is
// missing, which the readers take as "nothing to show".
namespace App::Runtime::Common {

using Oru::Core::Architecture::IUtility;

class IEquipQueries : public IUtility {
public:
    // Writes the six slot dots itself.
    virtual void IsEquipRedDot() = 0;
    virtual bool IsEquipResonanceLevelUp() const = 0;
};

// What the shared popups ask of the equipment and battle features.
class IEquipTips : public IUtility {
public:
    virtual void ShowEquipItemTipByUid(std::int64_t uid, bool isCompare, bool showBtn1, bool showBtn2) = 0;
};

// What the wing tasks count of the equipment.
class IEquipWingTaskQueries : public IUtility {
public:
    // Pieces of the selected suit whose record's quality is at least `quality`; 0 without a suit.
    virtual std::int32_t CountSelectSuitFromQuality(cfg::TypeQuality quality) const = 0;
    // Pieces of the selected suit at `star` stars or more; 0 without a suit.
    virtual std::int32_t CountSelectSuitFromStar(std::int32_t star) const = 0;
    // The strength levels of every part, summed.
    virtual std::int32_t SumStrengthLevel() const = 0;
    virtual std::int32_t ResonanceLevel() const = 0;
};

class IEquipSuitQueries : public IUtility {
public:
    // The idle gold bonus (GJSYP) of the selected suit and the worn suit, in percent.
    virtual float HangUpGoldSuitPercent() const = 0;
};

}  // namespace App::Runtime::Common
