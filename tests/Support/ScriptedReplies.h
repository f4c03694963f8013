#pragma once
#include <memory>

#include "App/Protobuf/Server.pb.h"

// Replies a test hands to a recorded request's callback.
namespace Oru::Test::Replies {

using Reply = std::shared_ptr<::Server::ServerMessage>;

inline Reply Ok() {
    auto m = std::make_shared<::Server::ServerMessage>();
    m->mutable_result()->set_errcode(::Oru::ErrorCode_Success);
    return m;
}

inline Reply Refused() {
    auto m = Ok();
    m->mutable_result()->set_errcode(::Oru::ErrorCode_Fail);
    m->mutable_result()->set_errmsg("refused");
    return m;
}

}  // namespace Oru::Test::Replies
