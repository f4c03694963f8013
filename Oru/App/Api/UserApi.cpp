#include "Oru/App/Api/UserApi.h"

#include <algorithm>
#include <cctype>

#include "App/Protobuf/Endpoints.h"
#include "Vell/Core/Engine.h"
#include "Vell/Lang/Guid.h"
#include "Vell/Platform/DeviceInfo.h"

namespace Oru::App::Api {

namespace Protocol = ::App::Runtime::Protocol;

namespace {

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

template <class T>
ReplyPart<T> Part(const ReplyPtr& sm) {
    return sm ? Protocol::Find<T>(sm) : nullptr;
}

}  // namespace

UserApi& UserApi::Instance() {
    static std::unique_ptr<UserApi>* slot = [] {
        auto* s = new std::unique_ptr<UserApi>(std::make_unique<UserApi>());
        Vell::Engine::AddResetHook([s] { *s = std::make_unique<UserApi>(); });
        return s;
    }();
    return **slot;
}

Vell::Task<std::pair<ReplyPart<::Oru::Result>, ReplyPart<::Oru::LoginReply>>> UserApi::Register(
    std::shared_ptr<::Oru::LoginReq> req) {
    if (req->authsource() == ::Oru::AuthSource_Visitor && IsBlank(req->authid())) {
        std::string id = Vell::DeviceInfo::Current().deviceUniqueIdentifier();
        if (id == "n/a") id = Vell::Lang::Guid::NewGuid().ToString();
        req->set_authid(id);
    }
    ReplyPtr sm = co_await SendImmediate(Oru::Endpoints::kUserRegister.path, *req);
    Instance()._smLogin = sm;
    co_return std::pair{Part<::Oru::Result>(sm), Part<::Oru::LoginReply>(sm)};
}

Vell::Task<std::pair<ReplyPart<::Oru::Result>, ReplyPart<::Oru::LoginReply>>> UserApi::Login(
    ::Oru::LoginReq req) {
    ReplyPtr sm = co_await SendImmediate(Oru::Endpoints::kUserLogin.path, req);
    Instance()._smLogin = sm;
    co_return std::pair{Part<::Oru::Result>(sm), Part<::Oru::LoginReply>(sm)};
}

Vell::Task<ReplyPart<::Oru::Result>> UserApi::Bind(::Oru::LoginReq req) {
    ReplyPtr sm = co_await SendImmediate(Oru::Endpoints::kUserBind.path, req);
    co_return Part<::Oru::Result>(sm);
}

Vell::Task<std::pair<ReplyPart<::Oru::Result>, ReplyPart<::Oru::GetGravityUserDataReply>>>
UserApi::GetGravityUserData() {
    ReplyPtr sm = co_await SendImmediate(Oru::Endpoints::kUserGetGravityUserData.path);
    co_return std::pair{Part<::Oru::Result>(sm), Part<::Oru::GetGravityUserDataReply>(sm)};
}

Vell::Task<std::pair<ReplyPart<::Oru::Result>, ReplyPart<::Oru::GetUserInfoReply>>> UserApi::GetUserInfo() {
    ReplyPtr sm = co_await SendImmediate(Oru::Endpoints::kUserGetUserInfo.path);
    co_return std::pair{Part<::Oru::Result>(sm), Part<::Oru::GetUserInfoReply>(sm)};
}

void UserApi::Heartbeat() {
    Send(Oru::Endpoints::kUserHeartbeat.path, nullptr);
}

void UserApi::ByteLogin(const std::function<void(bool, ReplyPart<::Oru::GetByteSessionReply>)>& callback) {
    if (callback) callback(true, nullptr);
}

void UserApi::WeChatLogin(
    const std::function<void(bool, ReplyPart<::Oru::GetWeChatSessionReply>)>& callback) {
    if (callback) callback(true, nullptr);
}

void UserApi::U8Login(const std::function<void(bool, ReplyPart<::Oru::U8VerifyAccountReply>,
                                               ReplyPart<::Oru::GetU8TokenReply>)>& callback) {
    if (callback) callback(true, nullptr, nullptr);
}

}  // namespace Oru::App::Api
