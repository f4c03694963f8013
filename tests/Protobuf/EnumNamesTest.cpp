/*
 * Checks the two directions between enum numbers and their short names, first with chosen values
 * and then over the top-level enums of two schema files. A number without a name is written in
 * decimal and read back as that number, so unknown values survive the trip.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "App/Protobuf/App.pb.h"
#include "App/Protobuf/EnumNames.h"
#include "App/Protobuf/Oru.pb.h"

namespace {

namespace P = App::Runtime::Protocol;

// Only the leading enum name and its underscore go: AuthSource_Quick_Android becomes
// Quick_Android, with the later underscore kept. The numbers 7 and -9 have no name in ErrorCode
// and come out as decimal text.
TEST(EnumNames, ShortNameDropsTheEnumPrefixAndFallsBackToDecimal) {
    EXPECT_EQ(P::ShortName(Oru::GameChannel_TapTap), "TapTap");
    EXPECT_EQ(P::ShortName(Oru::GameChannel_None), "None");
    EXPECT_EQ(P::ShortName(Oru::ErrorCode_InvalidToken), "InvalidToken");
    EXPECT_EQ(P::ShortName(Oru::AuthSource_Quick_Android), "Quick_Android");
    EXPECT_EQ(P::ShortName(Oru::GamePlatform_Android), "Android");
    EXPECT_EQ(P::ShortName(App::ShopWatchAdType_CollegeBadge), "CollegeBadge");
    EXPECT_EQ(P::ShortName(static_cast<Oru::ErrorCode>(7)), "7");
    EXPECT_EQ(P::ShortName(static_cast<Oru::ErrorCode>(-9)), "-9");
}

// Matching is exact: no trimming, no case folding, and the full prefixed name is refused. Decimal
// text must be a number to its last character and fit an int, so 8a and 99999999999 give no value.
TEST(EnumNames, TextReadsBackCaseSensitivelyOrAsADecimal) {
    const struct {
        const char* text;
        std::optional<int> channel;
    } rows[] = {
        {"TapTap", Oru::GameChannel_TapTap},
        {"Default", Oru::GameChannel_Default},
        {"C4399", Oru::GameChannel_C4399},
        {"8", 8},
        {"99", 99},  // a number the enum does not name stays that number
        {"-1", -1},
        {"taptap", std::nullopt},
        {" TapTap", std::nullopt},
        {"GameChannel_TapTap", std::nullopt},
        {"", std::nullopt},
        {"8a", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const auto channel = P::FromShortName<Oru::GameChannel>(row.text);
        // Must stop the test on a mismatch, because row.channel is dereferenced below whenever
        // channel holds a value.
        ASSERT_EQ(channel.has_value(), row.channel.has_value());
        if (channel) {
            EXPECT_EQ(static_cast<int>(*channel), *row.channel);
        }
    }
    EXPECT_EQ(P::FromShortName<Oru::AuthSource>("Quick_Android"), Oru::AuthSource_Quick_Android);
}

TEST(EnumNames, EveryValueRoundTrips) {
    // One message from each schema file is enough to reach its file descriptor, and from there its
    // enums. enum_type_count covers top-level enums, not those declared inside messages.
    for (const auto* file : {Oru::Result::descriptor()->file(), App::ItemInfoData::descriptor()->file()}) {
        for (int i = 0; i < file->enum_type_count(); ++i) {
            const auto& e = *file->enum_type(i);
            for (int k = 0; k < e.value_count(); ++k) {
                const int number = e.value(k)->number();
                // Goes from number to name to number through the descriptor-based functions, so
                // enums added to these files are covered without a new row.
                EXPECT_EQ(P::EnumFromShortName(e, P::EnumShortName(e, number)), number) << e.value(k)->name();
            }
        }
    }
}

}  // namespace
