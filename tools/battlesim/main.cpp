// battlesim: simulates one chapter battle headless and prints its result, its
// ticks and the final hash of the logic state.
#include <iostream>
#include <string>
#include <vector>

#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "tools/battlesim/BattleSim.h"

int main(int argc, char** argv) {
    Vell::Log::SetEchoToStderr(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int code = BattleSim::Main(args, std::cout, std::cerr);
    Vell::Engine::ResetForTest();
    return code;
}
