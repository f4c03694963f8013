#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Envelope.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Protobuf/TypeKey.h"
#include "Oru/App/Events/AppEvents.h"
#include "Oru/Core/EventSystems/Delegate.h"
#include "Oru/Core/EventSystems/IUnregister.h"
#include "Vell/Async/Task.h"

namespace Oru::App {

using ReplyPtr = std::shared_ptr<const ::Server::ServerMessage>;
// A reply field as subscribers get it: the envelope's own object, kept alive with it.
using ProtoMsgPtr = std::shared_ptr<const google::protobuf::Message>;
using ProtoMsgHandler = Oru::Core::Action<const ProtoMsgPtr&>;
using ReplyCallback = std::function<void(const ReplyPtr&)>;

// Sent when the player switches account.
struct SwitchAccountEvent {};

// Who is asking: the values every request head carries besides the account.
struct ClientIdentity {
    ::Oru::GamePlatform platform = ::Oru::GamePlatform_Android;
    ::Oru::GameChannel channel = ::Oru::GameChannel_Default;
    std::string version;
    std::string appIdentifier;
};

struct StoredAccount {
    std::int64_t userId = 0;
    std::string accessToken;
};

// What the transport reads from the rest of the client. Each defaults to a
// safe value, so the transport works before start-up has wired them.
struct TransportHooks {
    std::function<ClientIdentity()> identity;
    std::function<std::optional<StoredAccount>()> account;
    std::function<void()> exitGame;  // the quit button of the fatal alerts
    // The envelope's encoder; tests put a failing one here, since a real
    // failure needs an envelope over 2 GB.
    std::function<::App::Runtime::Protocol::Outcome(const ::Client::ClientMessage&, std::string&)> encode;
};

struct TransportSettings {
    // A server that accepts and never answers must end in the failure alert.
    double connectTimeoutSeconds = 10.0;
    double timeoutSeconds = 30.0;
    float sendHeartbeatInterval = 300.0f;
};

// The only road to the game server: a queue sent one exchange at a time from a
// per-frame loop, immediate sends beside it, and the fan-out of every reply
// field to its subscribers by message type.
class ApiManager {
public:
    struct RequestData {
        std::string path;
        ::Client::ClientMessage cm;
        ReplyCallback callback;
    };

    static ApiManager& Instance();

    // Sets the base address; the request loop starts on the first call only.
    static void Startup(std::string baseAddress);
    static const std::string& BaseAddress();
    static void BaseAddress(std::string baseAddress);

    static void SetHooks(TransportHooks hooks);
    // The build's platform, channel, version and app identifier as the head carries them.
    static ClientIdentity CurrentIdentity();
    static std::optional<StoredAccount> CurrentAccount();
    static TransportSettings& Settings();

    // A new envelope with only its head.
    static ::Client::ClientMessage GetClientMessage();

    // Queues a request; `msg` null sends the head only. A message type the
    // envelope has no field for is refused with an error log: nothing is queued.
    static bool Send(std::string path, const google::protobuf::Message* msg, ReplyCallback callback);
    template <class T>
    requires std::derived_from<T, google::protobuf::Message>
    static bool Send(std::string path, const T& msg, ReplyCallback callback) {
        return Send(std::move(path), static_cast<const google::protobuf::Message*>(&msg),
                    std::move(callback));
    }

    // One exchange at once, past the queue. A type without an envelope field
    // fails the task with ArgumentError before anything is sent.
    static Vell::Task<ReplyPtr> SendImmediate(std::string path, const google::protobuf::Message* msg);

    template <class T>
    static Oru::Core::EventSystems::UnregisterHandle SubscribeProtoMsg(ProtoMsgHandler handler) {
        return Subscribe(::App::Runtime::Protocol::TypeKeyOf<T>(), std::move(handler));
    }
    template <class T>
    static void UnsubscribeProtoMsg(const ProtoMsgHandler& handler) {
        Unsubscribe(::App::Runtime::Protocol::TypeKeyOf<T>(), handler);
    }
    static Oru::Core::EventSystems::UnregisterHandle Subscribe(const std::string& key,
                                                               ProtoMsgHandler handler);
    static void Unsubscribe(const std::string& key, const ProtoMsgHandler& handler);

    // Publishes every present field in ascending field number under its type key.
    static void SendProtoMsg(const ReplyPtr& msg);
    // A reply body as the transport decodes it: into an arena that the
    // returned handle (and every field handed on from it) keeps alive.
    static ::App::Runtime::Protocol::Decoded<::Server::ServerMessage> DecodeReply(std::string_view body);

    bool IsLoginSuccess() const { return isLoginSuccess_; }
    bool IsLoopRunning() const { return loopRunning_; }
    std::size_t QueueCount() const;
    float IdleDuration() const { return idleDuration_; }

private:
    friend struct ApiManagerAccess;
    ApiManager() = default;
    void OnSingletonInit();
    bool isLoginSuccess_ = false;
    bool loopRunning_ = false;
    float idleDuration_ = 0.0f;
};

}  // namespace Oru::App
