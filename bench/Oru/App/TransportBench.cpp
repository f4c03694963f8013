/*
 * Measures the client's handling of server replies, first without and then with a network in
 * between. The decode benchmark gets serialized reply bytes from one of three builders, passes
 * them to ApiManager::DecodeReply and sends the decoded envelope to 40 subscribers. The round-trip
 * benchmark runs a play server inside this process and steps the engine until the reply task
 * completes. Both reset the engine before they start and after a completed run, and both do one
 * pass before they read the allocation count, so first-use work stays out of the figures.
 */
#include <benchmark/benchmark.h>

#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Envelope.h"
#include "App/Protobuf/Oru.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Protobuf/TypeKey.h"
#include "Oru/App/Net/ApiManager.h"
#include "Vell/Async/Parallel.h"
#include "Vell/Core/Engine.h"
#include "Vell/Platform/Net/Reachability.h"
#include "bench/Support/AllocCounter.h"
#include "tests/Protobuf/RandomMessage.h"
#include "tools/playserver/PlayServer.h"
#include "tools/playserver/PlayerStore.h"

namespace {

using Oru::App::ApiManager;
using Oru::App::ProtoMsgPtr;
using Oru::App::ReplyPtr;

// A login reply with its start state: the result, the login record and 36
// further reply fields, as a fresh login brings them.
std::string LoginSnapshotBytes(std::vector<std::string>& keys) {
    ::Server::ServerMessage sm;
    sm.mutable_result()->set_timestamp(1'700'000'000);
    ::Oru::LoginReply* login = sm.mutable_loginreply();
    login->set_userid(42);
    login->mutable_tokendata()->set_accesstoken(std::string(48, 'a'));
    const google::protobuf::Descriptor& d = *::Server::ServerMessage::descriptor();
    const google::protobuf::Reflection& r = *sm.GetReflection();
    // The login key goes in first; the keys collected here tell the caller which fields to
    // subscribe to.
    keys.push_back(App::Runtime::Protocol::TypeKey(*login->GetDescriptor()));
    int added = 0;
    // Takes fields in descriptor order until 36 are added, or fewer if the message has no more
    // that qualify.
    for (int i = 0; i < d.field_count() && added < 36; ++i) {
        const google::protobuf::FieldDescriptor* f = d.field(i);
        // Repeated fields must be ruled out first, since reflection does not allow HasField on
        // them. A null message type means a scalar field, and HasField passes over the result and
        // the login reply set above.
        if (f->is_repeated() || f->message_type() == nullptr || r.HasField(sm, f)) continue;
        // Asking for the mutable message is enough to mark the field as present. It stays empty
        // and still goes into the serialized bytes.
        r.MutableMessage(&sm, f);
        keys.push_back(App::Runtime::Protocol::TypeKey(*f->message_type()));
        ++added;
    }
    return sm.SerializeAsString();
}

// The login reply the local play server sends a player with a full account:
// registered, then holding 500 kinds of items, read back over loopback.
std::string PlayServerLoginBytes() {
    // The process id keeps runs that overlap from sharing a directory.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("login-bench-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, so the account starts out
    // new.
    std::filesystem::remove_all(data);
    ::Client::ClientMessage request;
    request.mutable_loginreq()->set_authsource(::Oru::AuthSource_Visitor);
    request.mutable_loginreq()->set_authid("bench-full-account");
    // Each call starts its own server on the data directory and destroys it on return. The account
    // therefore passes from one call to the next through the directory, and no server from here is
    // running while the store is opened below. An empty string stands for a failed start or
    // request.
    const auto post = [&](const char* path) {
        PlayServer::Server server(PlayServer::Options{data, 0, false});
        if (!server.Start()) return std::string();
        httplib::Client http("127.0.0.1", server.Port());
        const httplib::Result res = http.Post(path, request.SerializeAsString(), "application/x-protobuf");
        return res ? res->body : std::string();
    };
    ::Server::ServerMessage registered;
    if (!registered.ParseFromString(post("/api/v1/user/register"))) return {};
    {
        // The inner block closes the store before the login server opens the same directory. The
        // items go to the user id from the registration reply, and the login reuses the same
        // request, so it names the same account.
        PlayServer::PlayerStore store(data);
        std::vector<std::pair<std::int32_t, std::int64_t>> bag;
        // Counts grow with the id, from 1007 for item 1 to 4500 for item 500.
        for (std::int32_t id = 1; id <= 500; ++id) bag.emplace_back(id, 1000 + 7 * id);
        store.Grant(registered.loginreply().userid(), bag);
    }
    std::string bytes = post("/api/v1/user/login");
    std::filesystem::remove_all(data);
    return bytes;
}

// A reply the size of the login's (about 300 KB), with records in most of its fields.
std::string RandomLoginSizedBytes() {
    ::Server::ServerMessage reply;
    // Seeds count up from 1, so the choice of seeds does not vary between runs. MergeFrom appends
    // to repeated fields and merges singular ones, and the loop ends once the reply reaches
    // 307,200 bytes.
    for (std::uint64_t seed = 1; reply.ByteSizeLong() < 300 * 1024; ++seed) {
        App::Runtime::Protocol::Test::RandomMessage random(seed);
        random.presence = 0.6;
        random.maxList = 6;
        random.maxDepth = 3;
        random.unknownFields = false;
        ::Server::ServerMessage more;
        random.Fill(more);
        reply.MergeFrom(more);
    }
    return reply.SerializeAsString();
}

// The client's path for one reply: decoded as the transport decodes it, then
// fanned out to 40 subscribers of its fields. The last case is the random
// reply with the decode kept on one thread.
void LoginReplyDecodeAndFanOut(benchmark::State& state) {
    Vell::Engine::ResetForTest();
    // Only case 3 asks for a width of 1. The others pass 0, the value that is also put back at the
    // end.
    Vell::SetParallelWidth(state.range(0) == 3 ? 1 : 0);
    std::vector<std::string> keys;
    std::string bytes;
    switch (state.range(0)) {
        case 0:
            bytes = LoginSnapshotBytes(keys);
            state.SetLabel("start state");
            break;
        case 1:
            bytes = PlayServerLoginBytes();
            state.SetLabel("play server, full account");
            break;
        default:
            bytes = RandomLoginSizedBytes();
            state.SetLabel(state.range(0) == 3 ? "random, login-sized, one thread" : "random, login-sized");
            break;
    }
    ::Server::ServerMessage fields;
    // The empty check is needed because protobuf parses an empty string successfully, as a message
    // with no fields.
    if (bytes.empty() || !fields.ParseFromString(bytes)) {
        state.SkipWithError("no reply");
        return;
    }
    // Only the start-state builder fills the keys itself. For the other replies they come from the
    // message fields that are present, since ListFields reports set fields only.
    if (keys.empty()) {
        const google::protobuf::Reflection& r = *fields.GetReflection();
        std::vector<const google::protobuf::FieldDescriptor*> present;
        r.ListFields(fields, &present);
        for (const auto* f : present)
            if (f->message_type()) keys.push_back(App::Runtime::Protocol::TypeKey(*f->message_type()));
    }
    std::vector<Oru::Core::EventSystems::UnregisterHandle> handles;
    std::size_t seen = 0;
    // The index wraps when there are fewer than 40 keys: with 37 of them, subscribers 37 to 39
    // share keys 0 to 2. The handlers hold a reference to seen, so they must not run after this
    // function returns.
    for (int i = 0; i < 40; ++i)
        handles.push_back(ApiManager::Subscribe(keys[static_cast<std::size_t>(i) % keys.size()],
                                                [&seen](const ProtoMsgPtr& m) { seen += m != nullptr; }));
    const auto once = [&] {
        auto decoded = ApiManager::DecodeReply(bytes);
        if (!decoded) state.SkipWithError(decoded.error.c_str());
        ApiManager::SendProtoMsg(decoded.envelope);
    };
    once();
    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) once();
    state.counters["reply_KB"] = static_cast<double>(bytes.size()) / 1024.0;
    state.counters["width"] = static_cast<double>(Vell::ParallelWidth());
    state.counters["allocs_per_reply"] =
        benchmark::Counter(static_cast<double>(Vell::Bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(seen);
    // The width is set outside this function's own state, so it is put back before the next
    // benchmark runs.
    Vell::SetParallelWidth(0);
    Vell::Engine::ResetForTest();
}
// Real time: the decode of a large reply runs on several threads.
BENCHMARK(LoginReplyDecodeAndFanOut)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// One immediate request to the local play server on 127.0.0.1 and its reply,
// frames stepped until the reply is handled.
void LoopbackRoundTrip(benchmark::State& state) {
    Vell::Engine::ResetForTest();
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("transport-bench-" + std::to_string(::getpid()));
    {
        // The block ends the server's life before its data directory is removed.
        PlayServer::Server server(PlayServer::Options{data, 0, false});
        if (!server.Start()) {
            state.SkipWithError("the play server did not start");
            return;
        }
        Vell::Network::SetReachabilityForTest(Vell::NetworkReachability::LocalNetwork);
        // The address needs the server's port, so this has to come after a successful Start.
        ApiManager::Startup("http://127.0.0.1:" + std::to_string(server.Port()));
        ::Oru::GetVersionReq req;
        const auto once = [&] {
            // The request is passed by address; it is declared outside the lambda and outlives the
            // wait below.
            Vell::Task<ReplyPtr> task = ApiManager::SendImmediate("api/v1/version/get", &req);
            while (!task.IsCompleted()) {
                // This thread drives the engine itself, with zero time per step, and yields
                // between steps so that the server's threads get to run. The measured time
                // therefore includes the polling.
                Vell::Engine::Step(0.0f);
                std::this_thread::yield();
            }
            benchmark::DoNotOptimize(task.Result());
        };
        once();
        const std::size_t before = Vell::Bench::AllocationCount();
        for (auto _ : state) once();
        // Counts the server's allocations too: it runs in this process.
        state.counters["allocs_per_round_trip"] =
            benchmark::Counter(static_cast<double>(Vell::Bench::AllocationCount() - before) /
                               static_cast<double>(state.iterations()));
        Vell::Engine::ResetForTest();
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(LoopbackRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
