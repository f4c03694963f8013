/*
 * Follows envelopes both ways: requests are packed into a ClientMessage by their type, and decoded
 * replies are fanned out into their present fields. A field is found through its message type, or
 * through the type key made from that type. The FanOut tests run once with heap and once with
 * arena storage, since handles to single fields must behave alike in both. The remaining tests
 * cover arena memory across several large replies and the message types that EnvelopeSchema
 * refuses.
 */
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/Protobuf/App.pb.h"
#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Envelope.h"
#include "App/Protobuf/Oru.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Protobuf/TypeKey.h"
#include "Vell/Core/Exception.h"
#include "tests/Protobuf/Hex.h"
#include "tests/Protobuf/MessageEquality.h"

namespace {

namespace P = App::Runtime::Protocol;
using google::protobuf::Descriptor;
using google::protobuf::Message;
using P::Test::Bytes;

// Makes an empty message of a type known only at run time. The type must be one of the generated
// ones, and the caller owns the result.
std::unique_ptr<Message> NewOf(const Descriptor& type) {
    return std::unique_ptr<Message>(
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(&type)->New());
}

// Types from the Server, Client and App C++ namespaces share the prefix App.Protobuf, so the key
// does not tell a request from a reply; Oru types have their own prefix.
TEST(TypeKey, IsTheNamespaceOfTheFileAndTheShortName) {
    const struct {
        const Descriptor* type;
        const char* key;
    } rows[] = {
        {Oru::LoginReply::descriptor(), "Oru.Protobuf.LoginReply"},
        {Oru::Result::descriptor(), "Oru.Protobuf.Result"},
        {App::ServerData::descriptor(), "App.Protobuf.ServerData"},
        {Server::CommonReward::descriptor(), "App.Protobuf.CommonReward"},
        {Client::GetHeroDataListRequest::descriptor(), "App.Protobuf.GetHeroDataListRequest"},
        {Server::ServerMessage::descriptor(), "App.Protobuf.ServerMessage"},
    };
    for (const auto& row : rows) EXPECT_EQ(P::TypeKey(*row.type), row.key);
    EXPECT_EQ(P::TypeKeyOf<Server::GMUnlockAllChapter>(), "App.Protobuf.GMUnlockAllChapter");
}

// Walks the schema, so new request fields are covered by themselves. It also relies on no two
// fields sharing a message type, as Pack has only the type to choose by.
TEST(PackRequest, EveryRequestTypeLandsInItsOwnField) {
    const Descriptor& envelopeType = *Client::ClientMessage::descriptor();
    for (int i = 0; i < envelopeType.field_count(); ++i) {
        const auto& field = *envelopeType.field(i);
        SCOPED_TRACE(field.name());
        Client::ClientMessage envelope;
        ASSERT_TRUE(P::Pack(envelope, *NewOf(*field.message_type())));
        std::vector<const google::protobuf::FieldDescriptor*> present;
        // ListFields reports a present message field even when that message is empty, as all of
        // these are.
        envelope.GetReflection()->ListFields(envelope, &present);
        ASSERT_EQ(present.size(), 1u);
        EXPECT_EQ(present[0], &field);
    }
}

TEST(PackRequest, TypeWithoutAFieldIsAnErrorAndChangesNothing) {
    const Descriptor* orphans[] = {
        Client::UnLockHeroRequest::descriptor(), Client::GetFreeAdCardStatusRequest::descriptor(),
        Client::CardOverdueRequest::descriptor(),
        Server::GetHeroDataListResponse::descriptor(),  // a reply is no request
    };
    // The head carries a value so that writing it by mistake would give the envelope a size above
    // zero.
    Oru::ProtoHead head;
    head.set_userid(9);
    for (const Descriptor* type : orphans) {
        SCOPED_TRACE(type->full_name());
        const auto request = NewOf(*type);
        // Shared by both calls below, so the size check at the end covers Pack and PackRequest
        // together. The type therefore has to be refused before the head is written.
        Client::ClientMessage envelope;
        const P::Outcome packed = P::Pack(envelope, *request);
        EXPECT_FALSE(packed);
        EXPECT_NE(packed.error().find(type->full_name()), std::string::npos) << packed.error();
        const P::Outcome withHead = P::PackRequest(envelope, head, request.get());
        EXPECT_FALSE(withHead);
        EXPECT_EQ(envelope.ByteSizeLong(), 0u) << "nothing may be sent for it, not even the head";
    }
}

TEST(PackRequest, HeadAndOneRequestOrTheHeadAlone) {
    Oru::ProtoHead head;
    // Zero and the empty string are set explicitly, and set fields are sent even at their default
    // values.
    head.set_userid(0);
    head.set_accesstoken("");
    Client::ChangeGoIntoBattleRequest request;
    request.set_heroid(3);

    Client::ClientMessage envelope;
    ASSERT_TRUE(P::PackRequest(envelope, head, &request));
    request.set_heroid(4);  // the envelope holds its own copy
    EXPECT_EQ(envelope.changegointobattlerequest().heroid(), 3);
    EXPECT_TRUE(envelope.protohead().has_userid());

    Client::ClientMessage heartbeat;
    // A null request is valid and means that only the head is sent.
    ASSERT_TRUE(P::PackRequest(heartbeat, head, nullptr));
    std::string bytes;
    ASSERT_TRUE(P::Encode(heartbeat, bytes));
    // The head's tag, length 4, then 30 00 (field 6, varint 0) and 3A 00 (field 7, length 0).
    EXPECT_EQ(P::Test::Hex(bytes), "CA 82 AB 22 04 30 00 3A 00");
}

// Despite its name it does not stop the test: a failure is recorded and the envelope is returned
// as the decode gave it, null on failure. ASSERT macros need a void function, which this is not.
std::shared_ptr<const Server::ServerMessage> DecodeOrDie(const std::string& bytes, P::Storage storage) {
    auto decoded = P::Decode<Server::ServerMessage>(bytes, storage);
    EXPECT_TRUE(decoded) << decoded.error;
    return decoded.envelope;
}

class FanOut : public testing::TestWithParam<P::Storage> {};

TEST_P(FanOut, PresentFieldsInAscendingNumberWhateverTheWireOrder) {
    // getADInfoReply, result, GetShopDataResponse, CommonReward, in that order on the wire.
    const std::string wire = Bytes("D2 ED B1 22 00  CA 82 AB 22 00  E2 02 00  E2 01 00");
    // The tags on the wire are numbers 9015002, 9001001, 44 and 28, so the expected ascending
    // order is the exact reverse.
    const auto envelope = DecodeOrDie(wire, GetParam());
    ASSERT_NE(envelope, nullptr);
    std::vector<std::string> keys;
    std::vector<int> numbers;
    P::ForEachPresent(envelope, [&](const P::PresentField& f) {
        keys.push_back(f.key());
        numbers.push_back(f.field.field->number());
        // A handler may cast the message by its field's declared type; this is the rule that makes
        // such a cast valid.
        EXPECT_EQ(f.message->GetDescriptor(), f.field.field->message_type());
    });
    EXPECT_EQ(keys, (std::vector<std::string>{"App.Protobuf.CommonReward", "App.Protobuf.GetShopDataResponse",
                                              "Oru.Protobuf.Result", "Oru.Protobuf.GetADInfoReply"}));
    EXPECT_EQ(numbers, (std::vector<int>{28, 44, 9001001, 9015002}));
}

TEST_P(FanOut, AHandleKeepsTheEnvelopeAlive) {
    Server::ServerMessage reply;
    reply.mutable_commonreward()->add_items()->set_id(42);
    auto envelope = DecodeOrDie(reply.SerializeAsString(), GetParam());
    std::shared_ptr<const Message> kept;
    P::ForEachPresent(envelope, [&](const P::PresentField& f) { kept = f.message; });
    // Drops the test's own reference. The handle has to share ownership of the whole envelope, as
    // the field's memory belongs to it, and on an arena cannot be freed alone.
    envelope.reset();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(static_cast<const Server::CommonReward&>(*kept).items(0).id(), 42);
}

// Null is the answer both for a type that no reply field has and for a field that is absent, so
// the result does not tell these cases apart.
TEST_P(FanOut, FindsAPresentFieldByKeyOrType) {
    Server::ServerMessage reply;
    reply.mutable_serverdata()->set_serverid(7);
    reply.mutable_tokendata()->set_accesstoken("x");
    const auto envelope = DecodeOrDie(reply.SerializeAsString(), GetParam());

    const auto server = P::FindByKey(envelope, "App.Protobuf.ServerData");
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(static_cast<const App::ServerData&>(*server).serverid(), 7);
    ASSERT_NE(P::FindByKey(envelope, "Oru.Protobuf.TokenData"), nullptr);
    EXPECT_EQ(P::Find<Oru::TokenData>(envelope)->accesstoken(), "x");

    EXPECT_EQ(P::FindByKey(envelope, "App.Protobuf.GetHeroDataListRequest"), nullptr) << "a request type";
    EXPECT_EQ(P::FindByKey(envelope, "App.Protobuf.CommonReward"), nullptr) << "absent";
    EXPECT_EQ(P::Find<Server::CommonReward>(envelope), nullptr);
    EXPECT_EQ(P::Find<Client::GetHeroDataListRequest>(envelope), nullptr);
}

// The lambda supplies the test name suffix, which gtest allows to hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Storage, FanOut, testing::Values(P::Storage::Heap, P::Storage::Arena),
                         [](const auto& info) { return info.param == P::Storage::Heap ? "Heap" : "Arena"; });

