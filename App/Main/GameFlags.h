#pragma once
#include <optional>
#include <stdexcept>
#include <string>

// The game program's command line. Every flag is known here, so a mistyped
// one is refused instead of silently starting the game without it.
struct GameFlags {
    bool help = false;
    bool headless = false;
    bool tapThrough = false;
    std::optional<int> frames;
    std::optional<std::string> screenshot;

    // Throws std::invalid_argument naming the flag at fault.
    static GameFlags Parse(int argc, const char* const* argv);
    // The flags and what each does, one per line.
    static const char* Usage();
};
