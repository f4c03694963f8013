#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Oru::Core::Utils {

// MD5 as 32 lower-case hex digits. A digest, not a signature: anything that
// must prove who sent it needs a keyed MAC with a secret that is not built in.
class SecurityUtil {
public:
    // Of the text's UTF-8 bytes.
    static std::string MD5(std::string_view input);
    static std::string MD5(std::span<const std::uint8_t> input);
};

}  // namespace Oru::Core::Utils
