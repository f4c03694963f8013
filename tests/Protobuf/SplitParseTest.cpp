#include <google/protobuf/arena.h>
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Envelope.h"
#include "App/Protobuf/KeepTextAsSent.h"
#include "App/Protobuf/Server.pb.h"
#include "Vell/Async/Parallel.h"
#include "tests/Protobuf/Hex.h"
#include "tests/Protobuf/MessageEquality.h"
#include "tests/Protobuf/RandomMessage.h"

namespace {

namespace P = App::Runtime::Protocol;
using P::Test::Bytes;

// Every case runs with the fields on one thread and on the whole pool.
class Width : public testing::Test {
protected:
    ~Width() override { Vell::SetParallelWidth(0); }
    static constexpr std::size_t kWidths[] = {1, 0};
};

struct Both {
    P::Outcome plain = P::Outcome::Ok();
    std::optional<P::Outcome> split;
};

// Parses `bytes` both ways into fresh envelopes of T (on an arena when asked)
// and checks that the two agree on success and, when both succeed, on content.
template <class T>
Both Compare(const std::string& bytes, bool onArena) {
    google::protobuf::Arena arena;
    T* plain = onArena ? google::protobuf::Arena::CreateMessage<T>(&arena) : new T;
    T* split = onArena ? google::protobuf::Arena::CreateMessage<T>(&arena) : new T;
    Both both{P::Detail::ParseInto(*plain, bytes), P::Detail::TryParseSplit(*split, bytes)};
    if (!both.split) {
        EXPECT_EQ(split->ByteSizeLong(), 0u) << "a refused split leaves the envelope untouched";
    } else {
        EXPECT_EQ(both.split->ok(), both.plain.ok()) << both.plain.error() << both.split->error();
        if (both.plain && *both.split) {
            EXPECT_EQ(P::Test::Hex(split->SerializeAsString()), P::Test::Hex(plain->SerializeAsString()));
            EXPECT_TRUE(P::Test::MessageEquals(*split, *plain));
        }
    }
    if (!onArena) {
        delete plain;
        delete split;
    }
    return both;
}

std::string RandomReply(std::uint64_t seed, bool unknown) {
    P::Test::RandomMessage random(seed);
    random.presence = 0.2;
    random.maxList = 4;
    random.maxDepth = 4;
    random.unknownFields = unknown;
    Server::ServerMessage reply;
    random.Fill(reply);
    return reply.SerializeAsString();
}

// Random replies whole, doubled (every field twice, merged in wire order),
// joined with another, cut anywhere and with a byte changed: the split parse
// either refuses or gives the plain parse's result.
TEST_F(Width, RandomRepliesParseSplitAsTheyParseWhole) {
    for (const std::size_t width : kWidths) {
        Vell::SetParallelWidth(width);
        SCOPED_TRACE("width " + std::to_string(Vell::ParallelWidth()));
        std::mt19937_64 rng(29);
        int split = 0, plainOnly = 0, failed = 0;
        for (std::uint64_t seed = 1; seed <= 120; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            const std::string one = RandomReply(seed, seed % 3 == 0);
            const std::string other = RandomReply(seed + 1000, false);
            std::string changed = one;
            if (!changed.empty()) changed[rng() % changed.size()] = static_cast<char>(rng());
            const std::string inputs[] = {
                one,
                one + one,
                one + other + one,
                one.substr(0, one.empty() ? 0 : rng() % one.size()),
                (one + other).substr(0, rng() % (one.size() + other.size() + 1)),
                changed,
            };
            for (const std::string& bytes : inputs) {
                const Both both = Compare<Server::ServerMessage>(bytes, seed % 2 == 0);
                if (!both.split)
                    ++plainOnly;
                else if (!both.plain)
                    ++failed;
                else
                    ++split;
            }
        }
        // The cases must reach every route, or the comparison proves little.
        EXPECT_GT(split, 300);
        EXPECT_GT(plainOnly, 50);
        EXPECT_GT(failed, 10);
    }
}

TEST(SplitParse, RequestEnvelopesAgreeToo) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        P::Test::RandomMessage random(seed);
        random.presence = 0.3;
        random.unknownFields = false;
        Client::ClientMessage request;
        random.Fill(request);
        const std::string bytes = request.SerializeAsString();
        EXPECT_TRUE(Compare<Client::ClientMessage>(bytes + bytes, seed % 2 == 0).split);
    }
}

