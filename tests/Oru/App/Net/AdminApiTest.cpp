/*
 * Checks the administration calls for versions, notices, agreements, functions and gift packs
 * against a scripted server. A table pairs each call with the path it must use and the request
 * field it must fill; the test runs the calls while the normal queue is blocked and then compares
 * the recorded requests with the table row by row. A second test checks how lists and single
 * records are taken from replies, including replies that lack them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Oru/App/Api/FunctionApi.h"
#include "Oru/App/Api/ServiceApis.h"
#include "Oru/App/Api/VersionApi.h"
#include "tests/Oru/App/Net/TransportFixture.h"

namespace Oru::App::Test {
namespace {

using namespace Api;
using Vell::Test::ScriptedReply;

// Steps frames until the task is done and returns its result. The check is a non-fatal one because
// gtest's fatal checks can't be used in a function that returns a value, so Result is read even
// after a timeout.
template <class T>
T Await(Vell::Task<T> task) {
    EXPECT_TRUE(Vell::Test::StepFramesUntil([&] { return task.IsCompleted(); }));
    return task.Result();
}

// The name of the one request field the envelope carries, or "" for the head alone.
std::string RequestField(const ::Client::ClientMessage& cm) {
    std::vector<const google::protobuf::FieldDescriptor*> fields;
    // ListFields reports just the fields that are set, which makes it possible to notice one that
    // should not be there.
    cm.GetReflection()->ListFields(cm, &fields);
    std::string out;
    for (const auto* f : fields)
        if (f->name() != "protoHead") out += (out.empty() ? "" : ",") + f->name();
    return out;
}

TEST_F(TransportTest, AdministrationGoesOutAtOnceAndHandsTheResultBack) {
    struct Case {
        const char* path;
        // The empty string stands for a request that has no body besides the head.
        const char* field;
        std::function<int()> call;  // the result code handed back
    };
    // A missing result becomes 99, which differs from the code the server is scripted to send, so
    // an absent reply can't pass for a good one.
    const auto code = [](const ReplyPart<::Oru::Result>& r) { return r ? r->errcode() : 99; };
    // Calls that also return data hand back a pair, and their rows take the first part, the
    // result. The order of rows matters because the requests are compared by position.
    const Case cases[] = {
        {"/api/v1/version/CreateOrUpdate", "createOrUpdateVersionReq",
         [&] { return code(Await(VersionApi::Instance().CreateOrUpdate({}))); }},
        {"/api/v1/version/GetAll", "", [&] { return code(Await(VersionApi::Instance().GetAll()).first); }},
        {"/api/v1/version/delete", "deleteVersionReq",
         [&] { return code(Await(VersionApi::Instance().Delete(::Oru::GameChannel_Default))); }},
        {"/api/v1/notice/CreateOrUpdate", "createOrUpdateNoticeReq",
         [&] { return code(Await(NoticeApi::Instance().CreateOrUpdate({}))); }},
        {"/api/v1/notice/GetAll", "", [&] { return code(Await(NoticeApi::Instance().GetAll()).first); }},
        {"/api/v1/notice/delete", "deleteNoticeReq",
         [&] { return code(Await(NoticeApi::Instance().Delete(::Oru::GameChannel_Default))); }},
        {"/api/v1/agreement/CreateOrUpdate", "createOrUpdateAgreementReq",
         [&] { return code(Await(AgreementApi::Instance().CreateOrUpdate({}))); }},
        {"/api/v1/agreement/GetAll", "",
         [&] { return code(Await(AgreementApi::Instance().GetAll()).first); }},
        {"/api/v1/agreement/delete", "deleteAgreementReq",
         [&] {
             return code(Await(
                 AgreementApi::Instance().Delete(::Oru::GameChannel_Default, ::Oru::AgreementType_User)));
         }},
        {"/api/v1/function/Get", "getFunctionReq",
         [&] { return code(Await(FunctionApi::Instance().Get(::Oru::GameFunction_Pay)).first); }},
        {"/api/v1/function/CreateOrUpdate", "createOrUpdateFunctionReq",
         [&] { return code(Await(FunctionApi::Instance().CreateOrUpdate({}))); }},
        {"/api/v1/function/Delete", "deleteFunctionReq",
         [&] { return code(Await(FunctionApi::Instance().Delete(::Oru::GameFunction_Pay))); }},
        {"/api/v1/GiftPackCode/create", "createGiftPackCodeReq",
         [&] { return code(Await(GiftPackCodeApi::Instance().Create({}))); }},
        {"/api/v1/GiftPack/CreateOrUpdate", "createOrUpdateGiftPackReq",
         [&] { return code(Await(GiftPackApi::Instance().CreateOrUpdate({}))); }},
        {"/api/v1/GiftPack/get", "getGiftPackReq",
         [&] { return code(Await(GiftPackApi::Instance().Get(3)).first); }},
        {"/api/v1/GiftPack/GetAll", "", [&] { return code(Await(GiftPackApi::Instance().GetAll()).first); }},
        {"/api/v1/GiftPack/delete", "deleteGiftPackReq",
         [&] { return code(Await(GiftPackApi::Instance().Delete(3))); }},
    };
    // Result code 3 is the one expected below as TimesLimit. Using a code other than zero shows
    // that the server's answer is handed through and not a default.
    for (const Case& c : cases) server.On("POST", c.path, ScriptedReply::Ok(Reply(3)));
    // A held queued request shows that none of these waits its turn.
    server.On("POST", "/api/v1/held", ScriptedReply::Hold());
    ApiManager::Send("api/v1/held", nullptr, nullptr);
    // The held request must have reached the server before the table runs. Otherwise the queue
    // might not be busy yet, and the request might not be the first in the record.
    ASSERT_TRUE(Until([&] { return server.RequestCount() == 1; }));
    for (const Case& c : cases) EXPECT_EQ(c.call(), ::Oru::ErrorCode_TimesLimit) << c.path;

    const auto reqs = server.Requests();
    // The one extra is the held request. The size is checked fatally because the loop below
    // indexes by it, and a repeated or lost request would shift the rows.
    ASSERT_EQ(reqs.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Request 0 is the held one, so row 0 is compared with request 1, row 1 with request 2 and
        // so on.
        EXPECT_EQ(reqs[i + 1].path, cases[i].path);
        EXPECT_EQ(RequestField(Sent(reqs[i + 1])), cases[i].field) << cases[i].path;
    }
    // Lets the held exchange end, now that the comparison no longer depends on a busy queue.
    server.Release();
}

TEST_F(TransportTest, AdministrationListsAndRecordsComeFromTheirReplies) {
    server.On("POST", "/api/v1/GiftPack/GetAll",
              ScriptedReply::Ok(Reply(0, 0, [](::Server::ServerMessage& sm) {
                  sm.mutable_getallgiftpackreply()->add_infos()->set_id(4);
                  sm.mutable_getallgiftpackreply()->add_infos()->set_id(5);
              })));
    // This reply has a result but no list at all, which must come back as no value and not as an
    // empty list.
    server.On("POST", "/api/v1/version/GetAll", ScriptedReply::Ok(Reply(0)));
    server.On("POST", "/api/v1/GiftPack/get", ScriptedReply::Ok(Reply(0, 0, [](::Server::ServerMessage& sm) {
                  sm.mutable_getgiftpackreply();  // the record itself is absent
              })));
    const auto packs = Await(GiftPackApi::Instance().GetAll()).second;
    ASSERT_TRUE(packs.has_value());
    // Fatal, because the next line reads the second element.
    ASSERT_EQ(packs->size(), 2u);
    EXPECT_EQ((*packs)[1].id(), 5);
    EXPECT_FALSE(Await(VersionApi::Instance().GetAll()).second.has_value());
    // The reply part is there but its record is not, and the caller has to get null instead of a
    // record full of defaults.
    EXPECT_EQ(Await(GiftPackApi::Instance().Get(4)).second, nullptr);
}

}  // namespace
}  // namespace Oru::App::Test
