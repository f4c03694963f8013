/*
 * Reads the command line once from left to right into a GameFlags value and throws at the first
 * argument it cannot accept. A flag with a value consumes the argument after it, and a flag given
 * twice keeps the later value. Usage is plain text, separate from the parser, so a change to one
 * has to be carried over to the other by hand.
 */
#include "App/Main/GameFlags.h"

#include <charconv>
#include <string_view>

GameFlags GameFlags::Parse(int argc, const char* const* argv) {
    GameFlags flags;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            flags.help = true;
        } else if (arg == "--headless") {
            flags.headless = true;
        } else if (arg == "--tap-through") {
            flags.tapThrough = true;
        } else if (arg == "--screenshot") {
            // The count is tested first: argv[argc] is a null pointer, which the test for an empty
            // name would read through.
            if (i + 1 >= argc || argv[i + 1][0] == '\0')
                throw std::invalid_argument("--screenshot needs a file name");
            flags.screenshot = argv[++i];
        } else if (arg == "--frames") {
            const std::string_view value = i + 1 < argc ? std::string_view(argv[++i]) : std::string_view();
            int n = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            // from_chars stops at the first non-digit and takes no plus sign or leading space:
            // "60x" fails on end, "-5" on n <= 0, "99999999999" on ec.
            if (value.empty() || ec != std::errc() || end != value.data() + value.size() || n <= 0)
                throw std::invalid_argument("--frames needs a positive number, not \"" + std::string(value) +
                                            "\"");
            flags.frames = n;
        } else {
            throw std::invalid_argument("unknown flag \"" + std::string(arg) + "\"");
        }
    }
    return flags;
}

const char* GameFlags::Usage() {
    return "usage: oru-game [flags]\n"
           "  --help             print these flags and exit\n"
           "  --headless         step the game without a window, even where there is a display\n"
           "  --frames N         stop a headless run after N frames of 1/60 s; with --screenshot,\n"
           "                     the frames run before the picture is taken\n"
           "  --screenshot FILE  write what the window would show as a PNG and exit\n"
           "  --tap-through      press the agreement and the start button instead of waiting for\n"
           "                     the player; with --screenshot, the picture is taken once the\n"
           "                     main screen is up (N frames after it, 60 by default)\n";
}
