#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace cfg::Rules {

// A player name's width: UTF-8 bytes less one per character in U+4E00 to
// U+9FA5, so such a character counts 2 and ASCII 1.
std::int32_t NameWidth(std::string_view utf8);

struct EquipShown {
    std::int32_t Step = 0;
    std::int32_t SuitType = 0;
};
// An item's display modifiers, (code, parameter) pairs, applied in order to
// the equipment popup's step and suit type. A trailing half pair is skipped.
EquipShown ApplySpecialFuncs(std::span<const std::int32_t> ids, EquipShown shown, std::int32_t currentStep);

}  // namespace cfg::Rules
