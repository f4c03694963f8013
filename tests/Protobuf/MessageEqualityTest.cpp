/*
 * Tests message equality, hashing and text output. The first three tests are tables whose rows
 * build two messages with setters and state whether they should be equal; Check runs each row in
 * both directions and compares hashes for the equal ones. The last test calls Equals, GetHashCode
 * and ToString directly and pins exact results for envelopes with few fields set.
 */
#include <google/protobuf/timestamp.pb.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "App/Protobuf/App.pb.h"
#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Oru.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "Vell/Core/Exception.h"
#include "tests/Protobuf/MessageEquality.h"

namespace {

using App::Runtime::Protocol::Test::MessageEquals;
using App::Runtime::Protocol::Test::MessageHash;
using google::protobuf::Message;

// One table row: each setter receives its own fresh message, and what names the row in failure
// output.
struct Pair {
    const char* what;
    std::function<void(Message&)> left;
    std::function<void(Message&)> right;
    bool equal;
};

// T must be the type the row's setters were written for. Hashes are compared for equal rows alone,
// since unequal messages may legitimately collide.
template <class T>
void Check(const Pair& row) {
    SCOPED_TRACE(row.what);
    T a, b;
    row.left(a);
    row.right(b);
    EXPECT_EQ(MessageEquals(a, b), row.equal);
    EXPECT_EQ(MessageEquals(b, a), row.equal);
    if (row.equal) {
        EXPECT_EQ(MessageHash(a), MessageHash(b)) << "equal messages must hash alike";
    }
}

// Adapts a setter for T to the common signature. The static_cast is unchecked, so rows built with
// With<R> have to be run by Check<R>.
template <class T>
std::function<void(Message&)> With(std::function<void(T&)> set) {
    return [set](Message& m) { set(static_cast<T&>(m)); };
}

TEST(MessageEquality, ScalarsCompareByTheValueTheyRead) {
    using R = Oru::Result;
    // Leaves the message at its defaults; it takes the base type and so needs no With.
    const auto none = [](Message&) {};
    for (const Pair& row : {
             Pair{"absent code and present success", none,
                  With<R>([](R& m) { m.set_errcode(Oru::ErrorCode_Success); }), true},
             Pair{"absent text and present empty text", none, With<R>([](R& m) { m.set_errmsg(""); }), true},
             Pair{"different codes", With<R>([](R& m) { m.set_errcode(Oru::ErrorCode_Fail); }), none, false},
             Pair{"unknown field on one side",
                  With<R>([](R& m) { m.GetReflection()->MutableUnknownFields(&m)->AddVarint(50, 1); }), none,
                  false},
         }) {
        Check<R>(row);
    }
}

TEST(MessageEquality, DoublesCompareByBitPattern) {
    using S = App::ShopInfoData;
    // Both setters capture this one value, which gives the two sides identical NaN bits.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Pair& row : {
             // Comparing with == would give the opposite answer for both rows: 0.0 == -0.0 is true
             // and NaN == NaN is false.
             Pair{"0.0 and -0.0", With<S>([](S& m) { m.set_lastlogintime(0.0); }),
                  With<S>([](S& m) { m.set_lastlogintime(-0.0); }), false},
             Pair{"the same NaN", With<S>([nan](S& m) { m.set_lastlogintime(nan); }),
                  With<S>([nan](S& m) { m.set_lastlogintime(nan); }), true},
         }) {
        Check<S>(row);
    }
}

TEST(MessageEquality, MessageFieldsAndListsCompareByPresenceAndOrder) {
    using E = Server::ServerMessage;
    const auto none = [](Message&) {};
    for (const Pair& row : {
             // Calling mutable_result() is enough to make the field present, even though nothing
             // inside it is set.
             Pair{"absent field and present empty field", none, With<E>([](E& m) { m.mutable_result(); }),
                  false},
             Pair{"set in either order", With<E>([](E& m) {
                      m.mutable_result();
                      m.mutable_commonreward();
                  }),
                  With<E>([](E& m) {
                      m.mutable_commonreward();
                      m.mutable_result();
                  }),
                  true},
             Pair{"list order matters", With<E>([](E& m) {
                      // The left list holds ids 1, 2 and the right one 2, 1: same length and same
                      // elements, so position alone separates them.
                      m.mutable_commonreward()->add_items()->set_id(1);
                      m.mutable_commonreward()->add_items()->set_id(2);
                  }),
                  With<E>([](E& m) {
                      m.mutable_commonreward()->add_items()->set_id(2);
                      m.mutable_commonreward()->add_items()->set_id(1);
                  }),
                  false},
         }) {
        Check<E>(row);
    }
}

TEST(EnvelopeValue, EqualityHashAndTextFollowPresence) {
    namespace P = App::Runtime::Protocol;
    const Client::ClientMessage empty;
    EXPECT_EQ(P::GetHashCode(empty), 1);
    EXPECT_EQ(P::ToString(empty), "{ }");
    EXPECT_TRUE(P::Equals(empty, &empty));
    EXPECT_TRUE(P::Equals(empty, &Client::ClientMessage::default_instance()));
    EXPECT_FALSE(P::Equals(empty, nullptr));
    // Both encode to nothing, yet they are different types.
    EXPECT_FALSE(P::Equals(empty, &Server::ServerMessage::default_instance()));

    // A present message of a type without fields hashes to 1.
    Client::ClientMessage one;
    one.mutable_getherodatalistrequest();
    // The envelope's 1 xor the child's 1 gives 0. The second child added below brings it back to
    // 1.
    EXPECT_EQ(P::GetHashCode(one), 0);
    EXPECT_FALSE(P::Equals(one, &empty));
    EXPECT_EQ(P::ToString(one), R"({ "getHeroDataListRequest": { } })");
    one.mutable_arenaupdatedayrewardrequest();
    EXPECT_EQ(P::GetHashCode(one), 1);

    // A copy, so the unknown field added next does not touch one.
    Client::ClientMessage withUnknown = one;
    withUnknown.GetReflection()->MutableUnknownFields(&withUnknown)->AddVarint(1, 5);
    EXPECT_FALSE(P::Equals(withUnknown, &one));
    // Unknown fields count for equality but do not show up in the text.
    EXPECT_EQ(P::ToString(withUnknown), P::ToString(one));

    Server::ServerMessage reply;
    reply.mutable_changegointobattleresponse();
    reply.mutable_result()->set_errcode(Oru::ErrorCode_Fail);
    // Children are xored into the starting 1 by their own hash codes, with no mixing by field
    // number.
    EXPECT_EQ(P::GetHashCode(reply),
              1 ^ P::GetHashCode(reply.changegointobattleresponse()) ^ P::GetHashCode(reply.result()));
    const std::string text = P::ToString(reply);
    // Searching backwards from position 0 can match at the start alone, which makes this a prefix
    // test; the contents of result are left open.
    EXPECT_EQ(text.rfind("{ \"ChangeGoIntoBattleResponse\": { }, \"result\": { ", 0), 0u) << text;

    // What the printer refuses is its error to the caller, not a made-up text.
    google::protobuf::Timestamp outOfRange;
    // Far beyond year 9999, the last one the JSON form of a Timestamp can express.
    outOfRange.set_seconds(std::numeric_limits<std::int64_t>::max());
    EXPECT_THROW(P::ToString(outOfRange), Vell::Exception);
}

}  // namespace
