#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Oru::Utils {

class ByteUtil {
public:
    static constexpr std::array<std::string_view, 6> Units{"Bytes", "KB", "MB", "GB", "TB", "PB"};

    // One decimal and group separators, the unit right after: "1.5KB". A unit
    // is taken once the count passes half of 1024 of it (513 bytes is "0.5KB").
    // Counts beyond the table stay in PB; negative counts stay in Bytes.
    static std::string ToHumanReadable(std::int64_t bytes);
};

}  // namespace Oru::Utils
