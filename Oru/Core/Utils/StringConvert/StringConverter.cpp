/*
 * Parses and formats values of a few types through converters held in one lookup table. A caller
 * asks the base class for a type; the table is searched by type id and a shared converter without
 * state, or null, comes back. Parsing reports bad input through its return value.
 */
#include "Oru/Core/Utils/StringConvert/StringConverter.h"

#include <fmt/format.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "Oru/Core/Utils/StringConvert/Converter/BooleanStringConverter.h"
#include "Oru/Core/Utils/StringConvert/Converter/RectStringConverter.h"
#include "Oru/Core/Utils/StringConvert/Converter/StringStringConverter.h"
#include "Vell/Lang/NumberParse.h"
#include "Vell/Lang/StringSplit.h"

namespace Oru::Utils::StringConvert {

namespace {

std::string_view Trim(std::string_view s) {
    const auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// Lower-cases only a, and only the letters A to Z, so b must be given in lower case: "TRUE"
// matches "true", but a capital in b can never match.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

}  // namespace

// Each key must be the T of its converter, since Get casts the result to StringConverter<T> and a
// mismatch would come out as null. The map keeps ownership, so callers must not delete the
// pointer.
const StringConverter<>* StringConverter<>::Find(std::type_index type) {
    static const auto map = [] {
        std::unordered_map<std::type_index, std::unique_ptr<const StringConverter<>>> m;
        m.emplace(typeid(Vell::Rect), std::make_unique<Converter::RectStringConverter>());
        // Text is keyed as an optional string, so a lookup for plain std::string finds nothing.
        m.emplace(typeid(std::optional<std::string>), std::make_unique<Converter::StringStringConverter>());
        m.emplace(typeid(bool), std::make_unique<Converter::BooleanStringConverter>());
        return m;
    }();
    const auto it = map.find(type);
    return it == map.end() ? nullptr : it->second.get();
}

namespace Converter {

std::string BooleanStringConverter::ConvertToString(const bool& t) const {
    return t ? "True" : "False";
}

// Whitespace around the word is ignored. Only the return value tells a parsed "false" from bad
// text, as result is false in both cases.
bool BooleanStringConverter::TryConvert(InputText self, bool& result) const {
    result = false;
    if (!self) return false;
    const std::string_view text = Trim(*self);
    if (EqualsIgnoreCase(text, "true")) {
        result = true;
        return true;
    }
    return EqualsIgnoreCase(text, "false");
}

std::string RectStringConverter::ConvertToString(const Vell::Rect& t) const {
    return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", t.x, t.y, t.width, t.height);
}

// Reads "1,2,3,4" as x 1, y 2, width 3, height 4 and ignores pieces after the fourth. The local
// array keeps result at zero, not half filled, when a later piece fails to parse.
bool RectStringConverter::TryConvert(InputText self, Vell::Rect& result) const {
    result = Vell::Rect::zero();
    if (!self || self->empty()) return false;
    const std::vector<std::string_view> parts = Vell::Lang::Split(*self, ',');
    if (parts.size() < 4) return false;
    float values[4];
    for (std::size_t i = 0; i < 4; ++i)
        if (!Vell::Lang::NumberParse::TryParseSingle(parts[i], values[i])) return false;
    result = Vell::Rect(values[0], values[1], values[2], values[3]);
    return true;
}

std::string StringStringConverter::ConvertToString(const std::optional<std::string>& t) const {
    return t.value_or(std::string());
}

// Missing text is a valid value here and stays distinct from empty text.
bool StringStringConverter::TryConvert(InputText self, std::optional<std::string>& result) const {
    result = self ? std::optional<std::string>(std::string(*self)) : std::nullopt;
    return true;
}

}  // namespace Converter

}  // namespace Oru::Utils::StringConvert
