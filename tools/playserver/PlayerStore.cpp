/*
 * Keeps players, payments, archives, items, records, battles and the arena in one SQLite file,
 * reached through the single connection db_ that the constructor opens and the destructor closes.
 * Methods share one pattern: prepare a Statement, bind its parameters, step it, and copy the
 * columns out before the statement is finalized at the end of its scope. SQLite failures noticed
 * while preparing or stepping surface as std::runtime_error, while an absent row is an empty
 * optional, an empty list or false. Work that must land whole goes through Atomically or KeepIf,
 * which nest, so a caller can wrap several store calls in one unit.
 */
#include "tools/playserver/PlayerStore.h"

#include <fmt/format.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include <map>
#include <stdexcept>

namespace PlayServer {

namespace {

// Owns one prepared statement for the length of a scope. Parameters count from 1 and result
// columns from 0, as in SQLite itself, so the first ? is Bind(1, ...) and the first selected
// column is Int(0).
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        // A throw here skips the destructor, which is harmless: SQLite sets stmt_ to null when
        // preparing fails, so there is nothing to finalize.
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    // A copy would finalize the same stmt_ a second time.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& Bind(int i, std::int64_t v) {
        sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    Statement& Bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite take its own copy at once, so a temporary string may be
        // bound and die before Step runs.
        sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& BindBlob(int i, const std::string& v) {
        sqlite3_bind_blob(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    std::string Blob(int col) const {
        const auto* b = static_cast<const char*>(sqlite3_column_blob(stmt_, col));
        // SQLite returns a null pointer both for NULL and for a zero-length blob, so the two read
        // alike as an empty string. The length is asked for after the pointer, since fetching the
        // value may convert it and change its size.
        return b ? std::string(b, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
    }
    // True means a row is ready to read, false that the statement has finished. A write does its
    // work in its one Step call and yields false, so writers ignore the result; a broken
    // constraint or a lock held past the busy timeout throws.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw std::runtime_error(std::string("sqlite step failed: ") + sqlite3_errstr(rc));
        return rc == SQLITE_ROW;
    }
    std::int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }
    std::string Text(int col) const {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Read picks columns by position, so this order and its indexes must change together. The seed is
// left out and is reached only through Seed.
constexpr const char* kColumns = "userId, authSource, authId, accessToken, createAt";

Player Read(const Statement& s) {
    return {s.Int(0), static_cast<int>(s.Int(1)), s.Text(2), s.Text(3), s.Int(4)};
}

Transaction ReadTransaction(const Statement& s) {
    return {s.Text(0),
            s.Int(1),
            s.Text(2),
            s.Text(3),
            static_cast<int>(s.Int(4)),
            static_cast<int>(s.Int(5)),
            static_cast<int>(s.Int(6)),
            s.Int(7)};
}

// The same order serves ReadTransaction's indexes and the columns of the transactions table, which
// SaveTransaction fills by position.
constexpr const char* kTransactionColumns =
    "id, userId, productId, packageId, cents, channel, status, createTs";

// Expects the columns hash, key, data, progress, as both archive queries select them.
Archive ReadArchive(const Statement& s) {
    return {s.Text(0), s.Text(1), s.Text(2), static_cast<int>(s.Int(3))};
}

std::string RandomBytes(std::size_t n) {
    std::string bytes(n, '\0');
    // RAND_bytes reports success only with 1; any other result throws, so a token or seed is never
    // built from the zeroes the buffer starts with.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(n)) != 1)
        throw std::runtime_error("no random bytes");
    return bytes;
}

// Runs SQL that returns no rows of interest; the text may hold several statements separated by
// semicolons, which KeepIf's savepoint undo relies on.
void Run(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message belongs to SQLite, so it is copied into text before being freed, and the
        // throw comes last.
        const std::string text = std::string("sqlite: ") + sql + ": " + (error ? error : "failed");
        sqlite3_free(error);
        throw std::runtime_error(text);
    }
}

// Undoing a unit that failed already, whose failure is the one to report.
void RunQuietly(sqlite3* db, const char* sql) {
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

}  // namespace

// Gives 48 lowercase hex digits, two for each of 24 random bytes: a byte of 0xA7 becomes "a7".
std::string RandomToken() {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (const char c : RandomBytes(24)) {
        // Plain char may be signed, and a byte above 127 would then shift to a negative index into
        // hex.
        const auto b = static_cast<unsigned char>(c);
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

PlayerStore::PlayerStore(const std::filesystem::path& dataDir, int busyMilliseconds) {
    std::filesystem::create_directories(dataDir);
    const std::string file = (dataDir / "players.sqlite").string();
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it must still be closed.
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + file);
    }
    // Sets how long a statement retries while another connection holds the lock; after that it
    // fails with a busy error, which Step or Run turns into an exception.
    sqlite3_busy_timeout(db_, busyMilliseconds);
    // IF NOT EXISTS leaves a table from an older file as it is, so a column added here reaches
    // existing files only through a separate ALTER TABLE, as done for seed below. Several saves
    // insert without naming columns, so the column order of transactions, archives and battles
    // must match their binds.
    const char* schema =
        "CREATE TABLE IF NOT EXISTS players (userId INTEGER PRIMARY KEY AUTOINCREMENT, authSource INTEGER "
        "NOT NULL,"
        " authId TEXT NOT NULL, accessToken TEXT NOT NULL DEFAULT '', createAt INTEGER NOT NULL,"
        " seed BLOB, UNIQUE(authSource, authId));"
        "CREATE TABLE IF NOT EXISTS transactions (id TEXT PRIMARY KEY, userId INTEGER NOT NULL, productId "
        "TEXT NOT NULL,"
        " packageId TEXT NOT NULL, cents INTEGER NOT NULL, channel INTEGER NOT NULL, status INTEGER NOT NULL,"
        " createTs INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS channel_paid (id TEXT PRIMARY KEY);"
        "CREATE TABLE IF NOT EXISTS archives (userId INTEGER PRIMARY KEY, hash TEXT NOT NULL, key TEXT NOT "
        "NULL,"
        " data BLOB NOT NULL, progress INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS redemptions (userId INTEGER NOT NULL, code TEXT NOT NULL,"
        " PRIMARY KEY(userId, code));"
        "CREATE TABLE IF NOT EXISTS items (userId INTEGER NOT NULL, id INTEGER NOT NULL, num INTEGER NOT "
        "NULL,"
        " PRIMARY KEY(userId, id));"
        "CREATE TABLE IF NOT EXISTS records (userId INTEGER NOT NULL, kind TEXT NOT NULL, data BLOB NOT NULL,"
        " PRIMARY KEY(userId, kind));"
        "CREATE TABLE IF NOT EXISTS battles (userId INTEGER PRIMARY KEY, kind INTEGER NOT NULL,"
        " chapterId INTEGER NOT NULL, startedAt INTEGER NOT NULL, syncedSeconds INTEGER NOT NULL,"
        " offsetSeconds INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS arena (arenaId INTEGER PRIMARY KEY, userId INTEGER NOT NULL,"
        " points INTEGER NOT NULL, loadout BLOB NOT NULL);";
    char* error = nullptr;
    if (sqlite3_exec(db_, schema, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string text = error ? error : "schema failed";
        sqlite3_free(error);
        throw std::runtime_error(text);
    }
    // A file from before seeds were kept: its players get theirs when first asked.
    bool seeded = false;
    // Column 1 of table_info is the column name. The statement lives only for the loop, so it is
    // finalized before ALTER TABLE changes the table it describes.
    for (Statement columns(db_, "PRAGMA table_info(players)"); columns.Step();)
        seeded = seeded || columns.Text(1) == "seed";
    if (!seeded) Statement(db_, "ALTER TABLE players ADD COLUMN seed BLOB").Step();
}

PlayerStore::~PlayerStore() {
    // sqlite3_close refuses while statements are still open; each Statement here is local to a
    // method, so none outlives its call.
    sqlite3_close(db_);
}

std::optional<Player> PlayerStore::FindByAuth(int authSource, const std::string& authId) {
    Statement s(db_,
                fmt::format("SELECT {} FROM players WHERE authSource = ? AND authId = ?", kColumns).c_str());
    s.Bind(1, authSource).Bind(2, authId);
    if (!s.Step()) return std::nullopt;
    return Read(s);
}

std::optional<Player> PlayerStore::FindById(std::int64_t userId) {
    Statement s(db_, fmt::format("SELECT {} FROM players WHERE userId = ?", kColumns).c_str());
    s.Bind(1, userId);
    if (!s.Step()) return std::nullopt;
    return Read(s);
}

// A second account with the same authSource and authId breaks the UNIQUE constraint, so Step
// throws and the unit is undone; callers look with FindByAuth first if the account may exist.
Player PlayerStore::Create(int authSource, const std::string& authId, std::int64_t now) {
    std::optional<Player> made;
    Atomically([&] {
        Statement s(db_, "INSERT INTO players (authSource, authId, createAt, seed) VALUES (?, ?, ?, ?)");
        s.Bind(1, authSource).Bind(2, authId).Bind(3, now).BindBlob(4, RandomBytes(kSeedBytes));
        s.Step();
        // userId is the table's INTEGER PRIMARY KEY, so the last inserted rowid is the new userId.
        // Reading the row back fills in defaults such as the empty accessToken.
        made = FindById(sqlite3_last_insert_rowid(db_));
    });
    return *made;
}

std::string PlayerStore::Seed(std::int64_t userId) {
    Statement read(db_, "SELECT seed FROM players WHERE userId = ?");
    read.Bind(1, userId);
    if (!read.Step()) throw std::runtime_error("no player " + std::to_string(userId) + " to draw for");
    std::string seed = read.Blob(0);
    // A NULL seed reads as an empty string and fails this size test, so it is drawn and stored
    // once; later calls return the stored bytes, which keeps a player's seed stable.
    if (seed.size() == kSeedBytes) return seed;
    seed = RandomBytes(kSeedBytes);
    SetSeedForTest(userId, seed);
    return seed;
}

void PlayerStore::SetSeedForTest(std::int64_t userId, const std::string& seed) {
    Statement s(db_, "UPDATE players SET seed = ? WHERE userId = ?");
    s.BindBlob(1, seed).Bind(2, userId);
    s.Step();
}

// Each player row holds one token, so issuing a new one replaces the previous.
std::string PlayerStore::IssueToken(std::int64_t userId) {
    const std::string token = RandomToken();
    Statement s(db_, "UPDATE players SET accessToken = ? WHERE userId = ?");
    s.Bind(1, token).Bind(2, userId);
    s.Step();
    return token;
}

// Replaces the whole row with the same id, so a status change is saved by passing the full
// transaction again, not just the changed field.
void PlayerStore::SaveTransaction(const Transaction& t) {
    Statement s(db_, "INSERT OR REPLACE INTO transactions VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    s.Bind(1, t.id)
        .Bind(2, t.userId)
        .Bind(3, t.productId)
        .Bind(4, t.packageId)
        .Bind(5, std::int64_t{t.cents});
    s.Bind(6, std::int64_t{t.channel}).Bind(7, std::int64_t{t.status}).Bind(8, t.createTs);
    s.Step();
}

std::optional<Transaction> PlayerStore::FindTransaction(const std::string& id) {
    Statement s(db_, fmt::format("SELECT {} FROM transactions WHERE id = ?", kTransactionColumns).c_str());
    s.Bind(1, id);
    if (!s.Step()) return std::nullopt;
    return ReadTransaction(s);
}

// The presence of a row is the flag, so marking the same id twice changes nothing. The table is
// separate from transactions and does not require a saved transaction with that id.
void PlayerStore::MarkChannelPaid(const std::string& id) {
    Statement s(db_, "INSERT OR IGNORE INTO channel_paid VALUES (?)");
    s.Bind(1, id);
    s.Step();
}

bool PlayerStore::IsChannelPaid(const std::string& id) {
    Statement s(db_, "SELECT 1 FROM channel_paid WHERE id = ?");
    s.Bind(1, id);
    return s.Step();
}

// Lists those with a status below 3, oldest first, with id settling equal times. Status 2 appears
// here and is also counted by CompletedPayments.
std::vector<Transaction> PlayerStore::UnfinishedTransactions(std::int64_t userId) {
    Statement s(
        db_, fmt::format("SELECT {} FROM transactions WHERE userId = ? AND status < 3 ORDER BY createTs, id",
                         kTransactionColumns)
                 .c_str());
    s.Bind(1, userId);
    std::vector<Transaction> out;
    while (s.Step()) out.push_back(ReadTransaction(s));
    return out;
}

int PlayerStore::CompletedPayments(std::int64_t userId) {
    Statement s(db_, "SELECT COUNT(*) FROM transactions WHERE userId = ? AND status >= 2 AND status <= 3");
    s.Bind(1, userId);
    // COUNT(*) yields a row even when nothing matches, so the result of Step needs no check and
    // the count is then 0.
    s.Step();
    return static_cast<int>(s.Int(0));
}

// userId is the primary key, so a player has one archive and saving replaces it.
void PlayerStore::SaveArchive(std::int64_t userId, const Archive& a) {
    Statement s(db_, "INSERT OR REPLACE INTO archives VALUES (?, ?, ?, ?, ?)");
    s.Bind(1, userId).Bind(2, a.hash).Bind(3, a.key).Bind(4, a.data).Bind(5, std::int64_t{a.progress});
    s.Step();
}

std::optional<Archive> PlayerStore::FindArchive(std::int64_t userId) {
    Statement s(db_, "SELECT hash, key, data, progress FROM archives WHERE userId = ?");
    s.Bind(1, userId);
    if (!s.Step()) return std::nullopt;
    return ReadArchive(s);
}

std::optional<Archive> PlayerStore::FindArchiveByKey(const std::string& key) {
    Statement s(db_, "SELECT hash, key, data, progress FROM archives WHERE key = ?");
    s.Bind(1, key);
    if (!s.Step()) return std::nullopt;
    return ReadArchive(s);
}

bool PlayerStore::Redeem(std::int64_t userId, const std::string& code) {
    Statement s(db_, "INSERT OR IGNORE INTO redemptions VALUES (?, ?)");
    s.Bind(1, userId).Bind(2, code);
    s.Step();
    // An ignored insert changes no rows: the first use of a code by a player gives 1 and true, a
    // repeat gives 0 and false. The count belongs to the connection's latest write, so it must be
    // read before another one runs.
    return sqlite3_changes(db_) == 1;
}

// Items spent down to nothing still appear, with num 0, because Spend keeps their rows.
std::vector<::App::ItemInfoData> PlayerStore::Items(std::int64_t userId) {
    Statement s(db_, "SELECT id, num FROM items WHERE userId = ? ORDER BY id");
    s.Bind(1, userId);
    std::vector<::App::ItemInfoData> out;
    while (s.Step()) {
        ::App::ItemInfoData& item = out.emplace_back();
        item.set_id(static_cast<std::int32_t>(s.Int(0)));
        item.set_num(s.Int(1));
    }
    return out;
}

// Adds rewards to the balances and returns the new totals, not the amounts added, one entry per
// item in ascending id. Totals are worked out before anything is written, so a bad count or an
// overflow throws with no row changed.
std::vector<::App::ItemInfoData> PlayerStore::Grant(
    std::int64_t userId, const std::vector<std::pair<std::int32_t, std::int64_t>>& rewards) {
    std::map<std::int32_t, std::int64_t> balances;
    for (const auto& [id, count] : rewards) {
        if (count <= 0) throw std::runtime_error("grant of a count below 1 for item " + std::to_string(id));
        // An item listed twice is read from the table once and then summed in memory: with a
        // balance of 10, rewards of 3 and 4 for the same id give 13, then 17, and a single write.
        auto [it, fresh] = balances.try_emplace(id, 0);
        if (fresh) {
            Statement s(db_, "SELECT num FROM items WHERE userId = ? AND id = ?");
            s.Bind(1, userId).Bind(2, std::int64_t{id});
            if (s.Step()) it->second = s.Int(0);
        }
        if (__builtin_add_overflow(it->second, count, &it->second))
            throw std::runtime_error("balance overflow for item " + std::to_string(id));
    }
    std::vector<::App::ItemInfoData> out;
    // The rows are written as one unit, so a failure partway leaves none of the new balances
    // behind.
    Atomically([&] {
        for (const auto& [id, num] : balances) {
            Statement s(db_, "INSERT OR REPLACE INTO items (userId, id, num) VALUES (?, ?, ?)");
            s.Bind(1, userId).Bind(2, std::int64_t{id}).Bind(3, num);
            s.Step();
            ::App::ItemInfoData& item = out.emplace_back();
            item.set_id(id);
            item.set_num(num);
        }
    });
    return out;
}

std::optional<std::vector<::App::ItemInfoData>> PlayerStore::Spend(std::int64_t userId, std::int32_t itemId,
                                                                   std::int64_t count) {
    // A negative count would raise the balance. Zero passes and returns the balance unchanged.
    if (count < 0) return std::nullopt;
    Statement read(db_, "SELECT num FROM items WHERE userId = ? AND id = ?");
    read.Bind(1, userId).Bind(2, std::int64_t{itemId});
    // An item with no row counts as a balance of 0.
    const std::int64_t balance = read.Step() ? read.Int(0) : 0;
    if (balance < count) return std::nullopt;
    Statement s(db_, "INSERT OR REPLACE INTO items (userId, id, num) VALUES (?, ?, ?)");
    // The earlier checks guarantee 0 <= count <= balance, so this can neither overflow nor go
    // below zero: 10 less 4 stores 6, and a count of 11 has already been refused without a write.
    s.Bind(1, userId).Bind(2, std::int64_t{itemId}).Bind(3, balance - count);
    s.Step();
    std::vector<::App::ItemInfoData> out(1);
    out[0].set_id(itemId);
    out[0].set_num(balance - count);
    return out;
}

// An empty optional means no such record, while a record saved with empty data comes back as an
// empty string.
std::optional<std::string> PlayerStore::Record(std::int64_t userId, const std::string& kind) {
    Statement s(db_, "SELECT data FROM records WHERE userId = ? AND kind = ?");
    s.Bind(1, userId).Bind(2, kind);
    if (!s.Step()) return std::nullopt;
    return s.Blob(0);
}

std::vector<std::pair<std::string, std::string>> PlayerStore::Records(std::int64_t userId) {
    Statement s(db_, "SELECT kind, data FROM records WHERE userId = ? ORDER BY kind");
    s.Bind(1, userId);
    std::vector<std::pair<std::string, std::string>> out;
    while (s.Step()) out.emplace_back(s.Text(0), s.Blob(1));
    return out;
}

std::vector<std::pair<std::int64_t, std::string>> PlayerStore::RecordsOfKind(const std::string& kind) {
    Statement s(db_, "SELECT userId, data FROM records WHERE kind = ? ORDER BY userId");
    s.Bind(1, kind);
    std::vector<std::pair<std::int64_t, std::string>> out;
    while (s.Step()) out.emplace_back(s.Int(0), s.Blob(1));
    return out;
}

// Holds one record per player and kind; saving again replaces the data whole.
void PlayerStore::SaveRecord(std::int64_t userId, const std::string& kind, const std::string& data) {
    Statement s(db_, "INSERT OR REPLACE INTO records (userId, kind, data) VALUES (?, ?, ?)");
    s.Bind(1, userId).Bind(2, kind).BindBlob(3, data);
    s.Step();
}

std::vector<ArenaEntry> PlayerStore::ArenaLadder() {
    // Equal points are settled by the lower arenaId, which keeps the ladder's order the same from
    // one call to the next.
    Statement s(db_, "SELECT arenaId, userId, points, loadout FROM arena ORDER BY points DESC, arenaId");
    std::vector<ArenaEntry> out;
    while (s.Step()) out.push_back({s.Int(0), s.Int(1), s.Int(2), s.Blob(3)});
    return out;
}

std::optional<ArenaEntry> PlayerStore::FindArenaEntry(std::int64_t arenaId) {
    Statement s(db_, "SELECT arenaId, userId, points, loadout FROM arena WHERE arenaId = ?");
    s.Bind(1, arenaId);
    if (!s.Step()) return std::nullopt;
    return ArenaEntry{s.Int(0), s.Int(1), s.Int(2), s.Blob(3)};
}

void PlayerStore::SaveArenaEntry(const ArenaEntry& e) {
    Statement s(db_, "INSERT OR REPLACE INTO arena (arenaId, userId, points, loadout) VALUES (?, ?, ?, ?)");
    s.Bind(1, e.arenaId).Bind(2, e.userId).Bind(3, e.points).BindBlob(4, e.loadout);
    s.Step();
}

// Unlike SaveArenaEntry, leaves an existing entry with this arenaId untouched and returns false,
// so it can seed the ladder without overwriting points or loadout.
bool PlayerStore::AddArenaEntry(const ArenaEntry& e) {
    Statement s(db_, "INSERT OR IGNORE INTO arena (arenaId, userId, points, loadout) VALUES (?, ?, ?, ?)");
    s.Bind(1, e.arenaId).Bind(2, e.userId).Bind(3, e.points).BindBlob(4, e.loadout);
    s.Step();
    return sqlite3_changes(db_) == 1;
}

std::optional<OpenBattle> PlayerStore::FindOpenBattle(std::int64_t userId) {
    Statement s(
        db_, "SELECT kind, chapterId, startedAt, syncedSeconds, offsetSeconds FROM battles WHERE userId = ?");
    s.Bind(1, userId);
    if (!s.Step()) return std::nullopt;
    return OpenBattle{static_cast<int>(s.Int(0)), static_cast<std::int32_t>(s.Int(1)), s.Int(2),
                      static_cast<std::int32_t>(s.Int(3)), static_cast<std::int32_t>(s.Int(4))};
}

// The table is keyed by userId, so a player has at most one open battle and saving another
// replaces it. Binds follow the table's column order.
void PlayerStore::SaveOpenBattle(std::int64_t userId, const OpenBattle& b) {
    Statement s(db_, "INSERT OR REPLACE INTO battles VALUES (?, ?, ?, ?, ?, ?)");
    s.Bind(1, userId).Bind(2, std::int64_t{b.kind}).Bind(3, std::int64_t{b.chapterId}).Bind(4, b.startedAt);
    s.Bind(5, std::int64_t{b.syncedSeconds}).Bind(6, std::int64_t{b.offsetSeconds});
    s.Step();
}

// Does nothing when the player has no open battle.
void PlayerStore::CloseBattle(std::int64_t userId) {
    Statement s(db_, "DELETE FROM battles WHERE userId = ?");
    s.Bind(1, userId);
    s.Step();
}

// Keeps the unit unless steps throws; the exception then reaches the caller after the undo.
void PlayerStore::Atomically(const std::function<void()>& steps) {
    KeepIf([&] {
        steps();
        return true;
    });
}

// Runs steps as one unit, keeps its writes when it returns true and undoes them when it returns
// false or throws. A kept inner unit is still provisional: if the unit around it is undone, its
// writes go too.
bool PlayerStore::KeepIf(const std::function<bool()>& steps) {
    // Inside an open transaction a unit is a savepoint; savepoints of one
    // name nest, each undo and release reaching the innermost.
    const bool outermost = sqlite3_get_autocommit(db_) != 0;
    // BEGIN IMMEDIATE takes the write lock at the start, so waiting for another connection happens
    // before steps runs and not at its first write.
    Run(db_, outermost ? "BEGIN IMMEDIATE" : "SAVEPOINT unit");
    // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE must follow to
    // remove it.
    const char* undo = outermost ? "ROLLBACK" : "ROLLBACK TO unit; RELEASE unit";
    bool keep = false;
    try {
        keep = steps();
        // Stays inside the try block so that a failed COMMIT, which can leave the transaction
        // open, is rolled back as well.
        if (keep) Run(db_, outermost ? "COMMIT" : "RELEASE unit");
    } catch (...) {
        // SQLite may already have rolled back by itself after some errors, such as a full disk,
        // and ROLLBACK then fails; ignoring that lets the first exception through.
        RunQuietly(db_, undo);
        throw;
    }
    // Not quietly: a unit left open would swallow every later one.
    if (!keep) Run(db_, undo);
    return keep;
}

}  // namespace PlayServer
