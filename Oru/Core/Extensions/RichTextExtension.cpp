/*
 * Produces rich text markup by putting an opening and a closing tag around the input. The tag
 * functions all end in WrapAround, which copies the pieces into a new string. Input is inserted as
 * it stands, without escaping, so tags inside it remain tags.
 */
#include "Oru/Core/Extensions/RichTextExtension.h"

#include <algorithm>

#include "Oru/Core/Extensions/ColorExtension.h"
#include "Vell/Core/Exception.h"

namespace Oru::Core::Extensions::RichTextExtension {

std::string WrapAround(MaybeText startElement, MaybeText input, MaybeText endElement) {
    // Absent parts count as empty, so Bold of an absent text gives "<b></b>". The views may point
    // into temporaries built by the caller, which live until this call has returned its own copy.
    const std::string_view start = startElement.value_or(""), text = input.value_or(""),
                           end = endElement.value_or("");
    std::string out;
    out.reserve(start.size() + text.size() + end.size());
    out.append(start).append(text).append(end);
    return out;
}

std::string Bold(MaybeText input) {
    return WrapAround("<b>", input, "</b>");
}

std::string Italics(MaybeText input) {
    return WrapAround("<i>", input, "</i>");
}

std::string Size(MaybeText input, int size) {
    return WrapAround("<size=" + std::to_string(size) + ">", input, "</size>");
}

std::string Color(MaybeText input, Vell::Color color) {
    return WrapAround("<color=#" + ColorExtension::ToHtmlStringRGB(color) + ">", input, "</color>");
}

std::string Color(MaybeText input, RichTextColor color) {
    // Colours sharing a value use the first listed name: Cyan gives "<color=Aqua>".
    return WrapAround("<color=" + EnumUtil::ToString(color) + ">", input, "</color>");
}

std::string Color(MaybeText input, MaybeText hexColor) {
    // Rules out empty text before front() reads it.
    if (!hexColor || hexColor->empty()) throw Vell::ArgumentOutOfRangeError::ForParameter("hexColor");
    std::string hex(*hexColor);
    if (hex.front() != '#') hex.insert(hex.begin(), '#');
    // HexadecimalRegex's notation, checked by hand: the regex's match data
    // cost two blocks on every coloured text.
    const bool digits = std::all_of(hex.begin() + 1, hex.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
    // Sizes include the "#": "F80" becomes "#F80" with size 4 and passes. A lone "#" has no digits
    // to fail the check above and is refused by its size. The message quotes the text as passed
    // in.
    if (!digits || (hex.size() != 7 && hex.size() != 4))
        throw Vell::ArgumentError(
            "Passed hex color string isn't a valid notation. Passed value: " + std::string(*hexColor),
            "hexColor");
    return WrapAround("<color=" + hex + ">", input, "</color>");
}

}  // namespace Oru::Core::Extensions::RichTextExtension
