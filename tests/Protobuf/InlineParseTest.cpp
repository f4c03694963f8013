#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/parse_context.h>
#include <google/protobuf/stubs/logging.h>
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "App/Protobuf/App.pb.h"
#include "App/Protobuf/Envelope.h"
#include "App/Protobuf/InlineParse.h"
#include "App/Protobuf/Server.pb.h"
#include "tests/Protobuf/Hex.h"

namespace {

namespace W = App::Runtime::Protocol::Wire;
using App::Runtime::Protocol::Test::Bytes;

// The runtime's reader is the reference: the inline one must take the same
// bytes, give the same value and fail on the same input.
TEST(InlineVarint, ReadsWhatTheRuntimeReads) {
    const char* rows[] = {
        "00",
        "01",
        "7F",
        "80 01",
        "FF 7F",
        "80 80 01",
        "FF FF 7F",
        "FF FF FF 7F",
        "FF FF FF FF 0F",
        "FF FF FF FF 7F",                    // past 32 bits
        "80 80 80 80 80 01",                 // six bytes
        "FF FF FF FF FF FF FF 7F",           // eight, the whole word
        "80 80 80 80 80 80 80 80 01",        // nine
        "FF FF FF FF FF FF FF FF 7F",        // nine, bits up to 63
        "FF FF FF FF FF FF FF FF FF 01",     // ten: -1
        "FF FF FF FF FF FF FF FF FF 7F",     // ten, bits past 64 dropped
        "80 80 80 80 80 80 80 80 80 00",     // ten, padded zero
        "EA FF FF FF FF FF FF FF FF 01",     // a negative int32 as sent
        "80 80 80 80 80 80 80 80 80 80 01",  // eleven: malformed
        "FF FF FF FF FF FF FF FF FF FF 00",  // eleven: malformed
    };
    for (const char* row : rows) {
        SCOPED_TRACE(row);
        // Continuation bits after the varint, so a read past its end shows.
        std::array<char, 32> buffer;
        buffer.fill(static_cast<char>(0xFF));
        const std::string bytes = Bytes(row);
        std::memcpy(buffer.data(), bytes.data(), bytes.size());

        std::uint64_t want64 = 0, got64 = 0;
        const char* wantEnd64 = google::protobuf::internal::VarintParse(buffer.data(), &want64);
        const char* gotEnd64 = W::ParseVarint(buffer.data(), got64);
        EXPECT_EQ(gotEnd64, wantEnd64);
        if (wantEnd64 != nullptr) {
            EXPECT_EQ(got64, want64);
        }

        std::uint32_t want32 = 0;
        const char* wantEnd32 = google::protobuf::internal::VarintParse(buffer.data(), &want32);
        const char* gotEnd32 = buffer.data();
        const std::uint32_t got32 = W::ReadVarint32(&gotEnd32);
        EXPECT_EQ(gotEnd32, wantEnd32);
        if (wantEnd32 != nullptr) {
            EXPECT_EQ(got32, want32);
        }
    }
}

// A packed list that is the last field ends in the input's last sixteen bytes,
// which the stream reads from a copy: every length crosses that edge somewhere.
TEST(InlinePacked, ListsUpToTheInputsEndDecodeWholeAndACutOneFails) {
    namespace P = App::Runtime::Protocol;
    const std::int64_t pattern[] = {-1, 300, 1, INT64_MIN, 0, INT32_MAX};
    for (int n = 1; n <= 40; ++n) {
        SCOPED_TRACE(n);
        Server::PurchaseShopResResponse ints;
        Server::EquipQuickLevelStarResponse longs;
        for (int i = 0; i < n; ++i) {
            ints.add_alreadybuyres(static_cast<std::int32_t>(pattern[i % 6]));
            longs.add_costequipuids(pattern[i % 6]);
        }
        const std::string intBytes = ints.SerializeAsString(), longBytes = longs.SerializeAsString();
        for (const P::Storage storage : {P::Storage::Heap, P::Storage::Arena}) {
            const auto gotInts = P::Decode<Server::PurchaseShopResResponse>(intBytes, storage);
            ASSERT_TRUE(gotInts) << gotInts.error;
            EXPECT_EQ(gotInts.envelope->SerializeAsString(), intBytes);
            const auto gotLongs = P::Decode<Server::EquipQuickLevelStarResponse>(longBytes, storage);
            ASSERT_TRUE(gotLongs) << gotLongs.error;
            EXPECT_EQ(gotLongs.envelope->SerializeAsString(), longBytes);
            EXPECT_FALSE(P::Decode<Server::PurchaseShopResResponse>(
                std::string_view(intBytes).substr(0, intBytes.size() - 1), storage));
            EXPECT_FALSE(P::Decode<Server::EquipQuickLevelStarResponse>(
                std::string_view(longBytes).substr(0, longBytes.size() - 1), storage));
        }
    }
}

// Field 17 of SevenDayCelebrationDataResponse, `n` elements, each its index
// as `day` (every third empty).
std::string DayRun(int from, int n) {
    std::string out;
    for (int i = from; i < from + n; ++i) {
        out += "\x8A\x01";
        if (i % 3 == 0) {
            out += '\0';
        } else if (i < 128) {
            out += {'\x02', '\x08', static_cast<char>(i)};
        } else {
            out += {'\x03', '\x08', static_cast<char>((i & 0x7f) | 0x80), static_cast<char>(i >> 7)};
        }
    }
    return out;
}
const std::string kOtherDay = "\x92\x01\x02\x10\x05";  // one of field 18

// A repeated message field is parsed a run at a time. The reference is the
// runtime's reflection parse, which no rewrite touches: runs broken by another
// field and resumed, two-byte tags, empty elements, lists that end in the
// input's last sixteen bytes, and input cut inside its last field.
TEST(InlineRuns, RepeatedMessagesDecodeAsTheReflectionParseDoes) {
    namespace P = App::Runtime::Protocol;
    using M = Server::SevenDayCelebrationDataResponse;
    google::protobuf::DynamicMessageFactory factory;
    const google::protobuf::Message& prototype = *factory.GetPrototype(M::descriptor());
    for (int n = 1; n <= 40; ++n) {
        SCOPED_TRACE(n);
        const std::string inputs[] = {
            DayRun(1, n),
            DayRun(1, n) + "\x98\x01\x07",              // a scalar after the run
            DayRun(1, n) + kOtherDay + DayRun(200, n),  // broken and resumed
            kOtherDay + DayRun(1, 2) + kOtherDay + DayRun(3, n) + kOtherDay,
        };
        for (const std::string& input : inputs) {
            std::unique_ptr<google::protobuf::Message> want(prototype.New());
            ASSERT_TRUE(want->ParseFromString(input));
            for (const P::Storage storage : {P::Storage::Heap, P::Storage::Arena}) {
                const auto got = P::Decode<M>(input, storage);
                ASSERT_TRUE(got) << got.error;
                EXPECT_EQ(got.envelope->SerializeAsString(), want->SerializeAsString());
                // Each input ends inside a field.
                EXPECT_FALSE(P::Decode<M>(std::string_view(input).substr(0, input.size() - 1), storage));
            }
        }
    }
}

// On an arena a run's elements are made a block at a time. A stream in small
// chunks ends the data a count can see at every chunk, so a run takes many
// blocks; a parse into a used message meets cleared elements, and a merge a
// list that already has some. Each gives the reflection parse's message, with
// every element on the arena (the address sanitizer reports one freed twice
// or never).
TEST(InlineRuns, ArenaBlocksFollowChunksMergesAndClearedElements) {
    using M = Server::SevenDayCelebrationDataResponse;
    google::protobuf::DynamicMessageFactory factory;
    const google::protobuf::Message& prototype = *factory.GetPrototype(M::descriptor());
    const std::string input = DayRun(1, 40) + kOtherDay + DayRun(200, 7) + kOtherDay;
    const auto reference = [&](const std::string& bytes) {
        std::unique_ptr<google::protobuf::Message> want(prototype.New());
        EXPECT_TRUE(want->ParseFromString(bytes));
        return want->SerializeAsString();
    };
    const std::string once = reference(input), twice = reference(input + input);
    for (const int chunk : {1, 2, 5, 16, 17, 100, 1 << 20}) {
        SCOPED_TRACE(chunk);
        google::protobuf::Arena arena;
        auto* got = google::protobuf::Arena::CreateMessage<M>(&arena);
        const auto parse = [&](bool merge) {
            const int size = static_cast<int>(input.size());
            google::protobuf::io::ArrayInputStream in(input.data(), size, chunk);
            return merge ? got->MergeFromBoundedZeroCopyStream(&in, size) : got->ParseFromZeroCopyStream(&in);
        };
        ASSERT_TRUE(parse(false));
        EXPECT_EQ(got->SerializeAsString(), once);
        ASSERT_TRUE(parse(true));
        EXPECT_EQ(got->SerializeAsString(), twice);
        ASSERT_TRUE(parse(false));  // clears first, keeping the elements for reuse
        EXPECT_EQ(got->SerializeAsString(), once);
        ASSERT_EQ(got->taskdatarewardreceivestate_size(), 47);
        for (const auto& element : got->taskdatarewardreceivestate()) EXPECT_EQ(element.GetArena(), &arena);
    }
}

// A text field is made from the wire bytes where it can be. The reference is
// the reflection parse: a field seen twice (the last wins), empty ones, one
// too long for the string's own buffer (the address sanitizer reports its
// heap block if the arena does not free it), values in and out of the
// input's last sixteen bytes, bad UTF-8 and a cut value.
TEST(InlineText, TextFieldsDecodeAsTheReflectionParseDoes) {
    namespace P = App::Runtime::Protocol;
    using M = App::IndividuationDataInfo;
    google::protobuf::DynamicMessageFactory factory;
    const google::protobuf::Message& prototype = *factory.GetPrototype(M::descriptor());
    const auto name = [](const std::string& text) {
        return "\x0A" + std::string(1, static_cast<char>(text.size())) + text;
    };
    std::string padding;  // field 2 ten times, to keep what comes before it out of the last sixteen bytes
    for (int i = 0; i < 10; ++i) padding += "\x10\x05";
    const std::string longText(40, 'q');
    const std::string rows[] = {
        name("abc"),
        name("abc") + padding,
        name("abc") + name("de") + padding,
        name("") + name("abc") + padding,
        name("abc") + name(""),
        name(longText) + padding,
        padding + name(longText),
        name("caf\xC3\xA9") + padding,
        name("ab\xFF") + padding,
        std::string("\x0A\x05"
                    "ab"),
        padding + "\x0A\x30" + longText,
    };
    google::protobuf::LogSilencer quiet;  // the runtime logs bad UTF-8
    for (const std::string& input : rows) {
        SCOPED_TRACE(App::Runtime::Protocol::Test::Hex(input));
        std::unique_ptr<google::protobuf::Message> want(prototype.New());
        const bool parses = want->ParseFromString(input);
        for (const P::Storage storage : {P::Storage::Heap, P::Storage::Arena}) {
            const auto got = P::Decode<M>(input, storage);
            ASSERT_EQ(static_cast<bool>(got), parses);
            if (parses) {
                EXPECT_EQ(got.envelope->SerializeAsString(), want->SerializeAsString());
            }
        }
    }
}

TEST(InlineUtf8, AcceptsAndRefusesWhatTheRuntimeDoes) {
    const std::vector<std::string> rows = {
        "",
        std::string("\0", 1),
        "abcdefg",
        "abcdefgh",
        "abcdefghi",
        "abcdefghijklmnopq",
        "caf\xC3\xA9",
        "abcdefgh\xE8\xB4\xA7",  // text after a whole word
        "\x80",                  // a lone continuation
        "abcdefghij\xE8\xB4",    // cut inside a sequence, in the tail
        "\xC0\x80",              // overlong
        "\xED\xA0\x80",          // a surrogate
        "abc\xFF",
        "abcdefg\xFFxyzuvwx",  // the bad byte last of the first word
    };
    google::protobuf::LogSilencer quiet;  // the runtime logs each refusal
    for (const std::string& text : rows) {
        SCOPED_TRACE(App::Runtime::Protocol::Test::Hex(text));
        EXPECT_EQ(W::VerifyUtf8(&text, "T.f"), google::protobuf::internal::VerifyUTF8(text, "T.f"));
    }
    // Every lead byte past ASCII, followed by bytes at each edge of the
    // continuation ranges, cut at every length.
    const unsigned char edges[] = {0x00, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF};
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead)
        for (const unsigned char a : edges)
            for (const unsigned char b : edges)
                for (const unsigned char c : edges) {
                    const char whole[] = {'x', static_cast<char>(lead), static_cast<char>(a),
                                          static_cast<char>(b), static_cast<char>(c)};
                    for (std::size_t n = 2; n <= sizeof whole; ++n) {
                        const std::string text(whole, n);
                        const bool want = google::protobuf::internal::VerifyUTF8(text, "T.f");
                        ASSERT_EQ(W::VerifyUtf8(&text, "T.f"), want)
                            << App::Runtime::Protocol::Test::Hex(text);
                        // The fast check alone, so one that refuses good text shows too.
                        ASSERT_EQ(W::WellFormedUtf8(reinterpret_cast<const unsigned char*>(text.data()), n),
                                  want)
                            << App::Runtime::Protocol::Test::Hex(text);
                    }
                }
}

}  // namespace
