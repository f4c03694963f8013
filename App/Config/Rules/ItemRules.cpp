/*
 * Measures the display width of names and applies an item's display modifiers to the step and suit
 * type shown.
 */
#include "App/Config/Rules/ItemRules.h"

#include <string>

#include "Vell/Core/Log.h"

namespace cfg::Rules {

std::int32_t NameWidth(std::string_view s) {
    std::int32_t cjk = 0;
    for (std::size_t i = 0; i + 2 < s.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        const auto b1 = static_cast<unsigned char>(s[i + 1]);
        const auto b2 = static_cast<unsigned char>(s[i + 2]);
        if ((b0 & 0xF0) != 0xE0 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) continue;
        // The three bytes carry 4, 6 and 6 bits of the code point. E4 B8 AD gives U+4E2D, so that
        // character followed by "a" is 4 bytes less 1, a width of 3.
        const std::uint32_t cp = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
        if (cp >= 0x4E00 && cp <= 0x9FA5) ++cjk;
        // Together with the loop's own increment this moves past the whole character.
        i += 2;
    }
    return static_cast<std::int32_t>(s.size()) - cjk;
}

EquipShown ApplySpecialFuncs(std::span<const std::int32_t> ids, EquipShown shown, std::int32_t currentStep) {
    if (ids.size() % 2 != 0)
        Vell::Log::Warning("item display modifiers: odd list of " + std::to_string(ids.size()) +
                           ", the last code has no parameter and is skipped");
    for (std::size_t i = 0; i + 1 < ids.size(); i += 2) {
        const std::int32_t code = ids[i];
        const std::int32_t param = ids[i + 1];
        if (code == 1) {
            // Pairs build on each other: code 1 adds to the step reached so far, while code 3
            // replaces it.
            shown.Step += currentStep;
        } else if (code == 2) {
            shown.SuitType = param;
            if (shown.Step == 0) shown.Step = currentStep;
        } else if (code == 3) {
            shown.Step = param;
        }
    }
    return shown;
}

}  // namespace cfg::Rules
