#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <optional>
#include <string>

#include "tools/playserver/PlayServer.h"
#include "tools/screentour/PlayerFixture.h"

// playserver [--port N] [--data DIR] [--developer] [--gift-code-key KEY] [--quick-token TOKEN]
//            [--config FILE] [--player FILE] [--transition-game]
// --player: every account the server creates starts as the prepared player of
// FILE (the screen tour's fixture), for tests that need a grown player.
// --transition-game: the login leads into the transition scene, the puzzle.
int main(int argc, char** argv) {
    PlayServer::Options options;
    options.port = 8080;
    // The process ends by signal, never through Stop: the game gets all the time it needs.
    options.keepAliveSeconds = 10;
    options.dataDir = "playserver-data";
    std::string playerFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            const std::string text = argv[++i];
            int port = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
            if (ec != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535) {
                std::fprintf(stderr, "playserver: --port wants a number from 0 to 65535, not \"%s\"\n",
                             text.c_str());
                return 2;
            }
            options.port = port;
        } else if (arg == "--data" && i + 1 < argc)
            options.dataDir = argv[++i];
        else if (arg == "--developer")
            options.developer = true;
        else if (arg == "--gift-code-key" && i + 1 < argc)
            options.giftCodeSigningKey = argv[++i];
        else if (arg == "--quick-token" && i + 1 < argc)
            options.quickToken = argv[++i];
        else if (arg == "--quick-pay-key" && i + 1 < argc)
            options.quickPayNoticeKey = argv[++i];
        else if (arg == "--config" && i + 1 < argc)
            options.designData = argv[++i];
        else if (arg == "--player" && i + 1 < argc)
            playerFile = argv[++i];
        else if (arg == "--transition-game")
            // Its switch's blacklist then names every build, so the login leads into the puzzle.
            options.closedFunctions.push_back(::Oru::GameFunction_TransitionGame);
        else {
            std::fprintf(stderr,
                         "usage: playserver [--port N] [--data DIR] [--developer] [--gift-code-key KEY] "
                         "[--quick-token TOKEN] [--quick-pay-key KEY] [--config FILE] [--player FILE] "
                         "[--transition-game]\n");
            return 2;
        }
    }
    std::optional<ScreenTour::PlayerFixture> player;
    if (!playerFile.empty()) {
        try {
            player = ScreenTour::PlayerFixture::Load(playerFile);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "playserver: %s\n", e.what());
            return 2;
        }
        options.onNewPlayer = [&player](PlayServer::PlayerStore& store, std::int64_t userId) {
            player->ApplyTo(store, userId, static_cast<std::int64_t>(std::time(nullptr)));
        };
    }
    PlayServer::Server server(options);
    std::string error;
    if (!server.Bind(&error)) {
        std::fprintf(stderr, "playserver: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(stderr, "playserver: http://127.0.0.1:%d, data in %s%s\n", options.port,
                 options.dataDir.string().c_str(), options.developer ? ", GM allowed" : "");
    return server.Serve() ? 0 : 1;
}
