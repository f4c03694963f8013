#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Bytes from the operating system's cryptographic generator, for salts, IVs
// and identifiers. Throws Vell::Exception when the generator fails, so a weak
// value is never handed out.
namespace Vell::SecureRandom {

void Fill(std::span<std::uint8_t> bytes);
std::vector<std::uint8_t> Bytes(std::size_t count);

}  // namespace Vell::SecureRandom
