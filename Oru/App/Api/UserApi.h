#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "App/Protobuf/Oru.pb.h"
#include "Oru/App/Net/ApiBase.h"

namespace Oru::App::Api {

template <class T>
using ReplyPart = std::shared_ptr<const T>;  // null when the reply lacks the field

// The account service, and the login snapshot: the envelope of the last login
// or registration, from which each feature takes its start state.
class UserApi : public ApiBase {
public:
    static UserApi& Instance();

    // A visitor without an id gets the device's id (or a fresh random one)
    // written into `req`, which the caller keeps.
    Vell::Task<std::pair<ReplyPart<::Oru::Result>, ReplyPart<::Oru::LoginReply>>> Register(
        std::shared_ptr<::Oru::LoginReq> req);
    Vell::Task<std::pair<ReplyPart<::Oru::Result>, ReplyPart<::Oru::LoginReply>>> Login(::Oru::LoginReq req);
    Vell::Task<ReplyPart<::Oru::Result>> Bind(::Oru::LoginReq req);
    Vell::Task<std::pair<ReplyPart<::Oru::Result>, ReplyPart<::Oru::GetGravityUserDataReply>>>
    GetGravityUserData();
    Vell::Task<std::pair<ReplyPart<::Oru::Result>, ReplyPart<::Oru::GetUserInfoReply>>> GetUserInfo();
    void Heartbeat();

    // Channel logins that need no server session here: each answers at once.
    void ByteLogin(const std::function<void(bool, ReplyPart<::Oru::GetByteSessionReply>)>& callback);
    void WeChatLogin(const std::function<void(bool, ReplyPart<::Oru::GetWeChatSessionReply>)>& callback);
    void U8Login(const std::function<void(bool, ReplyPart<::Oru::U8VerifyAccountReply>,
                                          ReplyPart<::Oru::GetU8TokenReply>)>& callback);

    // The snapshot's own field object of type T (shared, not a copy), or null.
    template <class T>
    std::shared_ptr<const T> GetFromLoginData() const {
        if (!_smLogin) return nullptr;
        return ::App::Runtime::Protocol::Find<T>(_smLogin);
    }
    const ReplyPtr& LoginSnapshot() const { return _smLogin; }

private:
    ReplyPtr _smLogin;
};

}  // namespace Oru::App::Api
