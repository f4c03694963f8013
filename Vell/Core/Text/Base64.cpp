/*
 * Converts between bytes and Base64 with OpenSSL's block functions, which take int lengths and
 * work in groups of 3 bytes and 4 characters. Sizes are therefore checked before each call, and
 * results are cut to their real length after it. Decode is TryDecode with an exception in place of
 * nullopt.
 */
#include "Vell/Core/Text/Base64.h"

#include <openssl/evp.h>

#include <limits>

#include "Vell/Core/Exception.h"

namespace Vell::Base64 {
namespace {

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string Encode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return {};
    // Keeps the output length within int too: the largest input allowed, 1610612733 bytes, gives
    // 2147483644 characters.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 4 * 3))
        throw ArgumentOutOfRangeError::ForParameter("bytes");
    // Four characters for each started group of three: 4 bytes give 8. The encoder also writes a
    // closing zero, which lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::string Encode(std::string_view bytes) {
    return Encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> TryDecode(std::string_view text) {
    // EVP_DecodeBlock accepts some malformed input and keeps padding as zero
    // bytes, so the text is checked and trimmed here first.
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (!IsSpace(c)) clean += c;
    // Counted after white space is gone, so line breaks do not affect the length test.
    if (clean.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    while (padding < clean.size() && clean[clean.size() - 1 - padding] == '=') ++padding;
    if (padding > 2) return std::nullopt;
    // Only the trailing run of '=' is exempt, so one further forward fails here.
    for (std::size_t i = 0; i < clean.size() - padding; ++i)
        if (!IsBase64Char(clean[i])) return std::nullopt;
    // Empty or all-blank text is valid and decodes to no bytes.
    if (clean.empty()) return std::vector<std::uint8_t>{};
    if (clean.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;

    std::vector<std::uint8_t> out(clean.size() / 4 * 3);
    const int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                                        static_cast<int>(clean.size()));
    if (written < 0) return std::nullopt;
    // The decoder counts padding as zero bytes: "TQ==" reports 3 written, and taking off 2 leaves
    // the single byte 'M'.
    out.resize(static_cast<std::size_t>(written) - padding);
    return out;
}

std::vector<std::uint8_t> Decode(std::string_view text) {
    auto bytes = TryDecode(text);
    if (!bytes)
        throw FormatError(
            "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two "
            "padding "
            "characters, or an illegal character among the padding characters.");
    return std::move(*bytes);
}

}  // namespace Vell::Base64
