/*
 * Times two protobuf paths, the decoding of a large server reply and the encoding of one small
 * client request, with the benchmark argument choosing between heap and arena. The reply is
 * generated once and shared by the decode runs, while the encode runs build their inputs up front
 * and make a fresh envelope in each iteration. Both read the allocation counter just before and
 * just after the timed loop, so whatever allocates between the two readings is charged to the
 * loop.
 */
#include <benchmark/benchmark.h>
#include <google/protobuf/arena.h>

#include <array>
#include <cstdint>
#include <string>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Envelope.h"
#include "App/Protobuf/Oru.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "Vell/Async/Parallel.h"
#include "bench/Support/AllocCounter.h"
#include "tests/Protobuf/RandomMessage.h"

namespace {

namespace P = App::Runtime::Protocol;

// A reply the size of the login's (about 300 KB), with records in most of its fields.
const std::string& LoginSizedReply() {
    // Built on the first call and kept for the whole process, so each argument of the benchmark
    // decodes the same bytes. The caller fetches it before its first counter reading, which keeps
    // the cost of building out of the count.
    static const std::string bytes = [] {
        Server::ServerMessage reply;
        // Merging appends to lists but overwrites single values, so the size grows mainly through
        // the lists. The size is checked before each merge: the reply ends at 307,200 bytes or
        // more, overshooting by what the last merge added.
        for (std::uint64_t seed = 1; reply.ByteSizeLong() < 300 * 1024; ++seed) {
            P::Test::RandomMessage random(seed);
            random.presence = 0.6;
            random.maxList = 6;
            random.maxDepth = 3;
            random.unknownFields = false;
            Server::ServerMessage more;
            random.Fill(more);
            reply.MergeFrom(more);
        }
        return reply.SerializeAsString();
    }();
    return bytes;
}

// Decode plus the fan-out walk the transport makes for every reply: on the
// heap, on an arena, and on an arena with the decode kept on one thread.
void DecodeLoginReplyAndFanOut(benchmark::State& state) {
    const P::Storage storage = state.range(0) == 0 ? P::Storage::Heap : P::Storage::Arena;
    // The width outlives this function, so the last statement puts it back to 0; otherwise the
    // benchmarks that follow a run with argument 2 would keep one thread.
    Vell::SetParallelWidth(state.range(0) == 2 ? 1 : 0);
    const std::string& bytes = LoginSizedReply();
    std::size_t fields = 0;
    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) {
        const auto decoded = P::Decode<Server::ServerMessage>(bytes, storage);
        if (!decoded) state.SkipWithError(decoded.error.c_str());
        // Starts again for each reply, so the counter shows the fields of one reply and not a sum
        // over the iterations.
        fields = 0;
        P::ForEachPresent(decoded.envelope, [&](const P::PresentField& f) {
            benchmark::DoNotOptimize(f.message.get());
            ++fields;
        });
    }
    // Taken before the counters are filled in, since each new counter entry allocates as well.
    const std::size_t allocations = Vell::Bench::AllocationCount() - before;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["reply KB"] = static_cast<double>(bytes.size()) / 1024.0;
    state.counters["fields"] = static_cast<double>(fields);
    state.counters["allocs/reply"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["width"] = static_cast<double>(Vell::ParallelWidth());
    state.SetLabel(storage == P::Storage::Heap ? "heap" : "arena");
    Vell::SetParallelWidth(0);
}
// Real time: the decode of a large reply runs on several threads.
BENCHMARK(DecodeLoginReplyAndFanOut)->Arg(0)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMicrosecond);

Oru::ProtoHead TypicalHead() {
    Oru::ProtoHead head;
    head.set_platform(Oru::GamePlatform_Android);
    head.set_channel(Oru::GameChannel_Default);
    // A constant instead of the clock, so the encoded head has the same length in every run.
    head.set_timestamp(1767000000);
    head.set_version("1.0.1");
    head.set_userid(100234);
    head.set_accesstoken(std::string(64, 'k'));
    head.set_appidentifier("com.example.game");
    return head;
}

// One request as the transport builds it: fresh envelope, head, body, encode.
void EncodeRequestEnvelope(benchmark::State& state) {
    const bool onArena = state.range(0) != 0;
    const Oru::ProtoHead head = TypicalHead();
    Client::EquipWearRequest request;
    request.set_uid(9000000123);
    request.set_waerpart(3);
    request.set_suitindex(1);
    std::string body;
    // Reserved ahead of the count and kept across iterations, so the first growth of the output is
    // not charged to the requests.
    body.reserve(512);
    // The arena takes its first memory from this block and does not own it, so a request that fits
    // in the 8192 bytes needs no heap block for the arena. It must outlive the arena and serve one
    // arena at a time.
    alignas(std::max_align_t) static std::array<char, 8192> block;
    google::protobuf::ArenaOptions options;
    options.initial_block = block.data();
    options.initial_block_size = block.size();

    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) {
        if (onArena) {
            // Lives for one iteration. Its destructor releases the envelope, which must not be
            // deleted by hand, and leaves the block ready for the next arena.
            google::protobuf::Arena arena(options);
            auto* envelope = google::protobuf::Arena::CreateMessage<Client::ClientMessage>(&arena);
            if (!P::PackRequest(*envelope, head, &request) || !P::Encode(*envelope, body))
                state.SkipWithError("pack");
        } else {
            Client::ClientMessage envelope;
            if (!P::PackRequest(envelope, head, &request) || !P::Encode(envelope, body))
                state.SkipWithError("pack");
        }
        benchmark::DoNotOptimize(body.data());
    }
    const std::size_t allocations = Vell::Bench::AllocationCount() - before;
    state.counters["bytes"] = static_cast<double>(body.size());
    state.counters["allocs/request"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.SetLabel(onArena ? "arena" : "heap");
}
BENCHMARK(EncodeRequestEnvelope)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
