#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// PBKDF2 with HMAC-SHA1 (RFC 8018), the derivation saved data was keyed with.
namespace Vell::Pbkdf2 {

// Throws ArgumentOutOfRangeError when iterations is below 1 or length is 0.
std::vector<std::uint8_t> HmacSha1(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                                   int iterations, std::size_t length);
// The password as its UTF-8 bytes.
std::vector<std::uint8_t> HmacSha1(std::string_view password, std::span<const std::uint8_t> salt,
                                   int iterations, std::size_t length);

}  // namespace Vell::Pbkdf2
