#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Rules/ShopRules.h"
#include "App/Config/Tables.h"
#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Endpoints.h"
#include "App/Protobuf/Server.pb.h"
#include "tools/playserver/PlayerStore.h"

namespace PlayServer::Services {

using Rewards = std::vector<std::pair<std::int32_t, std::int64_t>>;

// What a served handler did that another feature counts (the tasks, today):
// progress follows the handler that ran, never the fields a request carries.
enum class Deed {
    ChapterChallenged,
    EliteChapterChallenged,
    ChapterSwept,
    IdleRewardClaimed,
    ChapterPassed,       // value: the highest chapter passed after it
    EliteChapterPassed,  // value: the highest elite chapter passed after it
    ArenaChallenged,     // a paid challenge admitted
    ArenaWon,            // a result reported as a victory
    ArenaRevenged,       // a result reported for a revenge
    ArenaScored,         // value: the player's arena score after a result
    ArenaTokensBought,   // value: the challenge tokens one exchange granted
    // The dungeons admit a challenge for free, so it counts with its won
    // result: admitting the same fight again counts nothing more.
    ArtifactDungeonChallenged,
    ArtifactDungeonPassed,  // value: the difficulty of the level passed; subject: its dungeon
    GodWarChallenged,
    GodWarPassed,  // value: the highest tower level passed after it
    LavaChallenged,
    LavaPassed,  // value: the highest lava floor passed after it
};
struct Event {
    Deed deed;
    std::int64_t value = 1;
    std::int64_t subject = 0;  // what the value belongs to, for a deed that names it
};

// One request. A route that needs no player sees userId 0.
struct ServiceCall {
    const ::Client::ClientMessage& request;
    ::Server::ServerMessage& reply;
    std::int64_t userId = 0;
    std::vector<Event> events;

