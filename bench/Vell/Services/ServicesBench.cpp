// Text and digest helpers on the paths that run per list row or per download.
#include <benchmark/benchmark.h>

#include <string>

#include "Vell/Core/Crypto/Md5.h"
#include "Vell/Core/Text/Base64.h"
#include "Vell/Core/Text/Regex.h"
#include "Vell/Core/Text/Utf16.h"
#include "bench/Support/AllocCounter.h"

namespace {

// Mixes ASCII, Chinese and an emoji on purpose for the UTF-16 helpers: the emoji is four bytes in
// UTF-8 but two UTF-16 units, so neither length nor offsets can be read from the byte count.
const std::string kRow = "获得<color=#FFD700>传说装备</color>×3，战力提升😀 12345 点";

// Times `body` and reports its allocations per iteration. Nothing is returned from it, so each
// body has to pass its own result to DoNotOptimize.
template <class F>
void Measure(benchmark::State& state, F body) {
    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) body();
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(Vell::Bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

void BM_Utf16Length(benchmark::State& state) {
    Measure(state, [] { benchmark::DoNotOptimize(Vell::Text::Utf16Length(kRow)); });
}

void BM_Utf16Substring(benchmark::State& state) {
    Measure(state, [] { benchmark::DoNotOptimize(Vell::Text::Substring(kRow, 2, 20)); });
}

// A pattern built at each call, as the colour markup helper does: the cache
// keeps this to a lookup.
void BM_RegexCachedPatternMatch(benchmark::State& state) {
    Measure(state, [] {
        const Vell::Regex r(R"(<color=(#[0-9A-Fa-f]{6})>(.*?)</color>)");
        benchmark::DoNotOptimize(r.Match(kRow));
    });
}

// The pattern is built once before the count starts, so unlike the match above only the
// replacement is measured. The marked part of the row becomes [#FFD700]传说装备.
void BM_RegexReplace(benchmark::State& state) {
    const Vell::Regex r(R"(<color=(#[0-9A-Fa-f]{6})>(.*?)</color>)");
    Measure(state, [&] { benchmark::DoNotOptimize(r.Replace(kRow, "[$1]$2")); });
}

void BM_Md5Of64KiB(benchmark::State& state) {
    const std::string data(64 * 1024, 'x');
    Measure(state, [&] { benchmark::DoNotOptimize(Vell::Md5::Hex(data)); });
    // Adds throughput to the report, at 65536 bytes per iteration.
    state.SetBytesProcessed(state.iterations() * static_cast<long>(data.size()));
}

// Encoding and decoding count as one iteration. 1024 bytes become 1368 characters with padding, as
// 342 groups of four.
void BM_Base64RoundTrip1KiB(benchmark::State& state) {
    const std::string data(1024, '\x5A');
    Measure(state, [&] { benchmark::DoNotOptimize(Vell::Base64::Decode(Vell::Base64::Encode(data))); });
}

}  // namespace

BENCHMARK(BM_Utf16Length);
BENCHMARK(BM_Utf16Substring);
BENCHMARK(BM_RegexCachedPatternMatch);
BENCHMARK(BM_RegexReplace);
BENCHMARK(BM_Md5Of64KiB);
BENCHMARK(BM_Base64RoundTrip1KiB);
BENCHMARK_MAIN();
