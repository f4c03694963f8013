// The once-a-second pass of the operation activities over 1000 known
// activities (100 of each kind, every open kind and the chapter condition
// mixed), none of them due a request, and the day current. Reports the heap
// allocations per pass once warm.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Activities/OperationActivityModel.h"
#include "App/Runtime/Activities/OperationActivitySystem.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Engine.h"
#include "bench/Support/AllocCounter.h"
#include "tests/Config/TableLoaders.h"

namespace {

using namespace App::Runtime::Activities;
using Kind = cfg::OperationActivityType;

// Must stay at 1000 or below, because the ids of one kind are given out in a range of 1000.
constexpr std::int32_t kPerKind = 100;

// Answers with constants, so the chapter condition comes out the same in every pass and every run.
class ChapterTen final : public App::Runtime::Common::IChapterQueries {
public:
    std::int32_t PassHighestChapter() const override { return 10; }
    std::int32_t PassingChapter() const override { return 11; }
};

class BenchArchitecture : public Oru::Core::Architecture::Architecture<BenchArchitecture> {
protected:
    void Init() override {
        RegisterModel(std::make_shared<OperationActivityModel>());
        RegisterSystem(std::make_shared<OperationActivitySystem>());
        // Registered under the interface, because lookups ask for IChapterQueries and not for
        // ChapterTen.
        RegisterUtility<App::Runtime::Common::IChapterQueries>(std::make_shared<ChapterTen>());
    }
};

// Writes the rows to table bytes and loads them back through the table loader, then publishes the
// result in ConfigManager. Setup needs this done before it walks the activity rows.
void LoadTables() {
    std::vector<cfg::OperationActivityCfg> rows;
    // Takes the kinds as consecutive numbers from 0 up to and including DayWelfare; a kind
    // numbered after it would be left out of the mix.
    for (std::int32_t k = 0; k <= static_cast<std::int32_t>(Kind::DayWelfare); ++k)
        for (std::int32_t i = 0; i < kPerKind; ++i) {
            cfg::OperationActivityCfg a;
            // Kind 2 with i = 37 gets id 2038, so ids never meet between kinds.
            a.ID = k * 1000 + i + 1;
            a.ActivityType = static_cast<Kind>(k);
            // The condition alternates by 2 and the start type by 3, so all six pairings appear in
            // every six rows: i = 0 gives 0 with StartDay, i = 3 gives 5 with StartDay.
            a.OpenCondition = i % 2 == 0 ? 0 : 5;
            switch (i % 3) {
                case 0:
                    a.StartTime = std::make_unique<cfg::ActivityOpenType::StartDay>();
                    break;
                case 1:
                    a.StartTime = std::make_unique<cfg::ActivityOpenType::WorldDay>();
                    break;
                default:
                    a.StartTime = std::make_unique<cfg::ActivityOpenType::Forever>();
                    break;
            }
            a.OverTime = std::make_unique<cfg::ActivityOpenType::Forever>();
            rows.push_back(std::move(a));
        }
    std::vector<cfg::VitalityCfg> windows(2);
    windows[0].ID = 1;
    windows[0].StartTime = {12, 0, 0};
    windows[0].EndTime = {14, 0, 0};
    windows[1].ID = 2;
    windows[1].StartTime = {18, 0, 0};
    windows[1].EndTime = {20, 0, 0};
    auto tables = std::make_shared<cfg::Tables>();
    tables->Load(ConfigTest::LoaderOf({{cfg::OperationActivity::kBlockName, cfg::WriteTable(rows)},
                                       {cfg::Vitality::kBlockName, cfg::WriteTable(windows)}}));
    Oru::App::Config::ConfigManager::SetTables(tables);
}

// The order matters: reset the engine, publish the tables, bring up the architecture, and only
// then fill the model with one state per table row. The returned system is held by the
// architecture, so the caller must not delete it.
OperationActivitySystem* Setup() {
    Vell::Engine::ResetForTest();
    LoadTables();
    BenchArchitecture::Interface();
    BenchArchitecture::MakeSureArchitecture();
    auto& arch = BenchArchitecture::Interface();
    auto* model = arch.GetModel<OperationActivityModel>();
    // Read once, so all the states are placed around the same moment.
    const auto now = static_cast<std::int64_t>(Oru::Core::Utils::TimeUtil::CurrentUnixTime());
    // Open inside their windows, closed before theirs: nothing is due.
    for (const cfg::OperationActivityCfg* row :
         Oru::App::Config::ConfigManager::Tables()->OperationActivity()->DataList()) {
        ::App::OperationActivityInfoData s;
        s.set_id(row->ID);
        // A closed forever activity would be asked each pass.
        const bool open =
            row->OpenCondition == 0 || row->StartTime->GetTypeId() == cfg::ActivityOpenType::Forever::kTypeId;
        s.set_isopen(open);
        // The nearest boundary is an hour away on either side: open rows began an hour ago and end
        // in two, closed ones begin in an hour. A run much shorter than that crosses none of them.
        s.set_starttime(open ? now - 3600 : now + 3600);
        s.set_endtime(now + 7200);
        model->UpdateOperationActivityStateData(s);
    }
    model->RecordTime = now;
    return arch.GetSystem<OperationActivitySystem>();
}

void OperationActivityPass(benchmark::State& state) {
    OperationActivitySystem* system = Setup();
    // A step of one second matches the period of the pass. These ten come before the counter is
    // read, so first-time allocations are not counted.
    for (int i = 0; i < 10; ++i) system->Step(1.0f);
    const std::size_t allocs = Vell::Bench::AllocationCount();
    std::int64_t passes = 0;
    for (auto _ : state) {
        system->Step(1.0f);
        ++passes;
    }
    // From C++17 on the right side of an assignment is evaluated first, so the count is read
    // before the new counter entry allocates.
    state.counters["allocs_per_pass"] =
        static_cast<double>(Vell::Bench::AllocationCount() - allocs) / static_cast<double>(passes);
    // Leaves no engine state from this run to the next one, as the benchmark function may be
    // called several times.
    Vell::Engine::ResetForTest();
}

}  // namespace

BENCHMARK(OperationActivityPass);
BENCHMARK_MAIN();
