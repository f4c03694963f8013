// The push-gift popup queue's per-frame check while the game is idle: a gift
// queued but held back (a seven-day login popup is up), and nothing queued.
// Reports the heap allocations per frame once warm.
#include <benchmark/benchmark.h>

#include <memory>

#include "App/Config/ConfigManager.h"
#include "App/Runtime/Commerce/PushGiftModel.h"
#include "App/Runtime/Commerce/PushGiftSystem.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "Vell/Core/Engine.h"
#include "bench/Support/AllocCounter.h"
#include "tools/playserver/Services/DesignData.h"

namespace {

using namespace App::Runtime::Commerce;

class BenchArchitecture : public Oru::Core::Architecture::Architecture<BenchArchitecture> {
protected:
    void Init() override {
        RegisterModel(std::make_shared<PushGiftModel>());
        auto system = std::make_shared<PushGiftSystem>();
        RegisterSystem(system);
    }
};

// The argument picks the case: 0 leaves the queue empty, 1 queues a gift that cannot pop up.
void RunPushIdle(benchmark::State& state) {
    Vell::Engine::ResetForTest();
    auto tables = PlayServer::Services::LoadDesignData(ORU_PLAYSERVER_DESIGN_DATA);
    // The cast gives SetTables a pointer to non-const tables. They have to be set before the
    // architecture is built below.
    Oru::App::Config::ConfigManager::SetTables(std::const_pointer_cast<cfg::Tables>(tables));
    BenchArchitecture::Interface();
    BenchArchitecture::MakeSureArchitecture();
    PushGiftSystem* system = BenchArchitecture::Interface().GetSystem<PushGiftSystem>();
    // All three hooks answer yes, so in the held case the gift waits because of the stop count and
    // not because of one of these conditions.
    system->Hooks.IsCanPay = [] { return true; };
    system->Hooks.IsAuditPassed = [] { return true; };
    system->Hooks.CommonViewInitialized = []() -> std::optional<bool> { return true; };
    const bool held = state.range(0) != 0;
    if (held) {
        // The stop count goes up before the reply arrives, so the gift is already held back at the
        // moment it is queued.
        system->AddStopPopupNum();
        ::Server::GetAlreadyPushGiftDataResponse reply;
        auto* g = reply.add_pushgiftdatalist();
        g->set_giftid(1);
        g->set_activateunixtime(1'700'000'000);
        // Marks the gift as wanting a popup, which gives the held case something to wait with.
        g->set_isneedpopup(true);
        system->OnGetAlreadyPushGiftDataResponse(&reply);
    }
    // Ten checks run first, so one-time allocations are over before the counter is read.
    for (int i = 0; i < 10; ++i) system->RunPush();
    const std::size_t allocs = Vell::Bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        system->RunPush();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(Vell::Bench::AllocationCount() - allocs) / static_cast<double>(frames);
    Vell::Engine::ResetForTest();
}

}  // namespace

// Registers two runs, the empty queue first and the held gift second, each with its own setup.
BENCHMARK(RunPushIdle)->Arg(0)->Arg(1);
BENCHMARK_MAIN();
