// Loads answered from what is already resident: the path every screen takes
// when it asks again for an atlas, a sprite or a settings asset.
#include <benchmark/benchmark.h>

#include "Vell/Assets/Assets.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Assets/Sprite.h"
#include "Vell/Assets/TextAsset.h"
#include "Vell/Core/Engine.h"
#include "bench/Support/AllocCounter.h"

namespace {

// Times loads of an asset that is already held. The provider gets one item under `key`, and one
// handle is kept for the whole run, so no timed load is the first one. The key must match the
// item's and T must fit the object.
template <class T>
void LoadResident(benchmark::State& state, const char* key, Vell::Ref<Vell::Object> object) {
    Vell::Engine::ResetForTest();
    Vell::FakeAssetProvider::Item item;
    item.key = key;
    item.object = object;
    Vell::FakeAssetProvider::Install({item});
    auto keep = Vell::Assets::LoadAssetAsync<T>(key);  // keeps the asset resident
    // Read after the first load, so what that load allocates stays out of the figure.
    const std::size_t before = Vell::Bench::AllocationCount();
    std::int64_t loads = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            auto h = Vell::Assets::LoadAssetAsync<T>(key);
            benchmark::DoNotOptimize(h.Result().get());
            // Released in the same pass, so handles do not pile up over the 10000 loads.
            h.Release();
        }
        loads += 10000;
    }
    // Divided by loads, not iterations: 3 iterations are 30000 loads.
    state.counters["allocs/load"] =
        static_cast<double>(Vell::Bench::AllocationCount() - before) / static_cast<double>(loads);
    keep.Release();
}

void BM_LoadLoadedAddress(benchmark::State& state) {
    LoadResident<Vell::TextAsset>(state, "CommonAtlas",
                                  Vell::MakeRef<Vell::TextAsset>(std::vector<std::uint8_t>(64)));
}

void BM_LoadCachedSprite(benchmark::State& state) {
    LoadResident<Vell::Sprite>(state, "Icon_Gold", Vell::MakeRef<Vell::Sprite>());
}

BENCHMARK(BM_LoadLoadedAddress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCachedSprite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
