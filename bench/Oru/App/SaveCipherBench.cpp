// Enciphering and deciphering saves of typical and large size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Oru/App/Storage/SaveCipher.h"

namespace {

// As long as the shipped password, which is configuration, not code.
constexpr const char* kPassword = "bench-only save password 0123456";

void BM_Encode(benchmark::State& state) {
    // Built once outside the loop, so the constructor is not part of the measured time.
    const Oru::App::Storage::SaveCipher cipher(kPassword);
    const std::vector<std::uint8_t> plain(static_cast<std::size_t>(state.range(0)), 0x41);
    for (auto _ : state) benchmark::DoNotOptimize(cipher.EncodeBinary(plain));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_Decode(benchmark::State& state) {
    const Oru::App::Storage::SaveCipher cipher(kPassword);
    // Made with the same password the loop decodes with. Throughput below counts plain bytes, not
    // the length of the encoded data, so its figure compares directly with that of BM_Encode.
    const std::vector<std::uint8_t> encoded =
        cipher.EncodeBinary(std::vector<std::uint8_t>(static_cast<std::size_t>(state.range(0)), 0x41));
    for (auto _ : state) benchmark::DoNotOptimize(cipher.DecodeBinary(encoded));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// 4 KiB and 256 KiB of plain data.
BENCHMARK(BM_Encode)->Arg(4 << 10)->Arg(256 << 10);
BENCHMARK(BM_Decode)->Arg(4 << 10)->Arg(256 << 10);

}  // namespace

BENCHMARK_MAIN();
