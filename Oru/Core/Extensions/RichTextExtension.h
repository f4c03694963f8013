#pragma once
#include <string>

#include "Oru/Core/Extensions/RichTextColor.h"
#include "Oru/Core/Extensions/StringExtension.h"
#include "Vell/Math/Color.h"

namespace Oru::Core::Extensions::RichTextExtension {

std::string WrapAround(MaybeText startElement, MaybeText input, MaybeText endElement);
std::string Bold(MaybeText input);
std::string Italics(MaybeText input);
std::string Size(MaybeText input, int size);
std::string Color(MaybeText input, Vell::Color color);
std::string Color(MaybeText input, RichTextColor color);
// "#" is put in front when missing; only "#" with 3 or 6 hex digits is taken.
std::string Color(MaybeText input, MaybeText hexColor);
// A literal would otherwise pick the RichTextColor or Vell::Color overload.
inline std::string Color(MaybeText input, const char* hexColor) {
    return Color(input, MaybeText(hexColor));
}

}  // namespace Oru::Core::Extensions::RichTextExtension
