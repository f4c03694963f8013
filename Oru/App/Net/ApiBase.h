#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "App/Protobuf/Endpoints.h"
#include "Oru/App/Net/ApiManager.h"
#include "Vell/Async/Task.h"

namespace Oru::App {

// The base of every endpoint class: forwards to the transport and adds the
// awaitable form of the queued send.
class ApiBase {
public:
    virtual ~ApiBase() = default;

    // Hands one request to the transport on the endpoint's path; a test's
    // sender takes it here.
    virtual void Send(const Endpoints::Endpoint& endpoint, const google::protobuf::Message& msg,
                      ReplyCallback callback) {
        ApiManager::Send(endpoint.path, &msg, std::move(callback));
    }
    void Send(const Endpoints::Endpoint& endpoint, ReplyCallback callback) {
        ApiManager::Send(endpoint.path, nullptr, std::move(callback));
    }

    void Send(std::string path, ReplyCallback callback) {
        ApiManager::Send(std::move(path), nullptr, std::move(callback));
    }
    template <class T>
    requires std::derived_from<T, google::protobuf::Message>
    void Send(std::string path, const T& msg, ReplyCallback callback) {
        ApiManager::Send(std::move(path), msg, std::move(callback));
    }

    // Resumes after the loop has run the callback, so in the order queued; a
    // request the transport refuses fails the task instead of hanging it.
    // The path is built once, straight into the coroutine's own parameter: a
    // string moved through these forwarders into a frame makes GCC 12 see an
    // out-of-bounds copy of its inline buffer wherever they are inlined.
    Vell::Task<ReplyPtr> SendAsync(std::string_view path) { return QueuedAsync(std::string(path), nullptr); }
    template <class T>
    Vell::Task<ReplyPtr> SendAsync(std::string_view path, const T& msg) {
        return QueuedAsync(std::string(path), &msg);
    }

    Vell::Task<ReplyPtr> SendImmediate(std::string_view path) {
        return ApiManager::SendImmediate(std::string(path), nullptr);
    }
    template <class T>
    Vell::Task<ReplyPtr> SendImmediate(std::string_view path, const T& msg) {
        return ApiManager::SendImmediate(std::string(path), &msg);
    }

    template <class T>
    Oru::Core::EventSystems::UnregisterHandle SubscribeProtoMsg(ProtoMsgHandler handler) {
        return ApiManager::SubscribeProtoMsg<T>(std::move(handler));
    }
    template <class T>
    void UnsubscribeProtoMsg(const ProtoMsgHandler& handler) {
        ApiManager::UnsubscribeProtoMsg<T>(handler);
    }

private:
    static Vell::Task<ReplyPtr> QueuedAsync(std::string path, const google::protobuf::Message* msg);
};

}  // namespace Oru::App
