#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "App/Config/Tables.h"
#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "tools/playserver/PlayServer.h"
#include "tools/playserver/PlayerStore.h"

namespace PlayServer::Test {

struct Account {
    std::int64_t userId = 0;
    std::string token;
};

// What the server keeps of one player, compared whole: a refused request
// must leave every part of it as it was.
struct StoredState {
    std::string accessToken;
    std::map<std::int32_t, std::int64_t> items;
    std::map<std::string, std::string> records;
    std::string openBattle;                 // "kind/chapter/start/synced/offset", empty when none
    std::string archive;                    // "hash/progress", empty when none
    std::vector<std::string> transactions;  // "id/status" of the unfinished ones
    int completedPayments = 0;

    bool operator==(const StoredState&) const = default;
};
// Every player of the server, by user id.
using ServerState = std::map<std::int64_t, StoredState>;
std::ostream& operator<<(std::ostream& out, const StoredState& state);

struct RawReply {
    int status = 0;  // 0 when no reply came
    std::string body;
};

// A client that sends what it likes: the play server on 127.0.0.1 and a free
// port, on a clock the test sets, with envelopes posted straight to its
// routes as anyone holding the device could, and the players' stored state
// read back from the server's own database.
class ForgedClient {
public:
    // `designData` is the compiled design data the server runs on.
    explicit ForgedClient(bool developer = false, const std::string& designData = ORU_PLAYSERVER_DESIGN_DATA);
    ~ForgedClient();
    ForgedClient(const ForgedClient&) = delete;
    ForgedClient& operator=(const ForgedClient&) = delete;

    // Registers (or logs in) a visitor; requests go out as it from then on.
    // A new account's seed is replaced by one the test knows (its authId,
    // padded), so that its draws are the same on every run, unless the test
    // wants the secret one the server gave it.
    Account Register(const std::string& authId, bool knownSeed = true);
    // Posts the envelope to "api/v1/<path>" with the sender's head, unless it
    // carries a head of its own, and decodes the reply.
    ::Server::ServerMessage Send(const std::string& path, ::Client::ClientMessage request);
    // Posts bytes as they are; chunked leaves the length out, gzip compresses.
    RawReply Post(const std::string& path, const std::string& body, bool chunked = false, bool gzip = false);

    // Posts a channel's paid notice as it is; the HTTP status (0 when none came).
    int ChannelNotice(const std::string& body);
    // The channel's rightly signed notice that the order was paid.
    int ChannelPaid(const std::string& transactionId);
    // An order opened by the sender taken through the channel's paid notice
    // and the verification to its reward step; the reward step's reply.
    ::Server::ServerMessage PaidAndRewarded(const std::string& transactionId);

    ServerState State();
    // Stops the server and starts a new one on the same database, as a restart would.
    void Restart();
    // A connection of its own to the server's database: what a test writes
    // here, the next request finds.
    PlayerStore& Store() { return *store_; }
    // Runs SQL on the server's database as it is, for a test that makes the
    // database fail the way a full disk would (a trigger that aborts a write).
    void RunSql(const std::string& sql);
    // The server's database file, for a test that opens a connection of its own.
    std::filesystem::path DatabaseFile() const { return dataDir_ / "players.sqlite"; }
    const cfg::Tables& Tables() const { return *tables_; }

    // Shorthands over the store for the sender.
    std::int32_t ItemId(const std::string& flag) const;
    std::int64_t Balance(std::int32_t itemId);
    void SetBalance(std::int32_t itemId, std::int64_t count);
    template <class T>
    T Record(const std::string& kind) {
        T msg;
        if (auto data = store_->Record(sender.userId, kind)) msg.ParseFromString(*data);
        return msg;
    }
    template <class T>
    void SetRecord(const std::string& kind, const T& msg) {
        store_->SaveRecord(sender.userId, kind, msg.SerializeAsString());
    }
    void SetPassedChapter(std::int32_t chapter);
    void SetChapterProgress(std::int32_t chapter, std::int32_t seconds);
    void SetTaskProgress(std::int32_t taskId, std::int32_t progress);

    // Unix seconds of the server's clock; 2023-11-14 22:13:20 UTC to begin with.
    std::atomic<std::int64_t> now{1'700'000'000};
    Account sender;
    // The server's switches that are off from the next Restart on.
    std::vector<::Oru::GameFunction> closedFunctions;
    // The server's wait for a database another connection holds, from the next Restart on.
    int storeBusyMilliseconds = Options{}.storeBusyMilliseconds;
    // The font names are checked against from the next Restart on; empty, the game's own.
    std::string nameFont = {};
    // What one step of a test leaves for a later one (a transaction id, say).
    std::map<std::string, std::string> notes;

private:
    void StartServer();

    bool developer_ = false;
    std::string designData_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Server> server_;
    std::unique_ptr<PlayerStore> store_;
    std::shared_ptr<const cfg::Tables> tables_;
};

}  // namespace PlayServer::Test
