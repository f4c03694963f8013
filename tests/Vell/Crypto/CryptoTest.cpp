/*
 * Compares MD5 and PBKDF2 results with known answers and checks how bad arguments and unreadable
 * files are reported. Random bytes have no known answer, so for them the tests look at length and
 * difference.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Vell/Core/Crypto/Md5.h"
#include "Vell/Core/Crypto/Pbkdf2.h"
#include "Vell/Core/Crypto/SecureRandom.h"
#include "Vell/Core/Exception.h"

namespace Vell {
namespace {

std::string Hex(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    // Room for two hex digits and the terminating zero that snprintf writes.
    char buf[3];
    for (auto b : bytes) {
        std::snprintf(buf, sizeof buf, "%02x", b);
        out += buf;
    }
    return out;
}

// Views the text without copying it, so the text has to outlive the span. The callers here pass
// literals, which do.
std::span<const std::uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(Md5, KnownAnswersAsLowerCaseHex) {
    const std::pair<std::string_view, const char*> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : vectors) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Md5::Hex(text), digest);
    }
}

TEST(Md5, FileDigestMatchesItsBytesAndMissingFileNamesIt) {
    // The process id in the name keeps test runs at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("vell_md5_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Larger than one read chunk, with a NUL inside.
    std::string content(70000, 'x');
    content[5] = '\0';
    { std::ofstream(dir / "a.bin", std::ios::binary) << content; }
    // The temporary stream above is destroyed at the end of its statement, which flushes and
    // closes the file before it's read here. A digest that stopped at the zero byte or after the
    // first chunk would differ from the one taken in memory.
    EXPECT_EQ(Md5::HexOfFile(dir / "a.bin"), Md5::Hex(content));
    try {
        Md5::HexOfFile(dir / "missing.bin");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("missing.bin"), std::string::npos);
    }
    // A path that exists but is a directory must throw as well, not give the digest of empty
    // input.
    EXPECT_THROW(Md5::HexOfFile(dir), Exception);
    std::filesystem::remove_all(dir);
}

TEST(Pbkdf2, HmacSha1KnownAnswers) {
    struct Case {
        // Views carry their length, so the sv literals in the last case keep the bytes after the
        // zero.
        std::string_view password, salt;
        int iterations;
        std::size_t length;
        const char* key;
    };
    using namespace std::string_view_literals;
    const Case cases[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {"pass\0word"sv, "sa\0lt"sv, 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iterations);
        // SHA-1 gives 20 bytes per block, so the case with 25 bytes needs a second block cut to 5
        // bytes.
        EXPECT_EQ(Hex(Pbkdf2::HmacSha1(c.password, Bytes(c.salt), c.iterations, c.length)), c.key);
    }
    EXPECT_THROW(Pbkdf2::HmacSha1("p", Bytes("s"), 0, 20), ArgumentOutOfRangeError);
    EXPECT_THROW(Pbkdf2::HmacSha1("p", Bytes("s"), 1, 0), ArgumentOutOfRangeError);
    // An empty password and an empty salt are accepted; only the iteration count and the length
    // have a lower bound of one.
    EXPECT_EQ(Pbkdf2::HmacSha1("", {}, 1, 32).size(), 32u);
}

TEST(SecureRandom, DrawsDiffer) {
    const auto a = SecureRandom::Bytes(32);
    const auto b = SecureRandom::Bytes(32);
    EXPECT_EQ(a.size(), 32u);
    // Two correct draws of 32 bytes are equal with a chance of 1 in 2^256, so a match means a
    // broken source.
    EXPECT_NE(a, b);
    EXPECT_TRUE(SecureRandom::Bytes(0).empty());
}

}  // namespace
}  // namespace Vell
