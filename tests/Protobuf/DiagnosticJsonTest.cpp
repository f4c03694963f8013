/*
 * Renders envelopes with P::DiagnosticJson and checks that credentials are masked while the rest
 * stays readable. The output is parsed back with nlohmann::json, so the checks look at keys and
 * values and not at layout. Masking must hold at nested levels and must leave the source message
 * as it was.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/DiagnosticJson.h"
#include "App/Protobuf/Oru.pb.h"
#include "App/Protobuf/Server.pb.h"

namespace {

namespace P = App::Runtime::Protocol;
using nlohmann::json;

TEST(DiagnosticJson, RequestHidesTheTokenAndTheLoginIdentity) {
    Client::ClientMessage envelope;
    envelope.mutable_protohead()->set_accesstoken("secret-token");
    envelope.mutable_protohead()->set_userid(12);
    envelope.mutable_loginreq()->set_authid("4_abc");
    envelope.mutable_loginreq()->set_authsource(Oru::AuthSource_Quick_Android);
    envelope.mutable_getwechatappdatareq()->set_code("one-time-code");

    const std::string text = P::DiagnosticJson(envelope);
    // Searches the raw text, not one key, so a value that leaks anywhere in the output is caught.
    for (const char* secret : {"secret-token", "4_abc", "one-time-code"}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << text;
    }
    const json j = json::parse(text);
    EXPECT_EQ(j["protoHead"]["accessToken"], "***");
    EXPECT_EQ(j["protoHead"]["userId"], "12");  // int64 is text in the JSON mapping
    // Enum values appear under their full schema name, prefix included, unlike the short names
    // that P::ShortName gives.
    EXPECT_EQ(j["loginReq"]["authSource"], "AuthSource_Quick_Android");
    EXPECT_EQ(envelope.protohead().accesstoken(), "secret-token") << "the message itself is untouched";
}

TEST(DiagnosticJson, ReplyHidesNestedTokensAndKeepsSchemaKeys) {
    Server::ServerMessage envelope;
    envelope.mutable_loginreply()->mutable_tokendata()->set_accesstoken("a1");
    envelope.mutable_loginreply()->mutable_tokendata()->set_refreshtoken("r1");
    envelope.mutable_loginreply()->set_userid(5);
    // Calling the mutable accessor is enough to make the field present, though its message stays
    // empty.
    envelope.mutable_changegointobattleresponse();
    envelope.mutable_result()->set_errmsg("ok");

    const json j = json::parse(P::DiagnosticJson(envelope));
    EXPECT_EQ(j["loginReply"]["tokenData"]["accessToken"], "***");
    EXPECT_EQ(j["loginReply"]["tokenData"]["refreshToken"], "***");
    EXPECT_EQ(j["loginReply"]["userId"], "5");
    // The key keeps its capital first letter next to keys such as loginReply: names follow the
    // schema and are not forced into one style.
    EXPECT_TRUE(j.contains("ChangeGoIntoBattleResponse"));
    EXPECT_EQ(j["result"]["errMsg"], "ok");
    // An envelope with no fields still gives a JSON object, {}, so a reader can always parse the
    // result.
    EXPECT_EQ(json::parse(P::DiagnosticJson(Server::ServerMessage())), json::object());
}

}  // namespace
