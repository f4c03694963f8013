// Prints the tick hashes of the shared battles, one line a tick. Built twice:
// once over the optimised simulation and once over its -O0 copy; the two
// outputs must be equal.
#include <cstdio>
#include <string>

#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "tests/Runtime/Battle/Determinism/Scenario/BattleScenario.h"

namespace {

using namespace App::Runtime::Battle;

void Print(const char* name, const Scenario::Outcome& o) {
    std::printf("%s result %d ticks %d\n", name, static_cast<int>(o.result), o.ticks);
    for (std::size_t i = 0; i < o.tickHashes.size(); ++i)
        std::printf("%s %zu %016llx\n", name, i, static_cast<unsigned long long>(o.tickHashes[i]));
}

}  // namespace

int main() {
    Vell::Engine::ResetForTest();
    Vell::Log::SetEchoToStderr(false);
    Print("win", Scenario::Run(Scenario::DuelBattle(400)));
    Print("loss", Scenario::Run(Scenario::DuelBattle(5)));
    int n = 0;
    for (const Scenario::BattleSetup& b : Scenario::CoverageBattles()) {
        const std::string name = "coverage" + std::to_string(n++);
        Print(name.c_str(), Scenario::Run(b));
    }
    Vell::Engine::ResetForTest();
    return 0;
}
