#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace Oru::App::Storage {

// The Rijndael block cipher with a choice of block and key size (16, 24 or 32
// bytes each). AES is its 16-byte-block case; the save format needs the
// 32-byte block, which common crypto libraries do not offer.
class Rijndael {
public:
    // Throws Vell::ArgumentError for a block or key size other than 16, 24 or 32.
    Rijndael(std::size_t blockBytes, std::span<const std::uint8_t> key);

    std::size_t BlockSize() const { return nb_ * 4; }
    // In place, one block of BlockSize() bytes.
    void EncryptBlock(std::uint8_t* block) const;
    void DecryptBlock(std::uint8_t* block) const;

private:
    int nb_;  // block length in 32-bit columns
    int nr_;  // rounds
    std::array<std::uint8_t, 15 * 32> roundKeys_{};
};

}  // namespace Oru::App::Storage
