#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Standard Base64 with padding.
namespace Vell::Base64 {

std::string Encode(std::span<const std::uint8_t> bytes);
std::string Encode(std::string_view bytes);

// White space in the input is skipped. Anything else that is not Base64 (a bad
// character, misplaced or excess padding, a length that is not a multiple of
// four) gives nullopt; Decode throws FormatError instead.
std::optional<std::vector<std::uint8_t>> TryDecode(std::string_view text);
std::vector<std::uint8_t> Decode(std::string_view text);

}  // namespace Vell::Base64