// Unknown groups nested in a reply field spend the same depth as they would
// inside the whole envelope, so the limit falls at the same nesting.
TEST(SplitParse, NestingLimitFallsWhereThePlainParseHasIt) {
    bool accepted = false, refused = false;
    for (int depth = 95; depth <= 101; ++depth) {
        SCOPED_TRACE("depth " + std::to_string(depth));
        std::string value;
        for (int i = 0; i < depth; ++i) value += '\x1B';
        for (int i = 0; i < depth; ++i) value += '\x1C';
        std::string bytes = "\x22";
        bytes += static_cast<char>(value.size() | 0x80);
        bytes += static_cast<char>(value.size() >> 7);
        bytes += value;
        const Both both = Compare<Server::ServerMessage>(bytes, true);
        ASSERT_TRUE(both.split);
        (both.plain ? accepted : refused) = true;
    }
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(refused);
}

TEST(SplitParse, TopLevelItDoesNotTakeGoesToThePlainParse) {
    const struct {
        const char* what;
        std::string input;
        std::optional<bool> splitOk;  // empty: refused
    } rows[] = {
        {"empty input", "", true},
        {"an empty reply field", "22 00", true},
        {"a reply field twice", "22 04 0A 02 08 01  22 04 0A 02 08 02", true},
        {"an undeclared field", "C2 02 00", std::nullopt},
        {"a declared number as a varint", "20 01", std::nullopt},
        {"a tag of more than 32 bits", "A2 80 80 80 70 00", std::nullopt},
        {"a length of 4 GB", "22 80 80 80 80 10", std::nullopt},
        {"cut inside a length", "22 80", std::nullopt},
        {"a length past the end", "22 05 0A 00", std::nullopt},
        {"cut inside the value", "22 02 0A 05", false},
        {"an end-group at the value's top", "22 01 0C", false},
        {"a text that is not UTF-8", "CA 82 AB 22 03 12 01 FF", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const Both both = Compare<Server::ServerMessage>(Bytes(row.input), false);
        ASSERT_EQ(both.split.has_value(), row.splitOk.has_value());
        if (row.splitOk) {
            EXPECT_EQ(both.split->ok(), *row.splitOk) << both.split->error();
        }
    }
}

// Decode splits a large reply and fails it whole on one bad field.
TEST_F(Width, LargeRepliesDecodeWholeAndFailWhole) {
    Server::ServerMessage reply;
    for (int i = 0; i < 20000; ++i)
        reply.mutable_getherodatalistresponse()->add_herodatalist()->set_heroid(i);
    reply.mutable_result()->set_errmsg("all is well");
    reply.mutable_commonreward()->add_items()->set_id(7);
    const std::string bytes = reply.SerializeAsString();
    ASSERT_GT(bytes.size(), 100u * 1024);
    for (const std::size_t width : kWidths) {
        Vell::SetParallelWidth(width);
        const P::Storage storage = P::Storage::Arena;
        const auto decoded = P::Decode<Server::ServerMessage>(bytes, storage);
        ASSERT_TRUE(decoded) << decoded.error;
        EXPECT_TRUE(P::Test::MessageEquals(*decoded.envelope, reply));
        // The result's text made invalid UTF-8; the rest of the reply is fine.
        std::string bad = bytes;
        const std::size_t at = bad.rfind("all is well");
        ASSERT_NE(at, std::string::npos);
        bad[at] = '\xFF';
        const auto failed = P::Decode<Server::ServerMessage>(bad, storage);
        EXPECT_FALSE(failed);
        EXPECT_NE(failed.error.find("malformed input"), std::string::npos) << failed.error;
        // The workers keep the text as sent when the caller asks for it.
        const P::KeepTextAsSent text;
        const auto kept = P::Decode<Server::ServerMessage>(bad, storage);
        ASSERT_TRUE(kept) << kept.error;
        EXPECT_EQ(kept.envelope->result().errmsg(), "\xFFll is well");
        EXPECT_EQ(kept.envelope->getherodatalistresponse().herodatalist_size(), 20000);
    }
}

}  // namespace
