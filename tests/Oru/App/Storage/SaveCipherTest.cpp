/*
 * Checks the save file encryption from the inside out: first the bare Rijndael block cipher, then
 * the layout SaveCipher builds on it, then round trips and damaged input. Published AES answers,
 * libmcrypt and OpenSSL serve as references computed apart from the tested code. Random data comes
 * from generators with fixed seeds, so the test inputs are the same on each run.
 */
#include <gtest/gtest.h>
#include <mcrypt.h>
#include <openssl/evp.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Oru/App/Storage/Rijndael.h"
#include "Oru/App/Storage/SaveCipher.h"

namespace Oru::App::Storage {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads two digits per byte, so "0aff" gives 10 and 255. A single digit left over at the end is
// dropped.
Bytes Hex(const std::string& hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

Bytes RandomBytes(std::mt19937& g, std::size_t n) {
    Bytes b(n);
    for (auto& x : b) x = static_cast<std::uint8_t>(g());
    return b;
}

// Runs libmcrypt's Rijndael over whole blocks in the given mode.
Bytes McryptEncrypt(const char* mode, const Bytes& key, const Bytes* iv, Bytes data) {
    // In libmcrypt's name the 256 is the block size in bits, so blocks are 32 bytes long; the key
    // length is passed separately. The casts are there because its functions take non-const
    // pointers.
    MCRYPT td =
        mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>(mode), nullptr);
    EXPECT_TRUE(td != nullptr);
    // A null iv is for ECB, which uses none; the 32 bytes only give the call something to point
    // at.
    Bytes ivCopy = iv ? *iv : Bytes(32);
    EXPECT_EQ(mcrypt_generic_init(td, const_cast<std::uint8_t*>(key.data()), static_cast<int>(key.size()),
                                  ivCopy.data()),
              0);
    // Encrypts in place on the by-value copy, so the caller's bytes stay unchanged. No padding is
    // added: the length must be a multiple of 32.
    EXPECT_EQ(mcrypt_generic(td, data.data(), static_cast<int>(data.size())), 0);
    mcrypt_generic_deinit(td);
    mcrypt_module_close(td);
    return data;
}

// With 16-byte blocks Rijndael is AES, so the three rows cover its key lengths of 16, 24 and 32
// bytes.
TEST(RijndaelTest, SixteenByteBlocksMatchTheAesKnownAnswers) {
    struct Case {
        const char *key, *plain, *cipher;
    } cases[] = {
        {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
         "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
         "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
         "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
    };
    for (const Case& c : cases) {
        const Rijndael r(16, Hex(c.key));
        Bytes block = Hex(c.plain);
        r.EncryptBlock(block.data());
        EXPECT_EQ(block, Hex(c.cipher)) << c.key;
        // Decrypts the block just encrypted, so each row tests both directions.
        r.DecryptBlock(block.data());
        EXPECT_EQ(block, Hex(c.plain));
    }
}

TEST(RijndaelTest, ThirtyTwoByteBlocksAgreeWithAnIndependentImplementation) {
    // The oracle first passes its own built-in known answer.
    ASSERT_EQ(mcrypt_module_self_test(const_cast<char*>("rijndael-256"), nullptr), 0);
    std::mt19937 g(7);
    for (int i = 0; i < 64; ++i) {
        const Bytes key = RandomBytes(g, 32);
        const Bytes plain = RandomBytes(g, 32);
        const Rijndael r(32, key);
        Bytes ours = plain;
        r.EncryptBlock(ours.data());
        EXPECT_EQ(ours, McryptEncrypt("ecb", key, nullptr, plain)) << "case " << i;
        r.DecryptBlock(ours.data());
        EXPECT_EQ(ours, plain);
    }
    // Block and key lengths are checked in the constructor: a block of 20 bytes or a key of 10 is
    // refused before any data is touched.
    EXPECT_THROW(Rijndael(20, Bytes(32)), Vell::ArgumentError);
    EXPECT_THROW(Rijndael(32, Bytes(10)), Vell::ArgumentError);
}

TEST(SaveCipherTest, OutputIsSaltIvAndCbcCiphertextUnderTheDerivedKey) {
    const std::string password = "Tq4WmZ8sVd2NxPb7Ke5GrJa9Lh3YcUf6";
    std::mt19937 g(11);
    const Bytes salt = RandomBytes(g, 32), iv = RandomBytes(g, 32);
    const Bytes plain = RandomBytes(g, 45);
    const Bytes out = SaveCipher(password).EncodeBinaryWith(plain, salt.data(), iv.data());
    // The header is 32 bytes of salt and 32 of IV; the 45 plain bytes are padded to 64.
    ASSERT_EQ(out.size(), 64u + 64u);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 32), salt);
    EXPECT_EQ(Bytes(out.begin() + 32, out.begin() + 64), iv);

