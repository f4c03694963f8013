/*
 * Couples the markup's colour names with their packed values and lists them in an EnumTable, which
 * lets the enumeration helpers name and step through them. The enumerators and the table must be
 * kept in step by hand.
 */
#pragma once
#include <cstdint>

#include "Oru/Core/Extensions/EnumExtension.h"

namespace Oru::Core::Extensions {

// The colour names of the text markup, each valued with its packed 0xRRGGBBAA.
enum class RichTextColor : std::uint32_t {
    // The last byte is alpha, FF throughout. Orange, 0xFFA500FF, is red 255, green 165, blue 0.
    // The unsigned 32-bit type is needed because a red of 0x80 or more exceeds the signed range.
    Aqua = 0x00FFFFFF,
    Black = 0x000000FF,
    Blue = 0x0000FFFF,
    Brown = 0xA52A2AFF,
    // Same value as Aqua, as Magenta has that of Fuchsia. ToString returns the name listed first,
    // so Cyan reads back as "Aqua" and Magenta as "Fuchsia".
    Cyan = 0x00FFFFFF,
    DarkBlue = 0x0000A0FF,
    Fuchsia = 0xFF00FFFF,
    Green = 0x008000FF,
    Grey = 0x808080FF,
    LightBlue = 0xADD8E6FF,
    Lime = 0x00FF00FF,
    Magenta = 0xFF00FFFF,
    Maroon = 0x800000FF,
    Navy = 0x000080FF,
    Olive = 0x808000FF,
    Orange = 0xFFA500FF,
    Purple = 0x800080FF,
    Red = 0xFF0000FF,
    Silver = 0xC0C0C0FF,
    Teal = 0x008080FF,
    White = 0xFFFFFFFF,
    Yellow = 0xFFFF00FF,
};

template <>
struct EnumTable<RichTextColor> {
    using E = RichTextColor;
    // The count must match the rows: too many fail to compile, while too few leave trailing
    // entries with an empty name and value 0. An enumerator without a row, and with no listed
    // twin, prints as a decimal number.
    static constexpr std::array<EnumMember<E>, 22> members{{
        {"Aqua", E::Aqua},           {"Black", E::Black},   {"Blue", E::Blue},
        {"Brown", E::Brown},         {"Cyan", E::Cyan},     {"DarkBlue", E::DarkBlue},
        {"Fuchsia", E::Fuchsia},     {"Green", E::Green},   {"Grey", E::Grey},
        {"LightBlue", E::LightBlue}, {"Lime", E::Lime},     {"Magenta", E::Magenta},
        {"Maroon", E::Maroon},       {"Navy", E::Navy},     {"Olive", E::Olive},
        {"Orange", E::Orange},       {"Purple", E::Purple}, {"Red", E::Red},
        {"Silver", E::Silver},       {"Teal", E::Teal},     {"White", E::White},
        {"Yellow", E::Yellow},
    }};
};

}  // namespace Oru::Core::Extensions
