/*
 * Checks the bytes that protobuf messages encode to. Each table row pairs a function that builds a
 * message with its expected hex; one parameterized test encodes it, compares the leading bytes,
 * parses them into a new message of the same type and serializes that again. Further tests cover
 * the length prefix of a nested head, the place of a request relative to that head, and enum
 * numbers read from raw bytes.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "App/Protobuf/App.pb.h"
#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Envelope.h"
#include "App/Protobuf/Oru.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "tests/Protobuf/Hex.h"

namespace {

namespace P = App::Runtime::Protocol;
using google::protobuf::Message;
using P::Test::Bytes;
using P::Test::Hex;

struct Golden {
    const char* what;
    // Returns the base type so that rows of different message types fit one table.
    std::function<std::unique_ptr<Message>()> build;
    std::string hex;
};

template <class T, class Set>
std::function<std::unique_ptr<Message>()> Make(Set set) {
    return [set] {
        auto m = std::make_unique<T>();
        set(*m);
        return m;
    };
}

// A head whose own encoding is `size` bytes: only the access token, sized to fit.
Oru::ProtoHead HeadOfSize(int size) {
    Oru::ProtoHead head;
    // The tag and the length take one byte each, so a size of 60 needs 58 letters. This holds for
    // sizes from 2 to 129; a longer token needs a second length byte.
    head.set_accesstoken(std::string(size - 2, 't'));
    return head;
}

// A tag is the field number times 8 plus the wire type, written as a varint: D2 0D is 1746, or 218
// * 8 + 2, so field 218 with a length.
const Golden kGoldens[] = {
    {"negative error code is a ten-byte varint",
     Make<Oru::Result>([](auto& m) { m.set_errcode(Oru::ErrorCode_Fail); }),
     "08 FF FF FF FF FF FF FF FF FF 01"},
    {"head of a client with no account still carries user id and token", Make<Oru::ProtoHead>([](auto& m) {
         // Setting a default value still marks the field as present, so both are written: 30 00 is
         // field 6 with value 0, and 3A 00 is field 7 with length 0.
         m.set_userid(0);
         m.set_accesstoken("");
     }),
     "30 00 3A 00"},
    {"version request for channel 0",
     Make<Oru::GetVersionReq>([](auto& m) { m.set_gamechannel(Oru::GameChannel_None); }), "08 00"},
    {"notice request for channel 0",
     Make<Oru::GetNoticeReq>([](auto& m) { m.set_gamechannel(Oru::GameChannel_None); }), "08 00"},
    {"ad request for the default channel",
     Make<Oru::GetADInfoReq>([](auto& m) { m.set_adchannel(Oru::ADChannel_Default); }), "08 00"},
    {"user agreement of the default channel", Make<Oru::GetAgreementReq>([](auto& m) {
         m.set_agreementtype(Oru::AgreementType_User);
         m.set_gamechannel(Oru::GameChannel_Default);
     }),
     "08 02 10 01"},
    {"channel verification leaves channelID out", Make<Oru::QuickAndroidVerifyAccountReq>([](auto& m) {
         m.set_userid("u");
         m.set_token("t");
     }),
     "0A 01 75 12 01 74"},
    {"text check ends with scene 1", Make<Oru::U8MsgSecCheckReq>([](auto& m) {
         m.set_u8userid("u");
         m.set_content("c");
         m.set_scene(1);
     }),
     "0A 01 75 12 01 63 18 01"},
    {"ad-shown report with its empty texts present", Make<Oru::U8ReportReq>([](auto& m) {
         m.set_u8userid("A");
         m.set_eventtype("98");
         m.set_ostype("android");
         m.set_os("android");
         m.set_payamount("");
         m.set_orderid("");
         m.set_extension("{}");
         m.set_serverid("1");
         m.set_userid("");
     }),
     "0A 01 41 12 02 39 38 1A 07 61 6E 64 72 6F 69 64 22 07 61 6E 64 72 6F 69 64 2A 00 32 00 3A 02 7B 7D 42 "
     "01 31 "
     "4A 00"},
    {"message without fields", Make<Oru::UserDetail>([](auto&) {}), ""},
    {"item with a present zero count", Make<App::ItemInfoData>([](auto& m) {
         m.set_id(5);
         m.set_num(0);
     }),
     "10 05 18 00"},
    {"int32 list is packed", Make<App::ShopInfoData>([](auto& m) {
         // One tag and one length cover both numbers; 300 takes two bytes, AC 02, since 0x2C + 2 *
         // 128 is 300.
         m.add_alreadybuyres(1);
         m.add_alreadybuyres(300);
     }),
     "42 03 01 AC 02"},
    {"empty request with a one-byte tag",
     Make<Client::ClientMessage>([](auto& m) { m.mutable_getherodatalistrequest(); }), "1A 00"},
    {"empty request with a two-byte tag",
     Make<Client::ClientMessage>([](auto& m) { m.mutable_arenaupdatedayrewardrequest(); }), "D2 0D 00"},
    {"last framework request", Make<Client::ClientMessage>([](auto& m) { m.mutable_getadinforeq(); }),
     "DA F0 B0 22 00"},
    {"result with nothing set", Make<Server::ServerMessage>([](auto& m) { m.mutable_result(); }),
     "CA 82 AB 22 00"},
    {"result with success set",
     Make<Server::ServerMessage>([](auto& m) { m.mutable_result()->set_errcode(Oru::ErrorCode_Success); }),
     "CA 82 AB 22 02 08 00"},
    {"empty reward reply", Make<Server::ServerMessage>([](auto& m) { m.mutable_commonreward(); }),
     "E2 01 00"},
    {"last framework reply", Make<Server::ServerMessage>([](auto& m) { m.mutable_getadinforeply(); }),
     "D2 ED B1 22 00"},
};

// gtest finds this by argument-dependent lookup, so it has to stay in Golden's namespace.
void PrintTo(const Golden& golden, std::ostream* os) {
    *os << golden.what;
}

class WireGolden : public testing::TestWithParam<Golden> {};

TEST_P(WireGolden, EncodesToTheQuotedBytesAndBack) {
    const Golden& golden = GetParam();
    const std::unique_ptr<Message> message = golden.build();
    std::string bytes;
    ASSERT_TRUE(P::Encode(*message, bytes));
    const std::string expected = Bytes(golden.hex);
    EXPECT_EQ(Hex(bytes.substr(0, expected.size())), Hex(expected));
    EXPECT_EQ(message->ByteSizeLong(), bytes.size());

    // New() gives an empty message of the same concrete type through the base pointer, and the
    // caller owns it.
    std::unique_ptr<Message> back(message->New());
    ASSERT_TRUE(back->ParseFromString(bytes));
    EXPECT_EQ(back->SerializeAsString(), bytes);
}

// Test names may hold only letters, digits and underscores and must be unique, so two rows must
// not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Goldens, WireGolden, testing::ValuesIn(kGoldens), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

TEST(WireGoldenHead, LengthPrefixGrowsAt128) {
    struct Case {
        int headBytes;
        std::size_t total;
        std::string prefix;
    };
    // The total is four tag bytes, the length and the head: 4 + 1 + 127 is 132, but 128 needs the
    // length bytes 80 01, so 4 + 2 + 128 is 134.
    for (const Case& c : {Case{60, 65, "CA 82 AB 22 3C"}, Case{127, 132, "CA 82 AB 22 7F"},
                          Case{128, 134, "CA 82 AB 22 80 01"}}) {
        Client::ClientMessage envelope;
        *envelope.mutable_protohead() = HeadOfSize(c.headBytes);
        ASSERT_EQ(envelope.protohead().ByteSizeLong(), static_cast<std::size_t>(c.headBytes));
        std::string bytes;
        ASSERT_TRUE(P::Encode(envelope, bytes));
        EXPECT_EQ(bytes.size(), c.total);
        EXPECT_EQ(Hex(bytes.substr(0, Bytes(c.prefix).size())), c.prefix);
    }
}

TEST(WireGoldenHead, RequestGoesAheadOfTheHead) {
    Client::ClientMessage envelope;
    *envelope.mutable_protohead() = HeadOfSize(60);
    envelope.mutable_getherodatalistrequest();
    std::string bytes;
    ASSERT_TRUE(P::Encode(envelope, bytes));
    // Fields are written by number, not in the order they were set: 2 bytes of request (field 3),
    // then 4 + 1 + 60 of head.
    EXPECT_EQ(bytes.size(), 67u);
    EXPECT_EQ(Hex(bytes.substr(0, 7)), "1A 00 CA 82 AB 22 3C");
}

TEST(WireGoldenEnums, NegativeAndUnnamedCodesSurviveAParse) {
    Oru::Result result;
    ASSERT_TRUE(result.ParseFromString(Bytes("08 FF FF FF FF FF FF FF FF FF 01")));
    EXPECT_EQ(result.errcode(), Oru::ErrorCode_Fail);
    // ParseFromString clears the message first, so nothing of the earlier code remains. A closed
    // enum would put an undeclared 7 among the unknown fields, and errcode() would not return it.
    ASSERT_TRUE(result.ParseFromString(Bytes("08 07")));
    EXPECT_EQ(static_cast<int>(result.errcode()), 7);
    EXPECT_EQ(Hex(result.SerializeAsString()), "08 07");
}

}  // namespace
