/*
 * Derives a key of the requested length from a password and a salt through OpenSSL's PBKDF2 with
 * HMAC-SHA1. The text overload views its characters as bytes and forwards, so equal bytes give
 * equal keys through either form.
 */
#include "Vell/Core/Crypto/Pbkdf2.h"

#include <openssl/evp.h>

#include <climits>

#include "Vell/Core/Exception.h"

namespace Vell::Pbkdf2 {

std::vector<std::uint8_t> HmacSha1(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                                   int iterations, std::size_t length) {
    if (iterations < 1) throw ArgumentOutOfRangeError::ForParameter("iterations");
    // OpenSSL takes sizes as int; larger ones are refused before the casts below could turn them
    // negative or cut them short.
    if (length == 0 || length > INT_MAX) throw ArgumentOutOfRangeError::ForParameter("length");
    if (password.size() > INT_MAX || salt.size() > INT_MAX)
        throw ArgumentOutOfRangeError::ForParameter("password");
    std::vector<std::uint8_t> key(length);
    // OpenSSL reads a null password pointer as "no password" only with length 0.
    static const char kEmpty = '\0';
    const char* pass = password.empty() ? &kEmpty : reinterpret_cast<const char*>(password.data());
    static const unsigned char kNoSalt = 0;
    // An empty span may carry a null pointer. The length passed stays 0, so the placeholder byte
    // is not read.
    const unsigned char* saltBytes = salt.empty() ? &kNoSalt : salt.data();
    if (PKCS5_PBKDF2_HMAC(pass, static_cast<int>(password.size()), saltBytes, static_cast<int>(salt.size()),
                          iterations, EVP_sha1(), static_cast<int>(length), key.data()) != 1)
        throw Exception("PBKDF2 derivation failed");
    return key;
}

std::vector<std::uint8_t> HmacSha1(std::string_view password, std::span<const std::uint8_t> salt,
                                   int iterations, std::size_t length) {
    return HmacSha1(std::span(reinterpret_cast<const std::uint8_t*>(password.data()), password.size()), salt,
                    iterations, length);
}

}  // namespace Vell::Pbkdf2
