#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "App/Protobuf/Envelope.h"
#include "App/Protobuf/Oru.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Protobuf/TypeKey.h"
#include "Oru/App/Net/ApiManager.h"
#include "Vell/Core/Engine.h"
#include "Vell/Platform/Net/Reachability.h"
#include "bench/Support/AllocCounter.h"
#include "tools/playserver/PlayServer.h"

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
    keys.push_back(App::Runtime::Protocol::TypeKey(*login->GetDescriptor()));
    int added = 0;
    for (int i = 0; i < d.field_count() && added < 36; ++i) {
        const google::protobuf::FieldDescriptor* f = d.field(i);
        if (f->is_repeated() || f->message_type() == nullptr || r.HasField(sm, f)) continue;
        r.MutableMessage(&sm, f);
        keys.push_back(App::Runtime::Protocol::TypeKey(*f->message_type()));
        ++added;
    }
    return sm.SerializeAsString();
}

// Decode plus fan-out of one login snapshot to 40 subscribers.
void LoginSnapshotDecodeAndFanOut(benchmark::State& state) {
    Vell::Engine::ResetForTest();
    std::vector<std::string> keys;
    const std::string bytes = LoginSnapshotBytes(keys);
    std::vector<Oru::Core::EventSystems::UnregisterHandle> handles;
    std::size_t seen = 0;
    for (int i = 0; i < 40; ++i)
        handles.push_back(ApiManager::Subscribe(keys[static_cast<std::size_t>(i) % keys.size()],
                                                [&seen](const ProtoMsgPtr& m) { seen += m != nullptr; }));
    const auto once = [&] {
        auto decoded = App::Runtime::Protocol::Decode<::Server::ServerMessage>(bytes);
        ApiManager::SendProtoMsg(decoded.envelope);
    };
    once();
    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) once();
    state.counters["allocs_per_reply"] =
        benchmark::Counter(static_cast<double>(Vell::Bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(seen);
    Vell::Engine::ResetForTest();
}
BENCHMARK(LoginSnapshotDecodeAndFanOut);

// One immediate request to the local play server on 127.0.0.1 and its reply,
// frames stepped until the reply is handled.
void LoopbackRoundTrip(benchmark::State& state) {
    Vell::Engine::ResetForTest();
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("transport-bench-" + std::to_string(::getpid()));
    {
        PlayServer::Server server(PlayServer::Options{data, 0, false});
        if (!server.Start()) {
            state.SkipWithError("the play server did not start");
            return;
        }
        Vell::Network::SetReachabilityForTest(Vell::NetworkReachability::LocalNetwork);
        ApiManager::Startup("http://127.0.0.1:" + std::to_string(server.Port()));
        ::Oru::GetVersionReq req;
        const auto once = [&] {
            Vell::Task<ReplyPtr> task = ApiManager::SendImmediate("api/v1/version/get", &req);
            while (!task.IsCompleted()) {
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
