// A reply body as the transport gets it: decoded whole on the heap, split
// over the parallel pool into an arena, and as ApiManager decodes it. The
// three must agree: all refuse, or all give the same envelope; a refused
// split leaves its envelope untouched. A disagreement aborts.
#include <google/protobuf/arena.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <google/protobuf/stubs/logging.h>
#include "App/Protobuf/Envelope.h"
#include "App/Protobuf/KeepTextAsSent.h"
#include "App/Protobuf/Server.pb.h"
#include "Oru/App/Net/ApiManager.h"

#include "tests/Fuzz/FuzzTarget.h"
#include "tests/Protobuf/MessageEquality.h"
#include "tests/Protobuf/RandomMessage.h"

namespace {

namespace P = App::Runtime::Protocol;

[[noreturn]] void Diverged(const char* what) {
    std::fprintf(stderr, "reply decode diverged: %s\n", what);
    std::abort();
}

}  // namespace

namespace Oru::Fuzz {

void SetUp() {
    // A damaged text field logs a line per input: no use here.
    google::protobuf::SetLogHandler(nullptr);
}

// Random replies of every field type, as the protocol tests build them.
void MakeSeeds(const SeedSink& sink) {
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        P::Test::RandomMessage random(seed);
        random.presence = seed % 4 == 0 ? 0.5 : 0.15;
        random.maxList = 3;
        random.maxDepth = 3;
        random.unknownFields = seed % 3 == 0;
        ::Server::ServerMessage reply;
        random.Fill(reply);
        sink("random-" + std::to_string(seed), reply.SerializeAsString());
    }
}

}  // namespace Oru::Fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // A reply keeps its text as sent, whatever its bytes.
    const P::KeepTextAsSent text;
    const P::Decoded<::Server::ServerMessage> plain = P::Decode<::Server::ServerMessage>(bytes);
    if (plain && !plain.error.empty()) Diverged("a decoded envelope with an error");

    google::protobuf::Arena arena;
    auto* split = google::protobuf::Arena::CreateMessage<::Server::ServerMessage>(&arena);
    const std::optional<P::Outcome> splitOutcome = P::Detail::TryParseSplit(*split, bytes);
    if (!splitOutcome) {
        if (split->ByteSizeLong() != 0) Diverged("a refused split changed its envelope");
    } else if (splitOutcome->ok() != static_cast<bool>(plain)) {
        Diverged("the split and the whole parse disagree on success");
    } else if (plain && !P::Test::MessageEquals(*split, *plain.envelope)) {
        Diverged("the split and the whole parse give different envelopes");
    }

    const P::Decoded<::Server::ServerMessage> transport = Oru::App::ApiManager::DecodeReply(bytes);
    if (static_cast<bool>(transport) != static_cast<bool>(plain))
        Diverged("the transport's decode and the whole parse disagree on success");
    if (plain && !P::Test::MessageEquals(*transport.envelope, *plain.envelope))
        Diverged("the transport's decode and the whole parse give different envelopes");
    return 0;
}
