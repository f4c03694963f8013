#include "Oru/App/Storage/SaveCipher.h"

#include <algorithm>
#include <span>

#include "Oru/App/Storage/Rijndael.h"
#include "Vell/Core/Crypto/Pbkdf2.h"
#include "Vell/Core/Crypto/SecureRandom.h"
#include "Vell/Core/Text/Base64.h"

namespace Oru::App::Storage {
namespace {

std::vector<std::uint8_t> DeriveKey(const std::string& password, const std::uint8_t* salt) {
    return Vell::Pbkdf2::HmacSha1(password, std::span<const std::uint8_t>(salt, SaveCipher::kSalt),
                                  SaveCipher::kIterations, 32);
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
    const std::vector<std::uint8_t> salt = Vell::SecureRandom::Bytes(kSalt),
                                    iv = Vell::SecureRandom::Bytes(kIv);
    return EncodeBinaryWith(plain, salt.data(), iv.data());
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
    return Vell::Base64::Encode(EncodeBinary(std::vector<std::uint8_t>(text.begin(), text.end())));
}

std::string SaveCipher::DecodeString(std::string_view base64) const {
    std::optional<std::vector<std::uint8_t>> bytes = Vell::Base64::TryDecode(base64);
    if (!bytes) throw SaveCipherError("The input is not a valid Base-64 string.");
    const std::vector<std::uint8_t> plain = DecodeBinary(*bytes);
    return std::string(plain.begin(), plain.end());
}

}  // namespace Oru::App::Storage