// Large replies share a kept arena block between decodes; one still held must
// never be handed to the next, and one that outgrows its first block must
// decode whole.
TEST(ArenaDecode, LargeRepliesHeldSideBySideStayIntact) {
    // Gives 20000 consecutive ids from firstId. The three replies use ranges that do not overlap,
    // so memory shared by mistake shows up as wrong ids.
    const auto reply = [](int firstId) {
        Server::ServerMessage m;
        // Records of a few bytes each take far more room decoded than on the wire.
        for (int i = 0; i < 20000; ++i)
            m.mutable_getherodatalistresponse()->add_herodatalist()->set_heroid(firstId + i);
        return m;
    };
    const Server::ServerMessage a = reply(1), b = reply(100000), c = reply(200000);
    // The first outgrows its first block; the ones after fit the block it taught.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(P::Test::MessageEquals(*DecodeOrDie(c.SerializeAsString(), P::Storage::Arena), c));
    auto first = DecodeOrDie(a.SerializeAsString(), P::Storage::Arena);
    const auto second = DecodeOrDie(b.SerializeAsString(), P::Storage::Arena);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(P::Test::MessageEquals(*first, a));
    // Releases one reply while second is still held. The next decode may reuse the memory of
    // first, but second must still match b afterwards.
    first.reset();
    const auto third = DecodeOrDie(c.SerializeAsString(), P::Storage::Arena);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(P::Test::MessageEquals(*second, b));
    EXPECT_TRUE(P::Test::MessageEquals(*third, c));
}

// An envelope may have only singular message fields. ProtoHead fails for its scalar fields and the
// hero list reply for its repeated one, both in the constructor.
TEST(EnvelopeSchema, RefusesAMessageThatIsNoEnvelope) {
    EXPECT_THROW(P::EnvelopeSchema{*Oru::ProtoHead::descriptor()}, Vell::InvalidOperationError);
    EXPECT_THROW(P::EnvelopeSchema{*Server::GetHeroDataListResponse::descriptor()},  // a list field
                 Vell::InvalidOperationError);
}

}  // namespace
