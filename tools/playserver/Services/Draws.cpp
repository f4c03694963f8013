/*
 * Produces repeatable random numbers by hashing a seed, a stream name and a block index, four
 * 64-bit words to a hash. Next is the only source; Below, Between and Unit shape its words into
 * ranges and fractions, and one call of Below may take several.
 */
#include "tools/playserver/Services/Draws.h"

#include <openssl/sha.h>

#include <utility>

namespace PlayServer::Services {

Draws::Draws(std::string seed, std::string stream, std::uint64_t taken)
    : seed_(std::move(seed)), stream_(std::move(stream)), taken_(taken) {}

std::uint64_t Draws::Next() {
    // With 6 draws taken the next is word 2 of block 1, so a stream can resume in the middle of a
    // block.
    const std::size_t word = taken_ % block_.size();
    if (!blockRead_) {
        // seed, stream name, a zero byte, the block index in 8 little-endian bytes
        std::string input = seed_ + stream_;
        input += '\0';
        for (std::uint64_t index = taken_ / block_.size(), i = 0; i < 8; ++i, index >>= 8)
            input += static_cast<char>(index & 0xFF);
        unsigned char digest[SHA256_DIGEST_LENGTH];
        SHA256(reinterpret_cast<const unsigned char*>(input.data()), input.size(), digest);
        for (std::size_t w = 0; w < block_.size(); ++w) {
            std::uint64_t v = 0;
            for (int b = 7; b >= 0; --b) v = v << 8 | digest[w * 8 + static_cast<std::size_t>(b)];
            block_[w] = v;
        }
        blockRead_ = true;
    }
    ++taken_;
    // The fourth word was just taken, so the next call must hash the following block.
    if (taken_ % block_.size() == 0) blockRead_ = false;
    return block_[word];
}

std::uint64_t Draws::Below(std::uint64_t n) {
    if (n == 0) return 0;
    // 2^64 mod n, computed in 64 bits.
    const std::uint64_t reject = (std::uint64_t{0} - n) % n;
    // For n = 10 the remainder is 6, so words 0 to 5 are thrown away and the rest divide evenly
    // among ten values.
    for (;;)
        if (const std::uint64_t x = Next(); x >= reject) return x % n;
}

std::int64_t Draws::Between(std::int64_t lo, std::int64_t hi) {
    if (hi < lo) std::swap(lo, hi);
    // Unsigned arithmetic wraps where the signed would overflow; a width of
    // 0 is the whole 64-bit range.
    const std::uint64_t width = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
    const std::uint64_t offset = width == 0 ? Next() : Below(width);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + offset);
}

// Keeping the top 53 bits lets the double hold them exactly, so rounding never yields 1.
double Draws::Unit() {
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

}  // namespace PlayServer::Services
