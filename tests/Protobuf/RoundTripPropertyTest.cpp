/*
 * Checks that random client and server envelopes survive encoding and decoding. Each seed fills a
 * message, which must decode to an equal one with the same hash and encode again to the same
 * bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Envelope.h"
#include "App/Protobuf/Server.pb.h"
#include "tests/Protobuf/RandomMessage.h"
#include "tests/Protobuf/MessageEquality.h"

namespace {

namespace P = App::Runtime::Protocol;

template <class T>
void RoundTrips(std::uint64_t seed, P::Storage storage) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    P::Test::RandomMessage random(seed);
    random.presence = 0.3;
    T original;
    random.Fill(original);

    std::string bytes;
    ASSERT_TRUE(P::Encode(original, bytes));
    ASSERT_EQ(original.ByteSizeLong(), bytes.size());
    const P::Decoded<T> decoded = P::Decode<T>(bytes, storage);
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_TRUE(P::Test::MessageEquals(*decoded.envelope, original));
    EXPECT_EQ(P::Test::MessageHash(*decoded.envelope), P::Test::MessageHash(original));
    std::string again;
    ASSERT_TRUE(P::Encode(*decoded.envelope, again));
    // Stricter than MessageEquals, which would miss an explicitly set zero that lost its presence.
    EXPECT_EQ(again, bytes);
}

TEST(RoundTripProperty, RandomEnvelopesSurviveEncodeAndDecode) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // Even seeds decode into an arena, odd ones onto the heap.
        const P::Storage storage = seed % 2 == 0 ? P::Storage::Arena : P::Storage::Heap;
        RoundTrips<Client::ClientMessage>(seed, storage);
        RoundTrips<Server::ServerMessage>(seed, storage);
    }
}

}  // namespace
