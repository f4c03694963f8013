#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "Oru/Core/Extensions/StringExtension.h"
#include "Vell/Math/Color.h"

namespace Oru::Core::Extensions {

namespace ColorExtension {

// Packed 0xRRGGBBAA, each channel truncated after scaling by 255.
std::uint32_t ToHex(Vell::Color color);
Vell::Color SetRed(Vell::Color color, float value);
Vell::Color SetGreen(Vell::Color color, float value);
Vell::Color SetBlue(Vell::Color color, float value);
Vell::Color SetAlpha(Vell::Color color, float value);
// "#" with 3, 4, 6 or 8 hex digits, or a markup colour name; never throws.
std::optional<Vell::Color> TryParseHtmlString(MaybeText htmlString);
Vell::Color HtmlStringToColor(MaybeText htmlString);
Vell::Color HtmlStringToColor(MaybeText htmlString, Vell::Color defaultColor);
Vell::Color ToColor(MaybeText htmlString);
Vell::Color ToColor(MaybeText htmlString, Vell::Color defaultColor);
std::string ToHtmlStringRGB(Vell::Color color);
std::string ToHtmlStringRGBA(Vell::Color color);

}  // namespace ColorExtension

namespace Color32Extension {

Vell::Color32 SetRed(Vell::Color32 color, std::uint8_t value);
Vell::Color32 SetGreen(Vell::Color32 color, std::uint8_t value);
Vell::Color32 SetBlue(Vell::Color32 color, std::uint8_t value);
Vell::Color32 SetAlpha(Vell::Color32 color, std::uint8_t value);

}  // namespace Color32Extension

namespace UIntExtension {

Vell::Color ToColor(std::uint32_t hex);

}  // namespace UIntExtension

}  // namespace Oru::Core::Extensions
