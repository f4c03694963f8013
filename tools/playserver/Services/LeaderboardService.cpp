/*
 * Serves the leaderboards and keeps the highest power each player has reported. Apart from the
 * arena, a board has no stored ranking: Entries reads the matching record of all players, Ranked
 * filters and sorts the result, and Row turns an entry into what the client shows, so a request
 * sees the records as they are now. Arena requests are passed to ArenaBoard, which does its own
 * ranking. RecordPower writes the figure that the power board later reads through the same record
 * kind.
 */
#include "tools/playserver/Services/LeaderboardService.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "tools/playserver/Services/Boards.h"
#include "tools/playserver/Services/Fighter.h"

namespace PlayServer::Services {
namespace {

using Request = ::Client::GetLeaderboardRequest;

// One player's standing on a board before it is ranked.
struct BoardEntry {
    std::int64_t userId = 0;
    std::int64_t value = 0;  // the row's RankValue
    std::int64_t order = 0;  // what ranks it, higher first; 0 or below is off the board
};

// These are the numbers a request carries in leaderboardtype. BoardFault accepts the whole range
// from the first to the last, so the values must stay without gaps and a new last board has to be
// reflected there.
enum Board : std::int32_t {
    kCommonChapter = 1,
    kEliteChapter = 2,
    kArena = 3,
    kGodWarDungeon = 4,
    kLavaSecretDungeon = 5,
    kPower = 6,
};

// The client asks for the first hundred ranks; a page is never longer.
constexpr std::int64_t kMaxPage = 100;
// The arena asks for its opponents' rows, a handful.
constexpr int kMaxIds = 100;

// A level's place in its table, from 1; 0 for an id the table lacks.
template <class Table>
std::int64_t Place(const Table* table, std::int32_t id) {
    // Without the table every level gets place 0, which Ranked takes off the board.
    if (!table) return 0;
    const auto rows = table->DataList();
    // The place is the row's position, not its id. With rows 101, 102 and 201 in that order, id
    // 201 has place 3. The order of the table's rows therefore decides who ranks higher.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->ID == id) return static_cast<std::int64_t>(i) + 1;
    return 0;
}

// Reads a whole decimal number or nothing: "120" gives 120 and "-5" gives -5, while an empty text,
// "12a", " 5" and a number too large for 64 bits give no value.
std::optional<std::int64_t> Decimal(const std::string& text) {
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // is compared too; otherwise "12a" would pass as 12.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace

std::int64_t HighestReportedPower(PlayerStore& store, std::int64_t userId) {
    const std::optional<std::string> text = store.Find(userId, Records::kHighestPower);
    // A missing record, an unreadable one and a negative one all count as 0, so callers can
    // compare with the result directly.
    return text ? std::max<std::int64_t>(Decimal(*text).value_or(0), 0) : 0;
}

// The state shared by the routes. The store is a reference and has to outlive them; the tables may
// be null, and the methods that use them check for that.
struct LeaderboardService::Impl {
    PlayerStore& store;
    std::shared_ptr<const cfg::Tables> tables;

    // Every player's standing from one kind of record; one that does not
    // decode is left off the board and logged, never the board refused.
    template <class T, class Standing>
    std::vector<BoardEntry> FromRecords(RecordOf<T> kind, Standing standing) {
        std::vector<BoardEntry> out;
        for (const auto& [userId, data] : store.RecordsOfKind(kind.key)) {
            T msg;
            if (!msg.ParseFromString(data)) {
                Log("leaderboard: the " + std::string(kind.key) + " record of player " +
                    std::to_string(userId) + " does not decode; left off the board");
                continue;
            }
            // The callback returns two numbers: the value shown to the client and the order that
            // ranks it. They are the same for chapters and differ where ids do not rise evenly.
            const auto [value, order] = standing(msg);
            out.push_back({userId, value, order});
        }
        return out;
    }

    // Gives one entry per stored record, unsorted and still with players who have achieved
    // nothing; Ranked removes those.
    std::vector<BoardEntry> Entries(std::int32_t board) {
        switch (board) {
            case kCommonChapter:
                return FromRecords(Records::kChapters, [](const ::Server::ChapterDataResponse& r) {
                    return std::pair<std::int64_t, std::int64_t>{r.passhighestchapter(),
                                                                 r.passhighestchapter()};
                });
            case kEliteChapter:
                return FromRecords(Records::kEliteChapters, [](const ::Server::EliteChapterDataResponse& r) {
                    return std::pair<std::int64_t, std::int64_t>{r.passhighestchapter(),
                                                                 r.passhighestchapter()};
                });
            case kGodWarDungeon: {
                const auto* table = tables ? tables->GodWarDungeon() : nullptr;
                return FromRecords(
                    Records::kGodWarDungeon, [table](const ::Server::GetGodWarDungeonDataResponse& r) {
                        // The level id is what the client is shown, its place in the table is what
                        // ranks it. A level with id 201 in the third row gives value 201 and order
                        // 3, and an id the table lacks gives order 0.
                        const std::int32_t level = r.godwardungeondata().passhighestlevel();
                        return std::pair<std::int64_t, std::int64_t>{level, Place(table, level)};
                    });
            }
            case kLavaSecretDungeon: {
                const auto* table = tables ? tables->LavaSecretDungeon() : nullptr;
                return FromRecords(
                    Records::kLavaSecretDungeon,
                    [table](const ::Server::GetLavaSecretDungeonDataResponse& r) {
                        const std::int32_t level = r.passhighestlevel();
                        return std::pair<std::int64_t, std::int64_t>{level, Place(table, level)};
                    });
            }
            case kPower: {
                std::vector<BoardEntry> out;
                // This record is plain decimal text and not a protobuf message, so FromRecords
                // cannot read it. Text that is no number becomes 0 and drops off the board.
                for (const auto& [userId, text] : store.RecordsOfKind(Records::kHighestPower.key)) {
                    const std::int64_t power = Decimal(text).value_or(0);
                    out.push_back({userId, power, power});
                }
                return out;
            }
            // The arena ends up here with no entries, so callers have to send it to ArenaBoard
            // before they ask for a ranking.
            default:
                return {};
        }
    }

    // The board in rank order: the first is rank 1.
    std::vector<BoardEntry> Ranked(std::int32_t board) {
        std::vector<BoardEntry> entries = Entries(board);
        // Done before the sort, because ranks are taken from positions and a player without a
        // standing must not use one up.
        std::erase_if(entries, [](const BoardEntry& e) { return e.order <= 0; });
        // Ties go to the lower user id. Users 12 and 4 with order 7 and user 30 with order 9 come
        // out as 30, 4, 12, with ranks 1, 2 and 3. std::sort does not keep equal elements in
        // place, so without the tie rule equal players could swap ranks between requests.
        std::sort(entries.begin(), entries.end(), [](const BoardEntry& a, const BoardEntry& b) {
            return a.order != b.order ? a.order > b.order : a.userId < b.userId;
        });
        return entries;
    }

    ::App::LeaderboardRankItem Row(const BoardEntry& e, std::int32_t rank) {
        ::App::LeaderboardRankItem item;
        // On these boards both id and uid are the user id.
        item.set_id(e.userId);
        item.set_rank(rank);
        item.set_rankvalue(e.value);
        item.set_uid(e.userId);
        // The looks come from the growth stored now; growth that does not
        // decode leaves the row its profile alone, never the board refused.
        try {
            if (tables) {
                // When this succeeds the row is finished. The profile lines further down are
                // reached without tables or after an exception.
                SetLooks(item, GrowthLoadout(store, *tables, e.userId));
                return item;
            }
        } catch (const std::exception& error) {
            Log("leaderboard: no looks for player " + std::to_string(e.userId) + ": " + error.what());
        }
        const ::App::IndividuationDataInfo p = StoredProfile(store, e.userId);
        item.set_name(p.name());
        item.set_headportrait(p.currheadportrait());
        item.set_headwin(p.currheadframe());
        item.set_nickname(p.currnickname());
        return item;
    }

    // The caller's own row; rank 0 when the caller is not on the board.
    ::App::LeaderboardRankItem Own(const std::vector<BoardEntry>& ranked, std::int64_t userId) {
        // The search covers the whole board, not the page asked for, so a caller at rank 250 still
        // gets the true rank next to ranks 1 to 100.
        for (std::size_t i = 0; i < ranked.size(); ++i)
            if (ranked[i].userId == userId) return Row(ranked[i], static_cast<std::int32_t>(i) + 1);
        return Row({userId, 0, 0}, 0);
    }

    // Why a request names no board this server keeps.
    static std::optional<std::string> BoardFault(const Request& r) {
        // Rejects unknown numbers first, so the code that follows has to tell apart just the arena
        // and the boards of Entries.
        if (r.leaderboardtype() < kCommonChapter || r.leaderboardtype() > kPower)
            return "board " + std::to_string(r.leaderboardtype()) + " is no board";
        // The arena board's server is the arena's own, which the arena service names.
        if (r.leaderboardtype() != kArena && r.serverid() != kServerId)
            return "server " + std::to_string(r.serverid()) + " is not this one";
        return std::nullopt;
    }

    // --- requests ------------------------------------------------------------

    void ByRange(ServiceCall& c) {
        const Request& r = c.request.getleaderboardrequest();
        if (const std::optional<std::string> fault = BoardFault(r))
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, *fault);
        const std::int64_t start = r.start(), end = r.end();
        // The order of the tests matters: once start is at least 1 and end is not below it, the
        // length cannot overflow. Both ends count, so 1 to 100 is a full page of 100 and 1 to 101
        // is refused.
        if (start < 1 || end < start || end - start + 1 > kMaxPage)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                          "ranks " + std::to_string(start) + " to " + std::to_string(end) +
                              " are no page of at most " + std::to_string(kMaxPage));
        auto* out = c.reply.mutable_getleaderboardresponse();
        if (r.leaderboardtype() == kArena) {
            // The arena returns its page and the caller's row together, so nothing is ranked here.
            ArenaRows arena =
                ArenaBoard(store, c.userId, static_cast<std::int32_t>(start), static_cast<std::int32_t>(end));
            for (::App::LeaderboardRankItem& row : arena.rows) *out->add_ranklist() = std::move(row);
            *out->mutable_myrankinfo() = std::move(arena.own);
            return Succeed(c.reply);
        }
        const std::vector<BoardEntry> ranked = Ranked(r.leaderboardtype());
        // Stops at the end of the board: on a board of 3 players, ranks 1 to 100 give 3 rows. A
        // page that starts beyond the end has no rows but still succeeds and carries the caller's
        // own row.
        for (std::int64_t rank = start; rank <= end && rank <= static_cast<std::int64_t>(ranked.size());
             ++rank)
            *out->add_ranklist() =
                Row(ranked[static_cast<std::size_t>(rank - 1)], static_cast<std::int32_t>(rank));
        // The caller is the session's player, whoever `arenaid` names.
        *out->mutable_myrankinfo() = Own(ranked, c.userId);
        Succeed(c.reply);
    }

