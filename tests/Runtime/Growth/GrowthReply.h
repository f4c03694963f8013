#pragma once
#include <functional>
#include <memory>

#include "App/Protobuf/Server.pb.h"
#include "Oru/App/Net/ApiManager.h"

namespace App::Runtime::Growth::Test {

// A reply envelope with result `code`, filled by `fill`.
inline Oru::App::ReplyPtr Reply(const std::function<void(::Server::ServerMessage&)>& fill, int code = 0) {
    auto m = std::make_shared<::Server::ServerMessage>();
    m->mutable_result()->set_errcode(static_cast<::Oru::ErrorCode>(code));
    if (fill) fill(*m);
    return m;
}

}  // namespace App::Runtime::Growth::Test
