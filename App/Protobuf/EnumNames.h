#pragma once
#include <google/protobuf/descriptor.h>
#include <google/protobuf/generated_enum_reflection.h>

#include <optional>
#include <string>
#include <string_view>

namespace App::Runtime::Protocol {

// Enum values as the game writes them in text: the schema name without the
// enum's "<Enum>_" prefix ("TapTap" for GameChannel_TapTap). A number the
// enum does not name is written in decimal.
std::string EnumShortName(const google::protobuf::EnumDescriptor& type, int number);

// The reverse: a case-sensitive short name, or decimal text taken as that
// number whether or not the enum names it. Anything else gives nothing.
std::optional<int> EnumFromShortName(const google::protobuf::EnumDescriptor& type, std::string_view text);

template <class E>
std::string ShortName(E value) {
    return EnumShortName(*google::protobuf::GetEnumDescriptor<E>(), static_cast<int>(value));
}

template <class E>
std::optional<E> FromShortName(std::string_view text) {
    const std::optional<int> number = EnumFromShortName(*google::protobuf::GetEnumDescriptor<E>(), text);
    if (!number) return std::nullopt;
    return static_cast<E>(*number);
}

}  // namespace App::Runtime::Protocol
