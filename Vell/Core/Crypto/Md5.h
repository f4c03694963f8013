#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

// MD5 digests as 32 lower-case hex digits, the form files and replies carry.
namespace Vell::Md5 {

std::string Hex(std::span<const std::uint8_t> bytes);
std::string Hex(std::string_view text);
// Reads the file in chunks; throws Vell::Exception naming the file when it
// cannot be opened or read.
std::string HexOfFile(const std::filesystem::path& file);

}  // namespace Vell::Md5
