// Encoding and decoding whole saves (JSON text, key derivation and cipher) of
// a typical and a large size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Oru/App/Storage/StorageManager.h"
#include "bench/Support/AllocCounter.h"

namespace {

using namespace Oru::App::Storage;

struct Progress {
    std::vector<std::int32_t> completed;
    std::string note;
};
// Generates the JSON conversions from the listed fields. A field added to Progress must be listed
// here too, or it is left out of the save text.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Progress, completed, note)

// As long as the shipped password, which is configuration, not code.
constexpr const char* kPassword = "bench-only save password 0123456";

// A container whose save text is about `bytes` long.
ArchiveContainer SaveOfSize(std::size_t bytes) {
    // The static initializer runs once per process, so later calls, for another size or from the
    // other benchmark, do not register the model again.
    static const bool registered = [] {
        RegisterStorageModel<Progress>("Oru.Bench", "Oru.Bench.Progress");
        return true;
    }();
    (void)registered;
    auto model = std::make_shared<Progress>();
    // An id has six digits and its comma makes seven characters. For 4096 bytes the loop stops at
    // 586 ids (4102 characters). Even 256 KiB takes only 37,450 ids, so they stay below 1,000,000
    // and the width holds.
    for (std::int32_t id = 100000; model->completed.size() * 7 < bytes; ++id) model->completed.push_back(id);
    ArchiveContainer c;
    c.progress = 42;
    // Above 2,147,483,647, so this id does not fit a signed 32-bit integer.
    c.userId = 3000000000;
    // Both names repeat those passed to RegisterStorageModel above; change them together.
    c.archiveObjects.push_back(
        {model, Oru::Core::Extensions::TypeRegistry::Of<Progress>(), "Oru.Bench", "Oru.Bench.Progress"});
    return c;
}

void BM_EncodeSave(benchmark::State& state) {
    const SaveCipher cipher(kPassword);
    const ArchiveContainer save = SaveOfSize(static_cast<std::size_t>(state.range(0)));
    std::size_t size = 0;
    // Read after the cipher and the save are made, so the counter covers the loop and not the
    // setup.
    const std::size_t allocs = Vell::Bench::AllocationCount();
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes = StorageManager::EncodeData(save, &cipher);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["file_bytes"] = static_cast<double>(size);
    state.counters["allocs_per_save"] = benchmark::Counter(
        static_cast<double>(Vell::Bench::AllocationCount() - allocs), benchmark::Counter::kAvgIterations);
    // Throughput is based on the nominal size asked for, not on file_bytes.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_DecodeSave(benchmark::State& state) {
    const SaveCipher cipher(kPassword);
    const std::vector<std::uint8_t> bytes =
        StorageManager::EncodeData(SaveOfSize(static_cast<std::size_t>(state.range(0))), &cipher);
    const std::size_t allocs = Vell::Bench::AllocationCount();
    for (auto _ : state) {
        std::optional<ArchiveContainer> save = StorageManager::DecodeData(bytes, &cipher);
        // A failed decode marks the run as an error, so its time is not taken for that of a real
        // load.
        if (!save) state.SkipWithError("the save did not decode");
        benchmark::DoNotOptimize(save);
    }
    state.counters["allocs_per_load"] = benchmark::Counter(
        static_cast<double>(Vell::Bench::AllocationCount() - allocs), benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_EncodeSave)->Arg(4 << 10)->Arg(256 << 10);
BENCHMARK(BM_DecodeSave)->Arg(4 << 10)->Arg(256 << 10);

}  // namespace

BENCHMARK_MAIN();