    void Raise(Deed deed, std::int64_t value = 1, std::int64_t subject = 0) {
        events.push_back({deed, value, subject});
    }
};
using ServiceHandler = std::function<void(ServiceCall&)>;

struct Route {
    Oru::Endpoints::Endpoint endpoint;
    ServiceHandler handle;
    bool needsPlayer = true;
};

// What a feature's packages make the buyer own beyond their items (a card, a
// bought gift, a growth track, a recharge sum). The payment service asks each
// registered one; it is in the kit so that a feature outside the payments can
// sell its packages.
class PurchaseEffects {
public:
    virtual ~PurchaseEffects() = default;
    // Why this buyer may not order the package now (it is owned, say), or empty.
    virtual std::string Refusal(std::int64_t userId, const cfg::MallItemCfg& package) = 0;
    // For a package sold under a count (once only, so many a day): why one
    // more would pass it, empty while there is room; nothing for a package
    // sold without one. The reward step asks it again inside its unit.
    virtual std::optional<std::string> CountReached(std::int64_t userId, const cfg::MallItemCfg& package) {
        (void)userId;
        (void)package;
        return std::nullopt;
    }
    // Inside the reward step's unit, so that it is kept with the step or not at all.
    virtual void Grant(std::int64_t userId, const cfg::MallItemCfg& package) = 0;
    // The feature's change messages, added to the reward step's reply.
    virtual void AddChanges(::Server::ServerMessage& reply, std::int64_t userId,
                            const cfg::MallItemCfg& package) = 0;
};

// A feature's part of the server: its routes and its part of the login reply.
// The server keeps every service in one list and asks them in its order.
class Service {
public:
    virtual ~Service() = default;
    virtual std::vector<Route> Routes() = 0;
    virtual void FillLogin(const Player& player, ::Server::ServerMessage& reply) {
        (void)player;
        (void)reply;
    }
    // The events of a handler that answered with success, its own or another's.
    virtual void Observe(ServiceCall& call) { (void)call; }
    // Every handler's successful reply, before it leaves: for what a feature
    // tells the client about changes another feature made.
    virtual void Amend(ServiceCall& call) { (void)call; }
};

// --- the kit services answer with ----------------------------------------

// A line on the server's log.
void Log(const std::string& line);

void Succeed(::Server::ServerMessage& reply);
// A refusal with the error code the client reads, and its text when given.
void Refuse(::Server::ServerMessage& reply, ::Oru::ErrorCode code, const std::string& message = {});

// Adds the counts of one item id to a reward list, keeping first-seen order;
// a count below 1 adds nothing.
void Merge(Rewards& into, std::int32_t id, std::int64_t count);
// A grant reaches the client's item bag as the balances after it and, for the
// reward popup, the amounts granted.
void ReportGrant(::Server::ServerMessage& reply, const std::vector<::App::ItemInfoData>& balances,
                 const Rewards& granted);
// Lists the current balances of these item ids (not their amounts): for
// costs and grants kept inside a larger unit.
void ReportBalances(PlayerStore& store, ::Server::ServerMessage& reply, std::int64_t userId,
                    const Rewards& changed);
// After a unit that granted `granted`: their balances now and, for the reward
// popup, `listed` (present even when empty).
void ReportGranted(PlayerStore& store, ::Server::ServerMessage& reply, std::int64_t userId,
                   const Rewards& granted, const Rewards& listed);

// Whether two Unix times fall on one day of the server's local calendar.
bool SameLocalDay(std::int64_t a, std::int64_t b);
// Whether two Unix times fall in one Monday-to-Sunday week of that calendar.
bool SameLocalWeek(std::int64_t a, std::int64_t b);

// The reward lines of a catalogue entry or gift code, as the protocol lists them.
void AddRewards(google::protobuf::RepeatedPtrField<::Oru::RewardsInfo>& out, const Rewards& rewards);

// True when the design data a handler reads is there (`present`); otherwise
// refuses with "no <feature> design data".
bool DesignDataReady(ServiceCall& c, bool present, const std::string& feature);

// --- the bag -------------------------------------------------------------

// The bag's balances by item id.
using Held = std::map<std::int32_t, std::int64_t>;
Held HeldItems(PlayerStore& store, std::int64_t userId);
// A balance; one not held or below zero is 0.
std::int64_t CountOf(const Held& held, std::int32_t id);
std::int64_t HeldCount(PlayerStore& store, std::int64_t userId, std::int32_t itemId);
bool Affords(const Held& held, const Rewards& cost);
bool Affords(PlayerStore& store, std::int64_t userId, const Rewards& cost);
// Keeps what `keep` stores and the grant in one unit, and reports the grant:
// the balances after it and, for the reward popup, the amounts.
void GrantAndKeep(PlayerStore& store, ServiceCall& c, const Rewards& granted,
                  const std::function<void()>& keep);
// The bag as the shared rules read a holding.
cfg::Rules::Holding Holds(Held held);
cfg::Rules::Enough HoldsEnough(Held held);
// Inside a unit: a cost that cannot be paid throws and so undoes the whole unit.
void Pay(PlayerStore& store, std::int64_t userId, const Rewards& cost);

// --- unlocks and battle time -------------------------------------------------

// Whether the main screen's function `function` is open to the player, by
// the client's own rule over the chapters passed and the logins counted.
bool FunctionUnlocked(PlayerStore& store, const cfg::Tables* tables, std::int64_t userId,
                      std::int32_t function);
// How much faster than the wall clock the player's battles may run: a
// permanent card's owner may play at double speed, anyone else no faster.
std::int64_t BattleSpeedAllowance(PlayerStore& store, std::int64_t userId);

// --- the privilege -----------------------------------------------------------

// The privilege row the player's "VipExp" balance reaches; null without rows.
const cfg::Shop::PrivilegeCfg* PrivilegeRow(PlayerStore& store, const cfg::Tables* tables,
                                            std::int64_t userId);

// --- stored records --------------------------------------------------------

// A stored record, nothing when there is none. One that does not decode is
// kept for whoever mends it, never replaced by a new player's: it throws,
// naming `what` the record holds.
template <class T>
std::optional<T> FindIntact(PlayerStore& store, std::int64_t userId, RecordOf<T> kind, const char* what) {
    if (!store.Record(userId, kind.key)) return std::nullopt;
    std::optional<T> found = store.Find(userId, kind);
    if (!found)
        throw std::runtime_error(std::string("the stored ") + what + " of player " + std::to_string(userId) +
                                 " do not decode");
    return found;
}
template <class T>
T LoadIntact(PlayerStore& store, std::int64_t userId, RecordOf<T> kind, const char* what) {
    return FindIntact(store, userId, kind, what).value_or(T());
}

// --- the profile others show ------------------------------------------------

// The name a player has until the first rename: the prefix and the user id.
// Names of this form are reserved: an account made later would otherwise
// share its name.
inline constexpr std::string_view kDefaultNamePrefix = "玩家";
std::string DefaultName(std::int64_t userId);
// The profile the store keeps; a player's default name and nothing worn
// when none is kept or it does not decode.
::App::IndividuationDataInfo StoredProfile(PlayerStore& store, std::int64_t userId);

// The item row's flag, which the client's bag files flagged items under.
std::string ItemFlag(const cfg::Tables* tables, std::int32_t itemId);
void SetItemFlags(const cfg::Tables* tables, google::protobuf::RepeatedPtrField<::App::ItemInfoData>& items);

}  // namespace PlayServer::Services
