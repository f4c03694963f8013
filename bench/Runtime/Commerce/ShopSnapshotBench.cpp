// Applies a shop snapshot as a reply delivers it: 50 merchant goods in two
// slots and 50 black-market goods, both listed in reverse order, through the
// shop system's subscriber, with the event cascade reaching a listener per
// event the red dots and the shop screens take. Reports the handler calls and
// the heap allocations per snapshot once warm.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "App/Runtime/Commerce/ShopEvents.h"
#include "App/Runtime/Commerce/ShopModel.h"
#include "App/Runtime/Commerce/ShopSystem.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "Vell/Core/Engine.h"
#include "bench/Support/AllocCounter.h"

namespace {

using namespace App::Runtime::Commerce;

class BenchArchitecture : public Oru::Core::Architecture::Architecture<BenchArchitecture> {
protected:
    void Init() override {
        RegisterModel(std::make_shared<ShopModel>());
        RegisterSystem(std::make_shared<ShopSystem>());
    }
};

::Server::GetShopDataResponse Snapshot() {
    ::Server::GetShopDataResponse r;
    auto& d = *r.mutable_shopdata();
    d.set_lastlogintime(1'699'876'800);
    d.set_freelotteryequipnum(1);
    d.set_isshowxingshangreddot(true);
    for (std::int32_t i = 50; i > 0; --i) {
        auto* good = d.add_xingshangreslist();
        good->set_id(1000 + i);
        good->set_parentid(i % 2 + 1);
        good->set_purchasenum(i % 3);
        auto* black = d.add_heishireslist();
        black->set_id(2000 + i);
        black->set_purchasenum(i % 2);
    }
    return r;
}

void ShopSnapshotWithGoods(benchmark::State& state) {
    Vell::Engine::ResetForTest();
    BenchArchitecture::Interface();
    BenchArchitecture::MakeSureArchitecture();
    auto& arch = BenchArchitecture::Interface();
    ShopSystem* system = arch.GetSystem<ShopSystem>();
    std::int64_t calls = 0;
    const auto count = [&calls](const auto&) { ++calls; };
    auto a = arch.RegisterEvent<ShopBoxFreeNumChangeEvent>(count);
    auto b = arch.RegisterEvent<WatchEnergyAdNumChangeEvent>(count);
    auto c = arch.RegisterEvent<WatchGoldAdNumChangeEvent>(count);
    auto d = arch.RegisterEvent<WatchStickAdNumChangeEvent>(count);
    auto e = arch.RegisterEvent<ShopXingShangRedDotStatusChangeEvent>(count);
    auto f = arch.RegisterEvent<ShopDataUpdateEvent>(count);
    auto g = arch.RegisterEvent<TodayNotEnterEnergyEvent>(count);
    const ::Server::GetShopDataResponse snapshot = Snapshot();
    for (int i = 0; i < 10; ++i) system->OnUpdateShopData(&snapshot);
    calls = 0;
    const std::size_t allocs = Vell::Bench::AllocationCount();
    std::int64_t applied = 0;
    for (auto _ : state) {
        system->OnUpdateShopData(&snapshot);
        ++applied;
    }
    const double n = static_cast<double>(applied);
    state.counters["handler_calls_per_snapshot"] = static_cast<double>(calls) / n;
    state.counters["allocs_per_snapshot"] = static_cast<double>(Vell::Bench::AllocationCount() - allocs) / n;
    for (auto* h : {&a, &b, &c, &d, &e, &f, &g})
        if (*h) (*h)->Unregister();
    Vell::Engine::ResetForTest();
}

}  // namespace

BENCHMARK(ShopSnapshotWithGoods);
BENCHMARK_MAIN();
