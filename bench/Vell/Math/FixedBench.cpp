// Fixed-point operations against a plain double baseline.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "Vell/Math/FixedMath.h"
#include "Vell/Math/FixedVector.h"

namespace {

// The values run from 0.37 to 378.88. None is zero, so neighbours can be divided, and all are
// below 400, which the arcsine and arccosine cases rely on.
std::vector<Vell::FP> FixedInputs() {
    std::vector<Vell::FP> v;
    for (int i = 1; i <= 1024; ++i) v.push_back(Vell::FP::FromDouble(i * 0.37));
    return v;
}

// The same numbers as FixedInputs before conversion, so each fixed and double pair works on
// matching inputs.
std::vector<double> DoubleInputs() {
    std::vector<double> v;
    for (int i = 1; i <= 1024; ++i) v.push_back(i * 0.37);
    return v;
}

// Quotients of both signs and both rounding directions, too many for a branch
// predictor to learn: a division that branches on either shows here only.
std::vector<double> ScatteredInputs() {
    std::vector<double> v;
    std::uint64_t s = 99;
    for (int i = 0; i < (1 << 16); ++i) {
        // A linear congruential step from a fixed seed: unsigned overflow wraps modulo 2^64, so
        // every run gets the same sequence.
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        // The remainder divided by 2^32 is below about 93.2, so magnitudes lie between 1 and about
        // 94.2 and no divisor is zero.
        const double mag = 1.0 + static_cast<double>((s >> 24) % 400000000000ull) / 4294967296.0;
        v.push_back((s >> 61) & 1 ? -mag : mag);
    }
    return v;
}

// Applies `op` to each neighbouring pair and sums the results so that none can be dropped. The
// sum's addition is timed too, in the fixed and the double runs alike. Expects at least two
// inputs: 1024 values give 1023 operations a pass, which is the item count reported.
template <class T, class Op>
void Run(benchmark::State& state, const std::vector<T>& in, Op op) {
    T acc{};
    for (auto _ : state) {
        for (std::size_t i = 0; i + 1 < in.size(); ++i) acc = acc + op(in[i], in[i + 1]);
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(in.size() - 1));
}

void BM_FixedMul(benchmark::State& s) {
    Run(s, FixedInputs(), [](Vell::FP a, Vell::FP b) { return a * b; });
}
void BM_DoubleMul(benchmark::State& s) {
    Run(s, DoubleInputs(), [](double a, double b) { return a * b; });
}
void BM_FixedDiv(benchmark::State& s) {
    Run(s, FixedInputs(), [](Vell::FP a, Vell::FP b) { return a / b; });
}
void BM_DoubleDiv(benchmark::State& s) {
    Run(s, DoubleInputs(), [](double a, double b) { return a / b; });
}
void BM_FixedDivScattered(benchmark::State& s) {
    // Converted before Run starts, so the cost of FromDouble is not timed.
    std::vector<Vell::FP> in;
    for (double d : ScatteredInputs()) in.push_back(Vell::FP::FromDouble(d));
    Run(s, in, [](Vell::FP a, Vell::FP b) { return a / b; });
}
void BM_DoubleDivScattered(benchmark::State& s) {
    Run(s, ScatteredInputs(), [](double a, double b) { return a / b; });
}
// Run passes two operands; the functions of one argument leave the second unnamed and unused.
void BM_FixedSqrt(benchmark::State& s) {
    Run(s, FixedInputs(), [](Vell::FP a, Vell::FP) { return Vell::FixedMath::Sqrt(a); });
}
void BM_DoubleSqrt(benchmark::State& s) {
    Run(s, DoubleInputs(), [](double a, double) { return std::sqrt(a); });
}
void BM_FixedSin(benchmark::State& s) {
    Run(s, FixedInputs(), [](Vell::FP a, Vell::FP) { return Vell::FixedMath::Sin(a); });
}
// std::sin takes radians, so these inputs reach through about 60 full turns and the timing
// includes bringing them into range.
void BM_DoubleSin(benchmark::State& s) {
    Run(s, DoubleInputs(), [](double a, double) { return std::sin(a); });
}
void BM_FixedCos(benchmark::State& s) {
    Run(s, FixedInputs(), [](Vell::FP a, Vell::FP) { return Vell::FixedMath::Cos(a); });
}
void BM_DoubleCos(benchmark::State& s) {
    Run(s, DoubleInputs(), [](double a, double) { return std::cos(a); });
}
// Dividing by 400 brings the inputs to at most about 0.947, inside the domain of -1 to 1. The
// division is part of the timed work, here and in the double version.
void BM_FixedAsin(benchmark::State& s) {
    Run(s, FixedInputs(), [](Vell::FP a, Vell::FP) { return Vell::FixedMath::Asin(a / Vell::FP(400)); });
}
void BM_DoubleAsin(benchmark::State& s) {
    Run(s, DoubleInputs(), [](double a, double) { return std::asin(a / 400); });
}
void BM_FixedAcos(benchmark::State& s) {
    Run(s, FixedInputs(), [](Vell::FP a, Vell::FP) { return Vell::FixedMath::Acos(a / Vell::FP(400)); });
}
void BM_DoubleAcos(benchmark::State& s) {
    Run(s, DoubleInputs(), [](double a, double) { return std::acos(a / 400); });
}
// Needs three neighbours per vector, so it has its own loop instead of Run. 1024 inputs give 1022
// vectors a pass, and as no item count is set, the reported time is for the whole pass.
void BM_FixedVectorMagnitude(benchmark::State& state) {
    const auto in = FixedInputs();
    Vell::FP acc;
    for (auto _ : state) {
        for (std::size_t i = 0; i + 2 < in.size(); ++i)
            acc += Vell::TSVector(in[i], in[i + 1], in[i + 2]).magnitude();
        benchmark::DoNotOptimize(acc);
    }
}

BENCHMARK(BM_FixedMul);
BENCHMARK(BM_DoubleMul);
BENCHMARK(BM_FixedDiv);
BENCHMARK(BM_DoubleDiv);
BENCHMARK(BM_FixedDivScattered);
BENCHMARK(BM_DoubleDivScattered);
BENCHMARK(BM_FixedSqrt);
BENCHMARK(BM_DoubleSqrt);
BENCHMARK(BM_FixedSin);
BENCHMARK(BM_DoubleSin);
BENCHMARK(BM_FixedCos);
BENCHMARK(BM_DoubleCos);
BENCHMARK(BM_FixedAsin);
BENCHMARK(BM_DoubleAsin);
BENCHMARK(BM_FixedAcos);
BENCHMARK(BM_DoubleAcos);
BENCHMARK(BM_FixedVectorMagnitude);

}  // namespace

BENCHMARK_MAIN();
