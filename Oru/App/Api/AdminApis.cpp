// The administrative operations of the framework services: sent at once past
// the queue, their results handed back unchanged.
#include "Oru/App/Api/Endpoint.h"
#include "Oru/App/Api/FunctionApi.h"
#include "Oru/App/Api/ServiceApis.h"
#include "Oru/App/Api/VersionApi.h"

namespace Oru::App::Api {

namespace Protocol = ::App::Runtime::Protocol;

namespace {

// The Result part first, then the rows. The two are looked up separately, so either can be missing
// while the other is there.
template <class Info>
using ListOf = std::pair<ReplyPart<::Oru::Result>, std::optional<std::vector<Info>>>;

// Info is deduced from the element type of the reply's infos(), so callers name the reply type
// alone: List<GetAllNoticeReply> yields NoticeInfo rows.
template <class Reply, class Info = std::decay_t<decltype(*std::declval<Reply>().infos().begin())>>
ListOf<Info> List(const ReplyPtr& sm) {
    ListOf<Info> out{Protocol::Find<::Oru::Result>(sm), std::nullopt};
    // The rows are copied out, so they do not depend on the message's lifetime. A reply without
    // rows gives an empty vector, while a missing reply leaves nullopt.
    if (auto reply = Protocol::Find<Reply>(sm))
        out.second.emplace(reply->infos().begin(), reply->infos().end());
    return out;
}

// The record is not copied: info points into the reply, and the reply is handed over with the
// pointer because the field lives only as long as its message.
template <class Reply, class Info>
std::pair<ReplyPart<::Oru::Result>, ReplyPart<Info>> One(const ReplyPtr& sm) {
    ReplyPart<Info> info;
    // Protobuf's info() returns a default instance when the field is unset, so has_info() is what
    // keeps an absent record from looking like a blank one.
    if (auto reply = Protocol::Find<Reply>(sm); reply && reply->has_info())
        info = ReplyPart<Info>(reply, &reply->info());
    return {Protocol::Find<::Oru::Result>(sm), info};
}

}  // namespace

// info is taken by value, so it lives in the coroutine's frame and can be moved into the request;
// req stays in that frame too until the send has finished.
Vell::Task<ReplyPart<::Oru::Result>> VersionApi::CreateOrUpdate(::Oru::VersionInfo info) {
    ::Oru::CreateOrUpdateVersionReq req;
    *req.mutable_info() = std::move(info);
    co_return Protocol::Find<::Oru::Result>(
        co_await SendImmediate(Oru::Endpoints::kVersionCreateOrUpdate.path, req));
}
// The path goes out without a request message, so there is no filter here: picking one channel's
// row is left to the caller.
Vell::Task<ListOf<::Oru::VersionInfo>> VersionApi::GetAll() {
    co_return List<::Oru::GetAllVersionReply>(co_await SendImmediate(Oru::Endpoints::kVersionGetAll.path));
}
Vell::Task<ReplyPart<::Oru::Result>> VersionApi::Delete(::Oru::GameChannel channel) {
    ::Oru::DeleteVersionReq req;
    req.set_gamechannel(channel);
    co_return Protocol::Find<::Oru::Result>(co_await SendImmediate(Oru::Endpoints::kVersionDelete.path, req));
}

Vell::Task<ReplyPart<::Oru::Result>> NoticeApi::CreateOrUpdate(::Oru::NoticeInfo info) {
    ::Oru::CreateOrUpdateNoticeReq req;
    *req.mutable_info() = std::move(info);
    co_return Protocol::Find<::Oru::Result>(
        co_await SendImmediate(Oru::Endpoints::kNoticeCreateOrUpdate.path, req));
}
// An error code in the Result does not hold back the rows, so callers check errcode themselves
// before relying on them.
Vell::Task<ListOf<::Oru::NoticeInfo>> NoticeApi::GetAll() {
    co_return List<::Oru::GetAllNoticeReply>(co_await SendImmediate(Oru::Endpoints::kNoticeGetAll.path));
}
Vell::Task<ReplyPart<::Oru::Result>> NoticeApi::Delete(::Oru::GameChannel channel) {
    ::Oru::DeleteNoticeReq req;
    req.set_gamechannel(channel);
    co_return Protocol::Find<::Oru::Result>(co_await SendImmediate(Oru::Endpoints::kNoticeDelete.path, req));
}

Vell::Task<ReplyPart<::Oru::Result>> AgreementApi::CreateOrUpdate(::Oru::AgreementInfo info) {
    ::Oru::CreateOrUpdateAgreementReq req;
    *req.mutable_info() = std::move(info);
    co_return Protocol::Find<::Oru::Result>(
        co_await SendImmediate(Oru::Endpoints::kAgreementCreateOrUpdate.path, req));
}
Vell::Task<ListOf<::Oru::AgreementInfo>> AgreementApi::GetAll() {
    co_return List<::Oru::GetAllAgreementReply>(
        co_await SendImmediate(Oru::Endpoints::kAgreementGetAll.path));
}
// An agreement is addressed by channel and type together, whereas versions and notices are deleted
// by channel alone.
Vell::Task<ReplyPart<::Oru::Result>> AgreementApi::Delete(::Oru::GameChannel channel,
                                                          ::Oru::AgreementType type) {
    ::Oru::DeleteAgreementReq req;
    req.set_gamechannel(channel);
    req.set_agreementtype(type);
    co_return Protocol::Find<::Oru::Result>(
        co_await SendImmediate(Oru::Endpoints::kAgreementDelete.path, req));
}

// The second part is empty when the reply carries no info, even if the Result reports success, so
// both need a check before the record is read.
Vell::Task<std::pair<ReplyPart<::Oru::Result>, ReplyPart<::Oru::FunctionInfo>>> FunctionApi::Get(
    ::Oru::GameFunction func) {
    ::Oru::GetFunctionReq req;
    req.set_gamefunction(func);
    co_return One<::Oru::GetFunctionReply, ::Oru::FunctionInfo>(
        co_await SendImmediate(Oru::Endpoints::kFunctionGet.path, req));
}
// Leaves _functionInfos as it is: once that list is filled, CanUnlockFunction goes on answering
// from it and does not see this change.
Vell::Task<ReplyPart<::Oru::Result>> FunctionApi::CreateOrUpdate(::Oru::FunctionInfo info) {
    ::Oru::CreateOrUpdateFunctionReq req;
    *req.mutable_info() = std::move(info);
    co_return Protocol::Find<::Oru::Result>(
        co_await SendImmediate(Oru::Endpoints::kFunctionCreateOrUpdate.path, req));
}
Vell::Task<ReplyPart<::Oru::Result>> FunctionApi::Delete(::Oru::GameFunction func) {
    ::Oru::DeleteFunctionReq req;
    req.set_gamefunction(func);
    co_return Protocol::Find<::Oru::Result>(
        co_await SendImmediate(Oru::Endpoints::kFunctionDelete.path, req));
}

Vell::Task<ReplyPart<::Oru::Result>> GiftPackCodeApi::Create(::Oru::GiftPackCodeInfo info) {
    ::Oru::CreateGiftPackCodeReq req;
    *req.mutable_info() = std::move(info);
    co_return Protocol::Find<::Oru::Result>(
        co_await SendImmediate(Oru::Endpoints::kGiftPackCodeCreate.path, req));
}

// The engine's reset hook replaces the object, so a reference must not be kept across a reset.
GiftPackApi& GiftPackApi::Instance() {
    return EndpointInstance<GiftPackApi>();
}
Vell::Task<ReplyPart<::Oru::Result>> GiftPackApi::CreateOrUpdate(::Oru::GiftPackInfo info) {
    ::Oru::CreateOrUpdateGiftPackReq req;
    *req.mutable_info() = std::move(info);
    co_return Protocol::Find<::Oru::Result>(
        co_await SendImmediate(Oru::Endpoints::kGiftPackCreateOrUpdate.path, req));
}
Vell::Task<WithResult<::Oru::GiftPackInfo>> GiftPackApi::Get(std::int32_t id) {
    ::Oru::GetGiftPackReq req;
    req.set_id(id);
    co_return One<::Oru::GetGiftPackReply, ::Oru::GiftPackInfo>(
        co_await SendImmediate(Oru::Endpoints::kGiftPackGet.path, req));
}
Vell::Task<ListOf<::Oru::GiftPackInfo>> GiftPackApi::GetAll() {
    co_return List<::Oru::GetAllGiftPackReply>(co_await SendImmediate(Oru::Endpoints::kGiftPackGetAll.path));
}
Vell::Task<ReplyPart<::Oru::Result>> GiftPackApi::Delete(std::int32_t id) {
    ::Oru::DeleteGiftPackReq req;
    req.set_id(id);
    co_return Protocol::Find<::Oru::Result>(
        co_await SendImmediate(Oru::Endpoints::kGiftPackDelete.path, req));
}

}  // namespace Oru::App::Api
