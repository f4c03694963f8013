#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct sqlite3;

namespace PlayServer {

struct Player {
    std::int64_t userId = 0;
    int authSource = 0;
    std::string authId;
    std::string accessToken;
    std::int64_t createAt = 0;
};

// Each player's state in one SQLite file under the data directory. Every
// statement is prepared with bound values: request text never becomes SQL.
class PlayerStore {
public:
    explicit PlayerStore(const std::filesystem::path& dataDir);
    ~PlayerStore();
    PlayerStore(const PlayerStore&) = delete;
    PlayerStore& operator=(const PlayerStore&) = delete;

    std::optional<Player> FindByAuth(int authSource, const std::string& authId);
    std::optional<Player> FindById(std::int64_t userId);
    Player Create(int authSource, const std::string& authId, std::int64_t now);
    // A new token for each login; the old one stops working.
    std::string IssueToken(std::int64_t userId);

private:
    sqlite3* db_ = nullptr;
};

}  // namespace PlayServer
