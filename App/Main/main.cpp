// The game's entry point. For now it runs the headless engine for a few frames
// and reports what it did; it grows as the client grows.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Vell/Core/Engine.h"
#include "Vell/Core/Time.h"

int main(int argc, char** argv) {
    int frames = 10;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::atoi(argv[i + 1]);
    Vell::Time::targetFrameRate = 60;
    Vell::Engine::Run(frames);
    std::printf("engine stepped %d frames, %.3f s of game time\n", Vell::Time::frameCount,
                static_cast<double>(Vell::Time::time));
    return 0;
}
