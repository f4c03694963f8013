#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "App/Protobuf/Endpoints.h"
#include "App/Protobuf/Oru.pb.h"
#include "Oru/BuildSecrets.h"

namespace PlayServer {

class PlayerStore;

struct Options {
    std::filesystem::path dataDir;  // holds players.sqlite
    int port = 0;                   // 0 picks a free one
    bool developer = false;         // GM requests are refused without it
    // Shared with the client's gift-code setting; the same default.
    std::string giftCodeSigningKey = Oru::BuildSecrets::kGiftCodeSigningKey;
    // The token that the desktop Quick channel hands out; a Quick account is
    // verified only with it.
    std::string quickToken = "local";
    // The key the Quick channel signs its paid notices with; the same default
    // as the desktop's local channel.
    std::string quickPayNoticeKey = Oru::BuildSecrets::kQuickPayNoticeKey;
    // The compiled design data the game services take costs and grants from;
    // the build's own by default.
    std::string designData = ORU_PLAYSERVER_DESIGN_DATA;
    // The words no player name may hold, one a line: the client's own list,
    // read when the process has none yet.
    std::string wordList = ORU_PLAYSERVER_WORD_LIST;
    // The game's font file (fonts-wqy-microhei); a name holding a character
    // it cannot draw is refused. Empty: looked for where the client looks.
    std::string nameFont = {};
    // Unix seconds; the system clock when empty (tests drive their own).
    std::function<std::int64_t()> clock = nullptr;
    // Runs once for each account the server creates, before its first login
    // reply: a tool that wants a prepared player fills its state here.
    std::function<void(PlayerStore&, std::int64_t userId)> onNewPlayer = nullptr;
    // The framework functions the server's switches list as off; every other one is on.
    std::vector<::Oru::GameFunction> closedFunctions = {};
    // How long a connection waits for a request, its first one included: a
    // game on a loaded machine can connect one frame and send the next, and a
    // connection closed before it sends gets an empty reply. A waiting
    // connection holds no worker; once its request begins, its header has two
    // seconds and the whole request ten.
    int keepAliveSeconds = 1;
    // How long a request waits for the database while another connection to
    // it (a maintenance script, a backup) holds it locked; past it the
    // request is refused with errCode -2.
    int storeBusyMilliseconds = 5000;
};

// A local game server on 127.0.0.1 speaking the client's envelopes.
class Server {
public:
    explicit Server(Options options);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds and serves on a thread of its own; false when binding failed.
    bool Start();
    // Binds the configured port; false with the reason (a port another
    // program holds, say) when it cannot.
    bool Bind(std::string* error);
    // Serves on the calling thread, after Bind, until Stop.
    bool Serve();
    void Stop();
    int Port() const;
    // Every route's path and request field, service by service.
    std::vector<Oru::Endpoints::Endpoint> Routes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The request envelope fields the server's routes carry, and those it does
// not serve yet (answered with errCode -1).
std::vector<std::string_view> ServedFields(const Server& server);
const std::vector<std::string_view>& NotYetServedFields();

}  // namespace PlayServer
