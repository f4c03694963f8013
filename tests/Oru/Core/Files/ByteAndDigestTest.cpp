/*
 * Checks the text made from byte counts and the hex text of MD5 digests, using a value table and
 * known digests, without the engine fixture.
 */
#include <gtest/gtest.h>

#include "Oru/Core/Utils/ByteUtil.h"
#include "Oru/Core/Utils/SecurityUtil.h"

namespace {

using Oru::Core::Utils::SecurityUtil;
using Oru::Utils::ByteUtil;

// A count moves to the next unit once it exceeds 512 of the current one: 512 stays in Bytes, while
// 513 / 1024 = 0.501 prints as "0.5KB". The negative counts stay in Bytes, however large.
TEST(ByteUtilTest, ToHumanReadable) {
    const struct {
        std::int64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0.0Bytes"},
        {512, "512.0Bytes"},
        {513, "0.5KB"},  // past half a unit already moves up
        {1536, "1.5KB"},
        {1048576, "1.0MB"},
        {524288, "512.0KB"},
        {524289, "0.5MB"},
        {1048552, "1.0MB"},  // 0.99998 MB rounds up in the text only
        {-5000, "-5,000.0Bytes"},
        {1126, "1.1KB"},  // 1.0996
        {1075, "1.0KB"},  // 1.0498
        {1076, "1.1KB"},  // 1.0508
        {std::int64_t{1} << 59, "512.0PB"},
        {INT64_MAX, "8,192.0PB"},  // beyond the table stays in PB
        {INT64_MIN, "-9,223,372,036,854,775,808.0Bytes"},
    };
    for (const auto& c : cases) EXPECT_EQ(ByteUtil::ToHumanReadable(c.bytes), c.text) << c.bytes;
}

TEST(SecurityUtilTest, Md5IsLowerHexOfUtf8Bytes) {
    EXPECT_EQ(SecurityUtil::MD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(SecurityUtil::MD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Multi-byte characters check that both overloads hash the same stored bytes.
    const std::string text = "礼包码";
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    EXPECT_EQ(SecurityUtil::MD5(text), SecurityUtil::MD5(std::span<const std::uint8_t>(bytes)));
}

}  // namespace
