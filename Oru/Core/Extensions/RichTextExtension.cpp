#include "Oru/Core/Extensions/RichTextExtension.h"

#include "Oru/Core/Extensions/ColorExtension.h"
#include "Vell/Core/Exception.h"

namespace Oru::Core::Extensions::RichTextExtension {

std::string WrapAround(MaybeText startElement, MaybeText input, MaybeText endElement) {
    std::string out;
    out.reserve(startElement.value_or("").size() + input.value_or("").size() +
                endElement.value_or("").size());
    out += startElement.value_or("");
    out += input.value_or("");
    out += endElement.value_or("");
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
    return WrapAround("<color=" + EnumUtil::ToString(color) + ">", input, "</color>");
}

std::string Color(MaybeText input, MaybeText hexColor) {
    if (!hexColor || hexColor->empty()) throw Vell::ArgumentOutOfRangeError::ForParameter("hexColor");
    std::string hex(*hexColor);
    if (hex.front() != '#') hex.insert(hex.begin(), '#');
    if (!StringExtension::HexadecimalRegex().IsMatch(hex))
        throw Vell::ArgumentError(
            "Passed hex color string isn't a valid notation. Passed value: " + std::string(*hexColor),
            "hexColor");
    return WrapAround("<color=" + hex + ">", input, "</color>");
}

}  // namespace Oru::Core::Extensions::RichTextExtension