    void ByIds(ServiceCall& c) {
        const Request& r = c.request.getleaderboardrequest();
        if (const std::optional<std::string> fault = BoardFault(r))
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, *fault);
        // Counted before repeats are removed, so a request of 101 equal ids is refused as well.
        if (r.arenaids_size() > kMaxIds)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                          std::to_string(r.arenaids_size()) + " ids, more than " + std::to_string(kMaxIds));
        std::vector<std::int64_t> ids;
        // The set spots repeats while the vector keeps the order of the request: 7, 3, 7 becomes
        // 7, 3.
        std::set<std::int64_t> listed;
        for (const std::int64_t id : r.arenaids())
            if (listed.insert(id).second) ids.push_back(id);
        auto* out = c.reply.mutable_getleaderboardresponse();
        if (r.leaderboardtype() == kArena) {
            for (::App::LeaderboardRankItem& row : ArenaBoard(store, ids))
                *out->add_ranklist() = std::move(row);
            return Succeed(c.reply);
        }
        // The other boards name their players by user id.
        const std::vector<BoardEntry> ranked = Ranked(r.leaderboardtype());
        // The outer loop runs over the ids, so rows come back in the order asked for and not by
        // rank, each with its rank on the full board. An id that is not on the board adds no row.
        for (const std::int64_t id : ids)
            for (std::size_t i = 0; i < ranked.size(); ++i)
                if (ranked[i].userId == id)
                    *out->add_ranklist() = Row(ranked[i], static_cast<std::int32_t>(i) + 1);
        Succeed(c.reply);
    }

    // No client sends it: the caller's own row alone.
    void Plain(ServiceCall& c) {
        const Request& r = c.request.getleaderboardrequest();
        if (const std::optional<std::string> fault = BoardFault(r))
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, *fault);
        // For the arena the range 1 to 1 merely fills the parameters; its rows are dropped and the
        // caller's own row is kept.
        auto* own = c.reply.mutable_getleaderboardresponse()->mutable_myrankinfo();
        *own = r.leaderboardtype() == kArena ? ArenaBoard(store, c.userId, 1, 1).own
                                             : Own(Ranked(r.leaderboardtype()), c.userId);
        Succeed(c.reply);
    }

    // The client reports each new high of its power; the board keeps the
    // highest, never lowered, and never above what the server computes of
    // the growth it keeps by the same rules.
    void RecordPower(ServiceCall& c) {
        const std::int64_t power = c.request.recordplayerhistoryhighpowerrequest().historyhighpower();
        if (power < 0)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                          "a power of " + std::to_string(power) + " is below 0");
        // Without tables there is no computed power to hold the report against, so it is refused
        // and not stored unchecked.
        if (!tables) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no design data");
        // Computed anew from the stored growth at each report, so the limit moves with the
        // player's progress.
        const std::int64_t computed = StoredFighter(store, *tables, c.userId).Power;
        if (power > computed)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                          "a power of " + std::to_string(power) + " is above the " +
                              std::to_string(computed) + " of the growth kept");
        // With 500 stored and 800 computed, a report of 600 is saved, one of 450 succeeds without
        // a write, and one of 900 has already been refused above.
        if (power > HighestReportedPower(store, c.userId))
            store.Save(c.userId, Records::kHighestPower, std::to_string(power));
        Succeed(c.reply);
    }

    // The developer's check of the client's figure against the server's.
    void TestPower(ServiceCall& c) {
        // Returns the same computed power that limits RecordPower and writes nothing.
        if (!tables) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no design data");
        c.reply.mutable_testpowerresponse()->set_power(StoredFighter(store, *tables, c.userId).Power);
        Succeed(c.reply);
    }
};

LeaderboardService::LeaderboardService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables)
    : impl_(std::make_shared<Impl>(Impl{store, std::move(tables)})) {}

std::vector<Route> LeaderboardService::Routes() {
    // Captured by value in each route, which keeps the Impl alive independently of the service
    // object.
    auto i = impl_;
    namespace E = Oru::Endpoints;
    return {
        {E::kGetLeaderBoardByRange, [i](ServiceCall& c) { i->ByRange(c); }},
        {E::kGetLeaderBoardByIDs, [i](ServiceCall& c) { i->ByIds(c); }},
        {E::kGetLeaderBoard, [i](ServiceCall& c) { i->Plain(c); }},
        {E::kRecordPlayerHistoryHighPower, [i](ServiceCall& c) { i->RecordPower(c); }},
        {E::kTestPower, [i](ServiceCall& c) { i->TestPower(c); }},
    };
}

void LeaderboardService::FillLogin(const Player& player, ::Server::ServerMessage& reply) {
    (void)player;
    // Tells the client the server id that BoardFault expects back in requests for the boards other
    // than the arena.
    reply.mutable_serverdata()->set_serverid(kServerId);
}

}  // namespace PlayServer::Services
