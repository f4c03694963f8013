#pragma once
#include <cstdint>
#include <limits>

#include "App/Config/Gen/Records.h"
#include "Vell/Lang/Convert.h"

// The design-data lookups and the number conversions the equipment's value
// formulas share.
namespace App::Runtime::Equipment {

// Truncation toward zero; a value with no 64-bit integer (infinity, NaN or
// out of range) gives the smallest one, as the player's totals have always
// shown it, instead of the undefined conversion.
inline std::int64_t ToInt64(float x) {
    return Vell::Lang::Convert::CastToInt64(x);
}
inline std::int64_t ToInt64(double x) {
    return Vell::Lang::Convert::CastToInt64(x);
}

const cfg::Tables* EquipTables();
const cfg::Vertical* EquipVertical();
// The quality's member name ("SSR"); empty for a value outside the enum.
const char* TypeQualityName(cfg::TypeQuality q);
// Enhancement levels per quality; 0 when the design data has none.
std::int32_t EquipEnhanceQualityCount();

// The base main value of a step for a quality's colour: the attack column for
// Attack, the HP column for every other type; 0 for a quality without a
// column or a step without a row.
std::int64_t GetEquipMainAttrBaseValue(cfg::TypeQuality quality, cfg::Role::AttrType attrType,
                                       std::int32_t Step);
// The secondary ratio of a step for a quality's colour; 0 likewise.
float GetEquipSecondaryRatio(cfg::TypeQuality quality, std::int32_t Step);

}  // namespace App::Runtime::Equipment
