/*
 * Computes MD5 digests as lowercase hex through OpenSSL's EVP interface. Memory and files take the
 * same path: Begin makes a context, Update feeds it bytes, Finish turns the digest into text.
 * Failures at any step throw Exception, and the context is freed on every exit.
 */
#include "Vell/Core/Crypto/Md5.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>

#include "Vell/Core/Exception.h"

namespace Vell::Md5 {
namespace {

struct ContextDeleter {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using Context = std::unique_ptr<EVP_MD_CTX, ContextDeleter>;

Context Begin() {
    Context context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1)
        throw Exception("MD5 is not available");
    return context;
}

void Update(EVP_MD_CTX* context, const void* data, std::size_t size) {
    if (EVP_DigestUpdate(context, data, size) != 1) throw Exception("MD5 update failed");
}

// Writes the high half of each byte first, so 0x3A becomes "3a"; MD5's 16 bytes give 32
// characters. The context needs a new init before it can hash again.
std::string Finish(EVP_MD_CTX* context) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context, digest.data(), &length) != 1) throw Exception("MD5 final failed");
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 0xF];
    }
    return hex;
}

}  // namespace

std::string Hex(std::span<const std::uint8_t> bytes) {
    Context context = Begin();
    Update(context.get(), bytes.data(), bytes.size());
    return Finish(context.get());
}

std::string Hex(std::string_view text) {
    return Hex(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string HexOfFile(const std::filesystem::path& file) {
    // With an error code, a missing path yields false rather than a filesystem_error.
    std::error_code error;
    // A directory opens as a stream too, and would read as empty.
    if (!std::filesystem::is_regular_file(file, error))
        throw Exception("Could not open file '" + file.string() + "'.");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Exception("Could not open file '" + file.string() + "'.");
    Context context = Begin();
    std::array<char, 64 * 1024> buffer;
    // The last, short read sets the fail bit but still counts its bytes: a 100,000-byte file is
    // hashed as 65,536 and then 34,464.
    while (in) {
        in.read(buffer.data(), buffer.size());
        Update(context.get(), buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end also fails the stream, so only the bad bit marks a real read error.
    if (in.bad()) throw Exception("Could not read file '" + file.string() + "'.");
    return Finish(context.get());
}

}  // namespace Vell::Md5
