/*
 * Exercises the architecture kernel with small models, systems, commands and queries that append
 * their names to one shared trace, so that the order of calls can be compared. Interface creates
 * the instance, and MakeSureArchitecture then runs a pass: Init registers, patches run, models
 * initialise, then systems. Later tests cover lookups, registration outside and during a pass, and
 * how commands, queries and events are dispatched or wrapped. The trace and the failure switch are
 * globals, so the fixture resets them before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Oru/Core/Architecture/OruArchitecture.h"
#include "tests/Support/EngineTest.h"

namespace {

using namespace Oru::Core::Architecture;
using Oru::Core::Action;
using Oru::Core::EventSystems::TypeEventSystem;

std::vector<std::string> g_trace;
// Makes ModelB throw after it has written its trace entry, so a failed pass still shows how far it
// got.
bool g_failB = false;

struct ModelA : AbstractModel {
    void OnInit() override { g_trace.push_back("A"); }
};
struct ModelB : AbstractModel {
    void OnInit() override {
        g_trace.push_back("B");
        if (g_failB) throw std::runtime_error("B failed");
    }
};
struct SystemX : AbstractSystem {
    // What X found during its own OnInit; it shows that models can be looked up by the time
    // systems initialise.
    ModelB* seenB = nullptr;
    void OnInit() override {
        g_trace.push_back("X");
        seenB = GetModel<ModelB>();
    }
};
struct SystemY : AbstractSystem {
    void OnInit() override { g_trace.push_back("Y"); }
};
struct Clock : IUtility {
    int now = 12;
};

// Registers A, B, X, Y on every Init.
class GameArch : public Architecture<GameArch> {
public:
    // Lets a test see that Interface alone does not run Init.
    int inits = 0;

protected:
    void Init() override {
        ++inits;
        g_trace.push_back("Init");
        RegisterUtility(std::make_shared<Clock>());
        RegisterModel(std::make_shared<ModelA>());
        RegisterModel(std::make_shared<ModelB>());
        RegisterSystem(std::make_shared<SystemX>());
        RegisterSystem(std::make_shared<SystemY>());
    }
};

class ArchitectureKernel : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_trace.clear();
        g_failB = false;
    }
};

// Interface only creates the instance; Init waits for MakeSureArchitecture. The patch runs between
// Init and the first OnInit, so it can still change what is registered, and it runs once although
// there are two passes.
TEST_F(ArchitectureKernel, PassInitialisesModelsThenSystemsInRegistrationOrder) {
    GameArch& arch = GameArch::Interface();
    EXPECT_EQ(&GameArch::Interface(), &arch);
    EXPECT_EQ(arch.inits, 0);

    int patches = 0;
    GameArch::OnRegisterPatch([&](GameArch& a) {
        ++patches;
        g_trace.push_back("Patch");
        EXPECT_EQ(&a, &arch);
    });
    GameArch::MakeSureArchitecture();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"Init", "Patch", "A", "B", "X", "Y"}));
    EXPECT_EQ(arch.GetSystem<SystemX>()->seenB, arch.GetModel<ModelB>());

    // A second pass runs Init again and initialises only what it registered.
    g_trace.clear();
    GameArch::MakeSureArchitecture();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"Init", "A", "B", "X", "Y"}));
    EXPECT_EQ(patches, 1);
}

// B throws in the first pass, so the systems are never reached. The second pass appends a new set
// to the pending one, which gives A, B, A, B and then X, Y, X, Y: all pending models still come
// before any system. The first A has its OnInit run twice, so OnInit must cope with being repeated
// after a failure.
TEST_F(ArchitectureKernel, FailureInAPassStopsItAndTheNextPassStartsOver) {
    GameArch::Interface();
    int patches = 0;
    GameArch::OnRegisterPatch([&](GameArch&) { ++patches; });
    g_failB = true;
    EXPECT_THROW(GameArch::MakeSureArchitecture(), std::runtime_error);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"Init", "A", "B"}));

    // Nothing completed, so the patch runs again; the first pass's objects are
    // still pending and are initialised along with the new ones.
    g_trace.clear();
    g_failB = false;
    GameArch::MakeSureArchitecture();
    EXPECT_EQ(patches, 2);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"Init", "A", "B", "A", "B", "X", "Y", "X", "Y"}));
}

// Without an earlier Interface call there is no instance to run the pass on; it fails before Init,
// hence the empty trace.
TEST_F(ArchitectureKernel, MakeSureWithoutAnInstanceFails) {
    EXPECT_THROW(GameArch::MakeSureArchitecture(), Vell::NullReferenceError);
    EXPECT_TRUE(g_trace.empty());
}

struct Late : AbstractModel {
    void OnInit() override { g_trace.push_back("Late"); }
};

// Lookups return null for a type that is not registered, both before the pass and after it. A
// model registered after the pass can be found at once and knows its architecture, but its OnInit
// is not run by the registration.
TEST_F(ArchitectureKernel, LookupsAndLateRegistrations) {
    GameArch& arch = GameArch::Interface();
    EXPECT_EQ(arch.GetUtility<Clock>(), nullptr);
    GameArch::MakeSureArchitecture();
    EXPECT_EQ(arch.GetUtility<Clock>()->now, 12);
    EXPECT_EQ(arch.GetModel<Late>(), nullptr);

    auto late = std::make_shared<Late>();
    arch.RegisterModel(late);
    EXPECT_EQ(arch.GetModel<Late>(), late.get());
    EXPECT_EQ(late->GetArchitecture(), &arch);
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "Late"), 0);
}

// Registers one model and one system whose OnInit registers more.
struct Chain : AbstractModel {
    // Chooses what OnInit registers: another model, or a system when false.
    bool registerModel = false;
    // Defined below ChainArch, because the body needs the complete class.
    void OnInit() override;
};
struct Added : AbstractSystem {
    void OnInit() override { g_trace.push_back("Added"); }
};
class ChainArch : public Architecture<ChainArch> {
public:
    bool registerModel = false;

protected:
    void Init() override {
        auto chain = std::make_shared<Chain>();
        // The switch is copied into the new model here, so changing it on the architecture affects
        // only the next pass.
        chain->registerModel = registerModel;
        RegisterModel(chain);
    }
};
void Chain::OnInit() {
    auto& arch = ChainArch::Interface();
    if (registerModel)
        arch.RegisterModel(std::make_shared<Late>());
    else
        arch.RegisterSystem(std::make_shared<Added>());
}

// Systems initialise after the models, so one added by a model's OnInit is still picked up in the
// same pass. Adding a model while the models are being initialised is rejected, and Late never
// gets initialised.
TEST_F(ArchitectureKernel, ModelInitMayAddSystemsButNotModels) {
    ChainArch::Interface();
    ChainArch::MakeSureArchitecture();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"Added"}));

    g_trace.clear();
    ChainArch::Interface().registerModel = true;
    EXPECT_THROW(ChainArch::MakeSureArchitecture(), Vell::InvalidOperationError);
    EXPECT_TRUE(g_trace.empty());
}

struct Ping {
    int n = 1;
};
// Returns a result, so it takes the typed command path, unlike AbstractCommand<>.
struct Double : AbstractCommand<int> {
    int x;
    explicit Double(int v) : x(v) {}
    int OnExecute() override { return x * 2; }
};
int g_built = 0;
struct Count : AbstractCommand<> {
    // Counts default constructions only; a copy would not be counted.
    Count() { ++g_built; }
    void OnExecute() override { g_trace.push_back("Count"); }
};
struct Announce : AbstractCommand<> {
    void OnExecute() override { SendEvent(Ping{5}); }
};
// The two parts show which lookup failed: 42 needs both the model and the system, while 40 or 2
// means one was missing.
struct SumQuery : AbstractQuery<int> {
    int OnExecute() override { return (GetModel<ModelA>() ? 40 : 0) + (GetSystem<SystemY>() ? 2 : 0); }
};
// A controller only names its architecture; the sending and registering calls work through that
// pointer.
struct Screen : IController {
    IArchitecture* GetArchitecture() const override { return &GameArch::Interface(); }
};

// Commands and queries run before the send call returns. SendCommand<Count>() builds a new command
// per call, so two sends give two constructions.
TEST_F(ArchitectureKernel, CommandsQueriesAndEventsRunAtOnceOnTheArchitecture) {
    GameArch& arch = GameArch::Interface();
    GameArch::MakeSureArchitecture();
    Screen screen;
    g_built = 0;

    EXPECT_EQ(arch.SendCommand(Double(21)), 42);
    screen.SendCommand(Double(1));  // runs; the result is dropped
    screen.SendCommand<Count>();
    screen.SendCommand<Count>();
    EXPECT_EQ(g_built, 2);
    EXPECT_EQ(screen.SendQuery(SumQuery{}), 42);

    std::vector<int> local, global;
    screen.RegisterEvent<Ping>([&](const Ping& p) { local.push_back(p.n); });
    TypeEventSystem::Global().Register<Ping>([&](const Ping& p) { global.push_back(p.n); });
    screen.SendCommand(Announce{});
    arch.SendEvent<Ping>();
    TypeEventSystem::Global().Send(Ping{9});
    // 5 comes from the Announce command and 1 from the default-constructed Ping. The
    // architecture's events and the global ones are separate: neither list holds the other's
    // values.
    EXPECT_EQ(local, (std::vector<int>{5, 1}));
    EXPECT_EQ(global, (std::vector<int>{9}));
}

// An exception in OnExecute passes through the controller unchanged. No pass has run here, so
// sending a command does not depend on one.
TEST_F(ArchitectureKernel, CommandFailureReachesTheSender) {
    struct Broken : AbstractCommand<> {
        void OnExecute() override { throw Vell::ArgumentError("bad"); }
    };
    GameArch::Interface();
    Screen screen;
    EXPECT_THROW(screen.SendCommand(Broken{}), Vell::ArgumentError);
}

// Overrides the three points that executions pass through: commands without a result, commands
// with a result, and queries. Calling the base version is what actually runs them.
struct Wrapping : Architecture<Wrapping> {
    std::vector<std::string> log;

protected:
    void Init() override {}
    void ExecuteCommand(ICommand<>& command) override {
        log.push_back("before");
        Architecture::ExecuteCommand(command);
        log.push_back("after");
    }
    void ExecuteCommand(ITypedExecution& command) override {
        log.push_back("typed command");
        Architecture::ExecuteCommand(command);
    }
    void ExecuteQuery(ITypedExecution& query) override {
        log.push_back("query");
        // When this is off, the query is logged but never executed, so no result exists for the
        // sender.
        if (runQueries) Architecture::ExecuteQuery(query);
    }

public:
    bool runQueries = true;
};

// Count goes through the plain command hook and leaves "before" and "after"; Double returns an int
// and goes through the typed one. The single trace entry shows that wrapping does not run the
// command twice.
TEST_F(ArchitectureKernel, SubclassMayWrapEveryCommand) {
    Wrapping& arch = Wrapping::Interface();
    Count count;
    arch.SendCommand(count);
    EXPECT_EQ(arch.SendCommand(Double(4)), 8);
    EXPECT_EQ(arch.log, (std::vector<std::string>{"before", "after", "typed command"}));
    EXPECT_EQ(g_trace, (std::vector<std::string>{"Count"}));

    // A wrapper may also keep a query from running: the sender gets no made-up result.
    arch.runQueries = false;
    EXPECT_THROW(arch.SendQuery(SumQuery{}), Vell::InvalidOperationError);
    EXPECT_EQ(arch.log.back(), "query");
}

struct Beacon : Vell::Behaviour, IUtility {};

// Registering by type alone is enough for a behaviour: the kernel makes the component and its
// object, and the name carries no namespace.
TEST_F(ArchitectureKernel, MonoUtilityLivesOnAnObjectNamedAfterItsType) {
    OruArchitecture& arch = OruArchitecture::Interface();
    arch.RegisterMonoUtility<Beacon>();
    Beacon* beacon = arch.GetUtility<Beacon>();
    ASSERT_NE(beacon, nullptr);
    EXPECT_EQ(beacon->gameObject()->name(), "Beacon");
}

}  // namespace
