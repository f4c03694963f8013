#include "Vell/Core/Text/Base64.h"

#include <gtest/gtest.h>

#include "Vell/Core/Exception.h"

namespace Vell {
namespace {

std::string AsText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(Base64, KnownVectorsRoundTrip) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Base64::Encode(std::string_view(plain)), encoded);
        EXPECT_EQ(AsText(Base64::Decode(encoded)), plain);
    }
    const std::vector<std::uint8_t> binary{0x00, 0xFF, 0xFE, 0x80, 0x7F};
    EXPECT_EQ(Base64::Decode(Base64::Encode(binary)), binary);
    EXPECT_EQ(AsText(Base64::Decode("Zm9v\r\nYmFy ")), "foobar");
}

TEST(Base64, BadInputFailsCleanly) {
    for (const char* bad : {"Zg=", "Zm9v!", "Z===", "Zg==Zg==", "=Zg=", "Zm=v", "Zm9vY", "é===", "===="}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Base64::TryDecode(bad));
        EXPECT_THROW(Base64::Decode(bad), FormatError);
    }
}

}  // namespace
}  // namespace Vell
