#include <cstdio>
#include <cstring>
#include <string>

#include "tools/playserver/PlayServer.h"

// playserver [--port N] [--data DIR] [--developer] [--gift-code-key KEY] [--quick-token TOKEN]
int main(int argc, char** argv) {
    PlayServer::Options options;
    options.port = 8080;
    options.dataDir = "playserver-data";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc)
            options.port = std::stoi(argv[++i]);
        else if (arg == "--data" && i + 1 < argc)
            options.dataDir = argv[++i];
        else if (arg == "--developer")
            options.developer = true;
        else if (arg == "--gift-code-key" && i + 1 < argc)
            options.giftCodeSigningKey = argv[++i];
        else if (arg == "--quick-token" && i + 1 < argc)
            options.quickToken = argv[++i];
        else {
            std::fprintf(stderr,
                         "usage: playserver [--port N] [--data DIR] [--developer] [--gift-code-key KEY] "
                         "[--quick-token TOKEN]\n");
            return 2;
        }
    }
    PlayServer::Server server(options);
    std::fprintf(stderr, "playserver: http://127.0.0.1:%d, data in %s%s\n", options.port,
                 options.dataDir.string().c_str(), options.developer ? ", GM allowed" : "");
    return server.Run() ? 0 : 1;
}
