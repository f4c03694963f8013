/*
 * Fills buffers from OpenSSL's random generator; Bytes allocates and then relies on Fill.
 */
#include "Vell/Core/Crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <algorithm>
#include <climits>

#include "Vell/Core/Exception.h"

namespace Vell::SecureRandom {

void Fill(std::span<std::uint8_t> bytes) {
    while (!bytes.empty()) {
        // RAND_bytes counts in int, so a span longer than INT_MAX is filled over several calls.
        const std::size_t chunk = std::min<std::size_t>(bytes.size(), INT_MAX);
        if (RAND_bytes(bytes.data(), static_cast<int>(chunk)) != 1)
            throw Exception("The secure random generator failed");
        bytes = bytes.subspan(chunk);
    }
}

std::vector<std::uint8_t> Bytes(std::size_t count) {
    std::vector<std::uint8_t> out(count);
    Fill(out);
    return out;
}

}  // namespace Vell::SecureRandom
