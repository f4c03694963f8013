/*
 * Converts enum numbers to short text and back through the protobuf descriptor, with ShortOf
 * trimming value names the same way in both directions.
 */
#include "App/Protobuf/EnumNames.h"

#include <charconv>

namespace App::Runtime::Protocol {

using google::protobuf::EnumDescriptor;
using google::protobuf::EnumValueDescriptor;

namespace {

std::string_view ShortOf(const EnumValueDescriptor& value) {
    std::string_view name = value.name();
    const std::string& prefix = value.type()->name();
    // At least one character must remain after the underscore: for enum Color, Color_Red gives
    // Red, but Color_ stays whole.
    if (name.size() > prefix.size() + 1 && name.substr(0, prefix.size()) == prefix &&
        name[prefix.size()] == '_') {
        name.remove_prefix(prefix.size() + 1);
    }
    return name;
}

}  // namespace

std::string EnumShortName(const EnumDescriptor& type, int number) {
    const EnumValueDescriptor* value = type.FindValueByNumber(number);
    return value == nullptr ? std::to_string(number) : std::string(ShortOf(*value));
}

std::optional<int> EnumFromShortName(const EnumDescriptor& type, std::string_view text) {
    // Names are tried before digits, so a value Color_5 claims the text 5 whatever its number.
    for (int i = 0; i < type.value_count(); ++i) {
        if (ShortOf(*type.value(i)) == text) return type.value(i)->number();
    }
    int number = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, number);
    // Parsing stops at the first non-digit, so 12x fails on ptr and an int overflow on ec; -3
    // passes, +3 does not.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return number;
}

}  // namespace App::Runtime::Protocol
