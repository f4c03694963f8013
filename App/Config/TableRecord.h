#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace cfg {

class Arena;
class Tables;

// A translator takes a localisation key and the current text and returns the
// text to keep.
using Translator = std::function<std::string(const std::string& key, const std::string& text)>;

// The base of every generated record. Resolving and translating are virtual
// only in a family's base; what they build (reference lists, translated
// texts) goes to the arena of the row's table, and a row made by hand passes
// none and owns it.
class TableRecord {
public:
    virtual ~TableRecord() = default;
    virtual std::string ToString() const = 0;
    virtual std::int32_t GetTypeId() const = 0;
};

// The type-id hash: h = 31*h + c over the UTF-16 code units of the name.
constexpr std::int32_t TypeIdOf(std::u16string_view name) {
    std::uint32_t h = 0;
    for (char16_t c : name) h = 31 * h + c;
    return static_cast<std::int32_t>(h);
}

}  // namespace cfg
