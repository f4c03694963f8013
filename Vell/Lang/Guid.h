#pragma once
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Vell::Lang {

// A 128-bit identifier with the runtime's byte layout (a 32-bit, two 16-bit
// and eight 8-bit fields, the first three little-endian in ToByteArray) and
// its text layouts:
//   N  00000000000000000000000000000000
//   D  00000000-0000-0000-0000-000000000000 (the default)
//   B  {00000000-0000-0000-0000-000000000000}
//   P  (00000000-0000-0000-0000-000000000000)
//   X  {0x00000000,0x0000,0x0000,{0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00}}
class Guid {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    constexpr Guid() = default;
    // The runtime's ToByteArray order.
    explicit Guid(const Bytes& bytes);

    static Guid Empty() { return Guid(); }
    // A version 4 identifier from the random source (16 bytes per call).
    static Guid NewGuid();
    // nullptr restores the system's cryptographic source; the engine reset
    // restores it too.
    static void SetRandomSource(std::function<void(std::uint8_t* out, std::size_t count)> source);

    Bytes ToByteArray() const;
    // "D" for an empty format; another specifier raises FormatError.
    std::string ToString(std::string_view format = {}) const;

    // Any of the five layouts, case-insensitive hex, surrounding white space
    // allowed. Parse raises FormatError; TryParse gives false and Empty.
    static Guid Parse(std::string_view text);
    static bool TryParse(std::string_view text, Guid& result);
    // Exactly the named layout.
    static Guid ParseExact(std::string_view text, std::string_view format);
    static bool TryParseExact(std::string_view text, std::string_view format, Guid& result);

    bool operator==(const Guid&) const = default;
    // The runtime's order: field by field, unsigned.
    std::strong_ordering operator<=>(const Guid& other) const;
    std::size_t Hash() const;

private:
    std::uint32_t a_ = 0;
    std::uint16_t b_ = 0;
    std::uint16_t c_ = 0;
    std::array<std::uint8_t, 8> d_{};
};

}  // namespace Vell::Lang

template <>
struct std::hash<Vell::Lang::Guid> {
    std::size_t operator()(const Vell::Lang::Guid& g) const noexcept { return g.Hash(); }
};
