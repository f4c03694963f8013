#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "App/Protobuf/App.pb.h"
#include "tools/playserver/Records.h"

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
struct Transaction {
    std::string id;
    std::int64_t userId = 0;
    std::string productId;
    std::string packageId;
    int cents = 0;
    int channel = 0;
    int status = 0;
    std::int64_t createTs = 0;
};

struct Archive {
    std::string hash;
    std::string key;  // the unguessable part of its download address
    std::string data;
    int progress = 0;
};

// A chapter or elite battle the server admitted and has not had the result of.
struct OpenBattle {
    int kind = 0;  // 1 chapter, 2 elite chapter
    std::int32_t chapterId = 0;
    std::int64_t startedAt = 0;
    std::int32_t syncedSeconds = 0;  // battle time the minute drops were paid up to
    std::int32_t offsetSeconds = 0;  // the minutes a quick battle skips
};

// One entry of the arena ladder: a player's (userId above 0) or a robot's
// (userId 0), its score and the loadout others fight, an encoded
// ArenaPlayerBattleInfoData.
struct ArenaEntry {
    std::int64_t arenaId = 0;
    std::int64_t userId = 0;
    std::int64_t points = 0;
    std::string loadout;

    bool operator==(const ArenaEntry&) const = default;
};

// 48 random hex digits.
std::string RandomToken();

// The bytes of a player's secret seed, drawn from OpenSSL's random source.
inline constexpr std::size_t kSeedBytes = 32;

class PlayerStore {
public:
    // How long a statement waits while another connection to the file (a
    // maintenance script, a backup) holds it locked, before it fails.
    static constexpr int kBusyMilliseconds = 5000;

    explicit PlayerStore(const std::filesystem::path& dataDir, int busyMilliseconds = kBusyMilliseconds);
    ~PlayerStore();
    PlayerStore(const PlayerStore&) = delete;
    PlayerStore& operator=(const PlayerStore&) = delete;

    std::optional<Player> FindByAuth(int authSource, const std::string& authId);
    std::optional<Player> FindById(std::int64_t userId);
    // A new account with its secret seed, in one unit.
    Player Create(int authSource, const std::string& authId, std::int64_t now);
    // The player's secret seed, which its random draws start from; it never
    // leaves the server. A player stored before seeds were kept is given one
    // now, kept with the caller's transaction. Throws for an unknown player.
    std::string Seed(std::int64_t userId);
    // Tests only: a seed the test knows, so that its draws can be foretold.
    void SetSeedForTest(std::int64_t userId, const std::string& seed);
    // A new token for each login; the old one stops working.
    std::string IssueToken(std::int64_t userId);

    void SaveTransaction(const Transaction& t);
    std::optional<Transaction> FindTransaction(const std::string& id);
    std::vector<Transaction> UnfinishedTransactions(std::int64_t userId);
    // The channel's word that an order was paid, kept apart from the order.
    void MarkChannelPaid(const std::string& id);
    bool IsChannelPaid(const std::string& id);
    int CompletedPayments(std::int64_t userId);

    void SaveArchive(std::int64_t userId, const Archive& archive);
    std::optional<Archive> FindArchive(std::int64_t userId);
    std::optional<Archive> FindArchiveByKey(const std::string& key);

    // False when this player has redeemed the code already.
    bool Redeem(std::int64_t userId, const std::string& code);

    // The player's balances, by item id; items never granted are absent.
    std::vector<::App::ItemInfoData> Items(std::int64_t userId);
    // Adds the counts and returns the balances after the change, one record
    // per item id. Throws, changing nothing, when a count is not positive or
    // a balance would overflow.
    std::vector<::App::ItemInfoData> Grant(std::int64_t userId,
                                           const std::vector<std::pair<std::int32_t, std::int64_t>>& rewards);

    // Takes the counts; nothing, changing nothing, when a balance is short.
    std::optional<std::vector<::App::ItemInfoData>> Spend(std::int64_t userId, std::int32_t itemId,
                                                          std::int64_t count);

    // A feature's record of the player, as the encoded message it keeps.
    std::optional<std::string> Record(std::int64_t userId, const std::string& kind);
    void SaveRecord(std::int64_t userId, const std::string& kind, const std::string& data);
    // Every record of the player as (kind, data), by kind.
    std::vector<std::pair<std::string, std::string>> Records(std::int64_t userId);
    // Every player's record of one kind as (user id, data), by user id: for
    // what ranks or compares all players.
    std::vector<std::pair<std::int64_t, std::string>> RecordsOfKind(const std::string& kind);

    // A typed record; one absent or that does not decode is nothing, and an
    // empty value from Load.
    template <class T>
    std::optional<T> Find(std::int64_t userId, RecordOf<T> kind) {
        std::optional<std::string> data = Record(userId, kind.key);
        if (!data) return std::nullopt;
        if constexpr (std::is_same_v<T, std::string>) {
            return data;
        } else {
            T msg;
            if (!msg.ParseFromString(*data)) return std::nullopt;
            return msg;
        }
    }
    template <class T>
    T Load(std::int64_t userId, RecordOf<T> kind) {
        return Find(userId, kind).value_or(T());
    }
    template <class T>
    void Save(std::int64_t userId, RecordOf<T> kind, const T& value) {
        if constexpr (std::is_same_v<T, std::string>)
            SaveRecord(userId, kind.key, value);
        else
            SaveRecord(userId, kind.key, value.SerializeAsString());
    }

    // The arena ladder, shared by every player: best score first, the lower
    // arena id first on a tie, which is the rank order.
    std::vector<ArenaEntry> ArenaLadder();
    std::optional<ArenaEntry> FindArenaEntry(std::int64_t arenaId);
    void SaveArenaEntry(const ArenaEntry& entry);
    // Adds the entry unless its arena id is held; true when it did.
    bool AddArenaEntry(const ArenaEntry& entry);

    std::optional<OpenBattle> FindOpenBattle(std::int64_t userId);
    void SaveOpenBattle(std::int64_t userId, const OpenBattle& battle);
    void CloseBattle(std::int64_t userId);

    // Runs the steps as one SQLite transaction: all are kept, or, when one
    // throws, none. Inside another unit it is a savepoint of that one: its
    // steps are undone alone when it throws.
    void Atomically(const std::function<void()>& steps);
    // The same, keeping the steps only when they return true; false rolls
    // them back and is returned.
    bool KeepIf(const std::function<bool()>& steps);

private:
    sqlite3* db_ = nullptr;
};

}  // namespace PlayServer
