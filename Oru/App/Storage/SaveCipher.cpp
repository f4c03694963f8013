#include "Oru/App/Storage/SaveCipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>

#include "Oru/App/Storage/Rijndael.h"

namespace Oru::App::Storage {
namespace {

std::vector<std::uint8_t> DeriveKey(const std::string& password, const std::uint8_t* salt) {
    std::vector<std::uint8_t> key(32);
    if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt,
                               static_cast<int>(SaveCipher::kSalt), SaveCipher::kIterations,
                               static_cast<int>(key.size()), key.data()) != 1)
        throw SaveCipherError("Key derivation failed.");
    return key;
}

void RandomBytes(std::uint8_t* out, std::size_t n) {
    if (RAND_bytes(out, static_cast<int>(n)) != 1)
        throw Vell::InvalidOperationError("No secure random bytes.");
}

std::string ToBase64(const std::vector<std::uint8_t>& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::vector<std::uint8_t> FromBase64(std::string_view text) {
    auto isB64 = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
               c == '/';
    };
    if (text.size() % 4 != 0) throw SaveCipherError("The input is not a valid Base-64 string.");
    std::size_t pad = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '=') {
            if (i + 2 < text.size()) throw SaveCipherError("The input is not a valid Base-64 string.");
            ++pad;
        } else if (!isB64(c) || pad != 0) {
            throw SaveCipherError("The input is not a valid Base-64 string.");
        }
    }
    std::vector<std::uint8_t> out(text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) throw SaveCipherError("The input is not a valid Base-64 string.");
    out.resize(static_cast<std::size_t>(n) - pad);
    return out;
}

}  // namespace

std::vector<std::uint8_t> SaveCipher::EncodeBinaryWith(const std::vector<std::uint8_t>& plain,
                                                       const std::uint8_t* salt,
                                                       const std::uint8_t* iv) const {
    const Rijndael cipher(kBlock, DeriveKey(password_, salt));
    const std::size_t padding = kBlock - plain.size() % kBlock;  // 1..32: a whole block when aligned
    std::vector<std::uint8_t> out(kSalt + kIv + plain.size() + padding);
    std::copy(salt, salt + kSalt, out.begin());
    std::copy(iv, iv + kIv, out.begin() + kSalt);
    std::uint8_t* body = out.data() + kSalt + kIv;
    std::copy(plain.begin(), plain.end(), body);
    std::fill(body + plain.size(), body + plain.size() + padding, static_cast<std::uint8_t>(padding));
    const std::uint8_t* chain = iv;
    for (std::uint8_t* block = body; block < out.data() + out.size(); block += kBlock) {
        for (std::size_t i = 0; i < kBlock; ++i) block[i] ^= chain[i];
        cipher.EncryptBlock(block);
        chain = block;
    }
    return out;
}

std::vector<std::uint8_t> SaveCipher::EncodeBinary(const std::vector<std::uint8_t>& plain) const {
    std::uint8_t salt[kSalt], iv[kIv];
    RandomBytes(salt, kSalt);
    RandomBytes(iv, kIv);
    return EncodeBinaryWith(plain, salt, iv);
}

std::vector<std::uint8_t> SaveCipher::DecodeBinary(const std::vector<std::uint8_t>& data) const {
    if (data.size() < kSalt + kIv + kBlock) throw SaveCipherError("The enciphered data is too short.");
    const std::size_t bodySize = data.size() - kSalt - kIv;
    if (bodySize % kBlock != 0) throw SaveCipherError("The enciphered data is not a whole number of blocks.");
    const Rijndael cipher(kBlock, DeriveKey(password_, data.data()));
    std::vector<std::uint8_t> plain(data.begin() + static_cast<std::ptrdiff_t>(kSalt + kIv), data.end());
    const std::uint8_t* chain = data.data() + kSalt;
    for (std::size_t off = 0; off < plain.size(); off += kBlock) {
        cipher.DecryptBlock(plain.data() + off);
        for (std::size_t i = 0; i < kBlock; ++i) plain[off + i] ^= chain[i];
        chain = data.data() + kSalt + kIv + off;
    }
    const std::uint8_t padding = plain.back();
    if (padding == 0 || padding > kBlock) throw SaveCipherError("Padding is invalid and cannot be removed.");
    for (std::size_t i = plain.size() - padding; i < plain.size(); ++i)
        if (plain[i] != padding) throw SaveCipherError("Padding is invalid and cannot be removed.");
    plain.resize(plain.size() - padding);
    return plain;
}

std::string SaveCipher::EncodeString(std::string_view text) const {
    return ToBase64(EncodeBinary(std::vector<std::uint8_t>(text.begin(), text.end())));
}

std::string SaveCipher::DecodeString(std::string_view base64) const {
    const std::vector<std::uint8_t> plain = DecodeBinary(FromBase64(base64));
    return std::string(plain.begin(), plain.end());
}

}  // namespace Oru::App::Storage