    Bytes key(32);
    // Derives the key again with OpenSSL: PBKDF2 with HMAC-SHA1, 1000 rounds and a 32-byte result.
    // Changing any of these in SaveCipher would make existing saves unreadable.
    ASSERT_EQ(PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt.data(), 32,
                                     1000, 32, key.data()),
              1);
    Bytes padded = plain;
    padded.resize(64, 19);  // PKCS#7: 19 bytes of value 19
    EXPECT_EQ(Bytes(out.begin() + 64, out.end()), McryptEncrypt("cbc", key, &iv, padded));
}

TEST(SaveCipherTest, RoundTripsAndSizes) {
    const SaveCipher cipher("secret");
    // The size is 64 + (n / 32 + 1) * 32. Padding is always added, so 31 bytes fit one block and
    // give 96, while 32 bytes need a second block and give 128.
    struct Case {
        std::size_t plain, encoded;
    } sizes[] = {{0, 96}, {1, 96}, {31, 96}, {32, 128}, {33, 128}, {1000, 64 + 1024}};
    std::mt19937 g(3);
    for (const Case& c : sizes) {
        const Bytes plain = RandomBytes(g, c.plain);
        const Bytes a = cipher.EncodeBinary(plain), b = cipher.EncodeBinary(plain);
        EXPECT_EQ(a.size(), c.encoded) << c.plain;
        // Equal input must give different output, and both outputs must still decode.
        EXPECT_NE(a, b) << "fresh salt and IV every time";
        EXPECT_EQ(cipher.DecodeBinary(a), plain);
        EXPECT_EQ(cipher.DecodeBinary(b), plain);
    }
    const std::string text = "{\"userId\":\"中文 ✓\"}";
    // A second object made from the same password reads the text, so all else that decoding needs
    // travels in the output.
    EXPECT_EQ(SaveCipher("secret").DecodeString(cipher.EncodeString(text)), text);
}

TEST(SaveCipherTest, DamagedInputFailsCleanly) {
    const SaveCipher cipher("secret");
    std::mt19937 g(5);
    const Bytes salt = RandomBytes(g, 32), iv = RandomBytes(g, 32);
    // Ten plain bytes make one padded block, so the good output is 96 bytes long.
    const Bytes good = cipher.EncodeBinaryWith(Bytes(10, 7), salt.data(), iv.data());

    // 40 bytes end inside the 64-byte header.
    Bytes cut(good.begin(), good.begin() + 40);
    // 95 bytes leave a body of 31, which is not a whole block.
    Bytes ragged(good.begin(), good.end() - 1);
    Bytes tampered = good;
    // Changing one cipher byte garbles the whole decrypted block and with it the padding. The
    // fixed salt and IV keep that result the same on each run.
    tampered.back() ^= 0x5A;
    for (const Bytes* bad : {&cut, &ragged, &tampered})
        EXPECT_THROW(cipher.DecodeBinary(*bad), SaveCipherError);
    // Another password derives another key, which must end in the same error type as damage does.
    EXPECT_THROW(SaveCipher("other").DecodeBinary(good), SaveCipherError);
    for (const char* text : {"not base64!", "abc", "ab=c", ""})
        EXPECT_THROW(cipher.DecodeString(text), SaveCipherError) << text;
}

}  // namespace
}  // namespace Oru::App::Storage
