#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Vell/Core/Exception.h"

namespace Oru::App::Storage {

// A failed decipherment: input too short, a ciphertext that is not whole
// blocks, bad padding or text that is not Base64.
class SaveCipherError : public Vell::Exception {
public:
    using Vell::Exception::Exception;
};

// The password-keyed cipher of the stored data: 256-bit-block Rijndael in CBC
// with PKCS#7 padding, the key derived by PBKDF2-HMAC-SHA1 (1000 iterations)
// from the password and a fresh salt. Output: salt (32), IV (32), ciphertext.
class SaveCipher {
public:
    static constexpr std::size_t kBlock = 32;
    static constexpr std::size_t kSalt = 32;
    static constexpr std::size_t kIv = 32;
    static constexpr int kIterations = 1000;

    explicit SaveCipher(std::string password) : password_(std::move(password)) {}

    std::vector<std::uint8_t> EncodeBinary(const std::vector<std::uint8_t>& plain) const;
    std::vector<std::uint8_t> DecodeBinary(const std::vector<std::uint8_t>& data) const;
    std::string EncodeString(std::string_view text) const;
    std::string DecodeString(std::string_view base64) const;

    // The same as EncodeBinary with a given salt and IV; for tests and tools.
    std::vector<std::uint8_t> EncodeBinaryWith(const std::vector<std::uint8_t>& plain,
                                               const std::uint8_t* salt, const std::uint8_t* iv) const;

private:
    std::string password_;
};

}  // namespace Oru::App::Storage
