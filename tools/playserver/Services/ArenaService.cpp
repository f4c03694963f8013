/*
 * Runs a score ladder shared by players and robots, together with its duels, rank rewards, token
 * exchange and battle pass. A handler loads the player's counters and arena state, changes the
 * copies, then saves them in one unit with payments, grants and ladder entries. A duel takes two
 * requests: the challenge pays and records which entry was admitted, and the result is accepted
 * against that record and moves both scores. Rank rewards are fixed by a settlement and claimed
 * later from the stored list. Random picks come from a per-player seed and a stored count of
 * draws, so state and counters have to be saved together.
 */
#include "tools/playserver/Services/ArenaService.h"

#include <time.h>

#include <algorithm>
#include <exception>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/ArenaRules.h"
#include "App/Config/Rules/DungeonRules.h"
#include "App/Config/Rules/FundRules.h"
#include "tools/playserver/Records.h"
#include "tools/playserver/Services/Boards.h"
#include "tools/playserver/Services/Draws.h"
#include "tools/playserver/Services/Fighter.h"
#include "tools/playserver/Services/Roster.h"

namespace PlayServer::Services {
namespace {

using ArenaState = ::Server::GetPlayerArenaInfoDataResponse;
using Loadout = ::App::ArenaPlayerBattleInfoData;
using History = ::Server::GetArenaBattleHistoryResponse;

// Player entries sit above this base and robots below it, so the two share one ladder without
// clashing: player 42 has arena id 1000042.
constexpr std::int64_t kPlayerArenaBase = 1'000'000;
// The design data names no start score; the robots start around it.
constexpr std::int64_t kStartPoints = 1000;
constexpr int kCandidates = 3;
// The opponents are drawn from the entries this near in rank.
constexpr std::size_t kNearest = 10;
// Defended drops the oldest fights beyond this many.
constexpr std::size_t kHistoryLimit = 50;
constexpr int kMaxAskedLoadouts = 10;
// 28 days, or 2419200 seconds, counted from the moment a season starts and not from a calendar
// day.
constexpr std::int64_t kTokenSeasonSeconds = 28 * 24 * 3600;
constexpr std::int32_t kArenaFunction = 20;

// `days` local days after `at`, at midnight.
std::int64_t LocalMidnight(std::int64_t at, int days) {
    const time_t t = static_cast<time_t>(at);
    tm l{};
    localtime_r(&t, &l);
    // mktime normalises a day past the month's end: 31 January plus one becomes day 32 and comes
    // out as 1 February.
    l.tm_mday += days;
    l.tm_hour = l.tm_min = l.tm_sec = 0;
    // Minus one lets mktime work out whether daylight saving holds on the target day. Keeping the
    // flag of `at` could put the result an hour off midnight when the clocks change in between.
    l.tm_isdst = -1;
    return static_cast<std::int64_t>(mktime(&l));
}
std::int64_t NextLocalMidnight(std::int64_t at) {
    return LocalMidnight(at, 1);
}
std::int64_t NextLocalMonday(std::int64_t at) {
    const time_t t = static_cast<time_t>(at);
    tm l{};
    localtime_r(&t, &l);
    // tm_wday counts from Sunday as 0, so Sunday gives 8 % 7 = 1, Wednesday 5 and Saturday 2.
    // Monday gives 0, which the next line turns into 7: the result lies after today even when
    // today is a Monday.
    const int daysToMonday = (8 - l.tm_wday) % 7;
    return LocalMidnight(at, daysToMonday == 0 ? 7 : daysToMonday);
}

// What the server keeps beside the arena record.
struct Counters {
    std::int64_t admitted = 0;  // the arena id a challenge was admitted against
    bool revengeOk = false;     // the admitted one may be reported as a revenge
    bool candidate = false;     // ... or as a challenge from the list
    bool freeRefresh = false;   // a result owes one free change of opponents
    // Counts the exchanges of the local day that exchangeDay falls in. The number goes stale
    // overnight and is reset by the next Exchange, not by a timer.
    std::int32_t exchanges = 0;
    // A full timestamp of the last exchange, compared by local day, not a day number.
    std::int64_t exchangeDay = 0;
    // How many values have been taken from the player's arena stream. Each Draws starts from here
    // and the new total is stored back; if it were not saved, the next draw would repeat the same
    // values.
    std::uint64_t draws = 0;
};

// The profile's name and worn looks over a player's loadout, so that a
// rename or a new frame shows before the next snapshot.
void Dress(PlayerStore& store, Loadout& l) {
    // Robots have no profile, so they keep the name and looks seeded into their loadout.
    if (l.isrobot() || l.userid() <= 0) return;
    const ::App::IndividuationDataInfo p = StoredProfile(store, l.userid());
    l.set_name(p.name());
    l.set_headportrait(p.currheadportrait());
    l.set_headportraitframe(p.currheadframe());
    l.set_nickname(p.currnickname());
}

// An entry's loadout as others see it now.
std::optional<Loadout> Shown(PlayerStore& store, const ArenaEntry& e) {
    Loadout l;
    // Leaves the choice to the caller: a board row falls back to blank looks, while handlers that
    // hand out the loadout itself throw.
    if (!l.ParseFromString(e.loadout)) return std::nullopt;
    Dress(store, l);
    return l;
}

::App::LeaderboardRankItem RowOf(PlayerStore& store, const ArenaEntry& e, std::int32_t rank) {
    ::App::LeaderboardRankItem r;
    r.set_id(e.arenaId);
    r.set_rank(rank);
    r.set_rankvalue(e.points);
    r.set_uid(e.userId);
    // One loadout that does not decode costs this row its looks and does not fail the whole board.
    SetLooks(r, Shown(store, e).value_or(Loadout()));
    return r;
}

// The loadout others fight: the player's growth as stored now, with the
// arena's picks of `s`.
Loadout Snapshot(PlayerStore& store, const cfg::Tables& tables, std::int64_t userId, const ArenaState& s) {
    Loadout l;
    l.set_id(s.arenaid());
    l.set_userid(userId);
    Dress(store, l);
    // Read as the heroes and pets services read them: a player who never
    // changed a hero still fights with the default one.
    const ::Server::GetHeroDataListResponse heroes = HeroRoster(store, tables, userId);
    for (const ::App::HeroInfoData& h : heroes.herodatalist())
        if (h.unlock()) *l.add_herodatas() = h;
    // The whole growth, as the client composes its own fighter.
    const Fighter fighter = StoredFighter(store, tables, userId);
    l.set_finalattack(fighter.Attack);
    l.set_finalhp(fighter.Hp);
    const ::Server::GetAllPetDataResponse pets = PetRoster(store, tables, userId);
    for (const ::App::PetInfoData& p : pets.petinfodata())
        if (p.count() > 0) *l.add_petdatas() = p;
    // Kept as a copy because it serves twice: as the list sent along, and as the filter for the
    // prepared cheats further down.
    const auto cheats = store.Load(userId, Records::kCheats).cheatslist();
    *l.mutable_cheatdatas() = cheats;
    const auto wings = store.Load(userId, Records::kWings);
    l.set_wearwingid(wings.wearwingcid());
    l.set_unlockhighwingid(wings.winghighestcid());
    const auto artifacts = store.Load(userId, Records::kArtifacts);
    l.set_wearartifact(artifacts.currbattleartifact());
    *l.mutable_artifactdatas() = artifacts.artifacts();
    *l.mutable_prepareskill() = s.skillpreparedatas();
    // Only held cheats: the fight takes each one's level from the cheats listed.
    for (const std::int32_t id : s.cheatspreparedatas())
        for (const ::App::CheatsInfoData& held : cheats)
            if (held.id() == id) {
                l.add_preparecheats(id);
                break;
            }
    l.set_power(fighter.Power);
    return l;
}

}  // namespace

std::int64_t ArenaIdOf(std::int64_t userId) {
    // Must stay the one mapping from user to arena id: Enter, the boards and the profile card find
    // a player's entry through it.
    return kPlayerArenaBase + userId;
}

// Ranks are positions in the ladder starting at 1, and first and last are both included: 1 and 3
// give the top three. A player without an entry gets an own row with rank 0 and 0 points. The loop
// runs on past `last` because the own entry may stand anywhere.
ArenaRows ArenaBoard(PlayerStore& store, std::int64_t userId, std::int32_t first, std::int32_t last) {
    const std::int64_t arenaId = ArenaIdOf(userId);
    ArenaRows board;
    board.own.set_id(arenaId);
    board.own.set_uid(userId);
    board.own.set_rank(0);
    board.own.set_rankvalue(0);
    const std::vector<ArenaEntry> ladder = store.ArenaLadder();
    for (std::size_t i = 0; i < ladder.size(); ++i) {
        const auto rank = static_cast<std::int32_t>(i + 1);
        if (rank >= first && rank <= last) board.rows.push_back(RowOf(store, ladder[i], rank));
        if (ladder[i].arenaId == arenaId) board.own = RowOf(store, ladder[i], rank);
    }
    return board;
}

// Rows come back in the order asked for, with each rank taken from one reading of the ladder. An
// id not on the ladder is left out, so the result can be shorter than the request and must not be
// matched to it by index.
std::vector<::App::LeaderboardRankItem> ArenaBoard(PlayerStore& store,
                                                   std::span<const std::int64_t> arenaIds) {
    const std::vector<ArenaEntry> ladder = store.ArenaLadder();
    std::vector<::App::LeaderboardRankItem> rows;
    for (const std::int64_t id : arenaIds)
        for (std::size_t i = 0; i < ladder.size(); ++i)
            if (ladder[i].arenaId == id) {
                rows.push_back(RowOf(store, ladder[i], static_cast<std::int32_t>(i + 1)));
                break;
            }
    return rows;
}

std::optional<::App::ArenaPlayerBattleInfoData> ArenaLoadoutOf(PlayerStore& store, std::int64_t userId) {
    const std::optional<ArenaEntry> e = store.FindArenaEntry(ArenaIdOf(userId));
    if (!e) return std::nullopt;
    std::optional<Loadout> l = Shown(store, *e);
    // Thrown rather than returned as empty, because empty means the player never entered; Card
    // would otherwise cover a damaged entry with a fresh snapshot.
    if (!l)
        throw std::runtime_error("the stored loadout of arena entry " + std::to_string(e->arenaId) +
                                 " does not decode");
    return l;
}

::App::ArenaPlayerBattleInfoData GrowthLoadout(PlayerStore& store, const cfg::Tables& tables,
                                               std::int64_t userId) {
    // The state is read for its picks alone and is not saved. A player without one gets an empty
    // state, which is why the arena id is set by hand below.
    ArenaState s = FindIntact(store, userId, Records::kArena, "arena state").value_or(ArenaState());
    s.set_arenaid(ArenaIdOf(userId));
    return Snapshot(store, tables, userId, s);
}

// Worn gear is found through the battle flags; if several heroes or pets carry the flag, the last
// one wins. With none flagged, those fields of the row are left as they were.
void SetLooks(::App::LeaderboardRankItem& r, const ::App::ArenaPlayerBattleInfoData& l) {
    r.set_name(l.name());
    r.set_headportrait(l.headportrait());
    r.set_headwin(l.headportraitframe());
    r.set_nickname(l.nickname());
    for (const ::App::HeroInfoData& h : l.herodatas())
        if (h.isgointobattle()) {
            r.set_herocid(h.heroid());
            r.set_weaponcid(h.weaponid());
            r.set_skincid(h.skinid());
            r.set_skinstar(h.skinstar());
            r.set_weaponstar(h.weaponstar());
        }
    for (const ::App::PetInfoData& p : l.petdatas())
        if (p.isbattle()) r.set_petcid(p.cid());
    // A negative id, such as -1, goes out as 0.
    r.set_artifactcid(std::max(0, l.wearartifact()));
    r.set_wingcid(std::max(0, l.wearwingid()));
}

// Holds no player state between requests; whatever must last goes through the store. The store is
// a plain reference and has to outlive this object and the route handlers that share it.
struct ArenaService::Impl {
    PlayerStore& store;
    std::shared_ptr<const cfg::Tables> tables;
    std::function<std::int64_t()> clock;

    const cfg::Vertical* Vertical() const { return tables ? tables->Vertical() : nullptr; }
    // Lists the tables the handlers then use without a null check. A handler that needs a further
    // table must add it here or test for it itself, as Picks does. On false the handler just
    // returns.
    bool Ready(ServiceCall& c) const {
        return DesignDataReady(c,
                               Vertical() && tables->ArenaRobot() && tables->ArenaIntegraltRule() &&
                                   tables->ArenaRankDayReward() && tables->ArenaRankWeekReward() &&
                                   tables->ArenaWeeklyBuff() && tables->ArenaTokenReward(),
                               "arena");
    }
    // Serves for gains as well as prices: Exchange and TrackReward wrap the item they give with
    // it.
    static Rewards Cost(const cfg::item::Simple& s) {
        Rewards r;
        Merge(r, s.Id, s.Num);
        return r;
    }

    // --- stored state --------------------------------------------------------

    Counters LoadCounters(std::int64_t userId) {
        // Reads seven numbers in the order SaveCounters writes them. For example "1000007 0 1 0 0
        // 0 5" is a challenge admitted against entry 1000007 from the offered list, with no free
        // refresh owed, no exchanges and five draws taken.
        Counters k;
        if (auto text = store.Find(userId, Records::kArenaCounters)) {
            std::istringstream in(*text);
            // Parsed into a separate value so that short or damaged text yields the defaults as a
            // whole and not a half-filled mix. For the same reason, a field added to the format
            // makes older text read as all defaults unless that case is handled.
            Counters read;
            int revenge = 0, candidate = 0, free = 0;
            if (in >> read.admitted >> revenge >> candidate >> free >> read.exchanges >> read.exchangeDay >>
                read.draws) {
                read.revengeOk = revenge != 0;
                read.candidate = candidate != 0;
                read.freeRefresh = free != 0;
                k = read;
            }
        }
        return k;
    }
    void SaveCounters(std::int64_t userId, const Counters& k) {
        std::ostringstream out;
        // The order here is the format; LoadCounters depends on it. The flags are written as 0 or
        // 1.
        out << k.admitted << ' ' << int{k.revengeOk} << ' ' << int{k.candidate} << ' ' << int{k.freeRefresh}
            << ' ' << k.exchanges << ' ' << k.exchangeDay << ' ' << k.draws;
        store.Save(userId, Records::kArenaCounters, out.str());
    }

    // A new player's arena: the week's buff drawn, the settlements set for
    // the coming midnight and Monday, nothing to claim yet.
    ArenaState LoadArena(std::int64_t userId, Counters& k, bool* made = nullptr) {
        // A stored state returns at once, leaving `k` and `made` untouched, so the caller sets
        // `made` to false beforehand. A new state is not saved here. The caller must save it
        // together with `k` or drop both; when both are dropped, the next call draws the same buff
        // again.
        if (auto s = FindIntact(store, userId, Records::kArena, "arena state")) return *s;
        const std::int64_t now = clock();
        ArenaState s;
        s.set_arenaid(ArenaIdOf(userId));
        s.set_serverid(kServerId);
        s.set_recordtime(now);
        s.set_dayrewardrecordtime(NextLocalMidnight(now));
        s.set_weekrewardrecordtime(NextLocalMonday(now));
        // Held apart from the weekly reward's moment although both start equal: SettleWeek moves
        // the one and WeekReset the other, and either request may come first.
        s.set_weekresetrecordtime(NextLocalMonday(now));
        Draws draws(store.Seed(userId), "arena", k.draws);
        s.set_weeklybuffid(DrawBuff(draws));
        k.draws = draws.Taken();
        StartSeason(s, now);
        if (made) *made = true;
        return s;
    }
    // An empty table gives buff id 0 and takes no draw.
    std::int32_t DrawBuff(Draws& draws) const {
        const auto rows = tables->ArenaWeeklyBuff()->DataList();
        if (rows.empty()) return 0;
        return rows[static_cast<std::size_t>(draws.Below(rows.size()))]->Id;
    }
    // The claim masks have to go together with the battle count. Left behind, their set bits would
    // make TrackReward refuse the new season's rewards as already claimed.
    static void StartSeason(ArenaState& s, std::int64_t now) {
        s.set_tokenstatrtime(now);
        s.set_tokenendtime(now + kTokenSeasonSeconds);
        s.set_tokenchallengecount(0);
        s.set_token1isunlock(false);
        s.set_token2isunlock(false);
        s.clear_tokenrewardstates();
    }
    // A row with nothing claimed has no stored entry and reads as 0. Bit 0 is the uncharged track,
    // bits 1 and 2 the two charged ones, so 5 (1 + 4) means the uncharged and the second charged
    // reward were taken.
    std::int32_t Mask(const ArenaState& s, std::int32_t id) const {
        for (const auto& d : s.tokenrewardstates())
            if (d.key() == id) return d.value();
        return 0;
    }
    static void SetMask(ArenaState& s, std::int32_t id, std::int32_t mask) {
        // Overwrites an existing key in place, so a row keeps a single entry; Mask reads the first
        // match and would miss a second one.
        for (auto& d : *s.mutable_tokenrewardstates())
            if (d.key() == id) return d.set_value(mask);
        auto* d = s.add_tokenrewardstates();
        d->set_key(id);
        d->set_value(mask);
    }
    // One mask per battle-pass row, as the client keeps them.
    void FillMasks(const ArenaState& s,
                   google::protobuf::RepeatedPtrField<::App::DictionaryKeyIntValueIntData>& out) const {
        // Walks the table and not the stored masks, so rows without any claim are sent too, with
        // 0.
        for (const cfg::ArenaTokenRewardCfg* row : tables->ArenaTokenReward()->DataList()) {
            auto* d = out.Add();
            d->set_key(row->ID);
            d->set_value(Mask(s, row->ID));
        }
    }

    std::int32_t PassedChapter(std::int64_t userId) {
        return store.Load(userId, Records::kChapters).passhighestchapter();
    }
    // A missing lock table or row counts as locked. The refusal is already written when this
    // returns false, so the caller must return without touching the reply.
    bool Unlocked(ServiceCall& c) {
        const auto* lock =
            tables->MainViewLockBtn() ? tables->MainViewLockBtn()->GetOrDefault(kArenaFunction) : nullptr;
        if (lock && PassedChapter(c.userId) >= lock->UnlockYear) return true;
        Refuse(c.reply, ::Oru::ErrorCode_LevelLow, "演武场未开启，无法跳转");
        return false;
    }

    // --- the ladder ----------------------------------------------------------

    void SeedRobots() {
        if (!tables || !tables->ArenaRobot() || !tables->HeroUpLevel()) return;
        // Robots take their strength from the first hero level's attack and health. Without that
        // row both are 0, but the robots are still seeded.
        const cfg::Hero::HeroUpLevelCfg* base = tables->HeroUpLevel()->GetOrDefault(1);
        store.Atomically([&] {
            for (const cfg::ArenaRobotCfg* r : tables->ArenaRobot()->DataList()) {
                // Ids from 1 to 999999 are free for robots. A higher one could equal some player's
                // arena id and put the robot in that player's place, so the row is logged and
                // skipped.
                if (r->ID <= 0 || r->ID >= kPlayerArenaBase) {
                    Log("arena robot " + std::to_string(r->ID) + " left out: its id is no robot's");
                    continue;
                }
                Loadout l;
                l.set_isrobot(true);
                l.set_id(r->ID);
                l.set_name(std::string(r->RobotName.view()));
                l.set_headportrait(r->HeadPortrait);
                l.set_headportraitframe(r->HeadFrame);
                l.set_wearwingid(r->UseWing);
                l.set_unlockhighwingid(r->UseWing);
                ::App::HeroInfoData* h = l.add_herodatas();
                h->set_heroid(r->UseHero);
                h->set_level(1);
                h->set_unlock(true);
                h->set_isgointobattle(true);
                h->set_skinid(r->UseSkin);
                h->set_skinstar(r->SkinStar);
                h->set_weaponid(r->UseWeapon);
                h->set_weaponstar(r->WeaponStar);
                const std::int64_t attack = base ? base->Attack : 0, hp = base ? base->HP : 0;
                // The enhancement is in ten-thousandths, and a negative one counts as 0: 15000 on
                // a base attack of 200 gives 200 * 15000 / 10000 = 300. Multiplying first keeps
                // what an early integer division would cut off.
                l.set_finalattack(attack * std::max(0, r->AttackEnhance) / 10000);
                l.set_finalhp(hp * std::max(0, r->HPEnhance) / 10000);
                l.set_power(l.finalattack() + l.finalhp());
                // User id 0 marks a robot: Result writes no fight history for such an entry.
                store.AddArenaEntry({r->ID, 0, std::max(0, r->Integral), l.SerializeAsString()});
            }
        });
    }

    // The player's entry with its loadout as of now; a new one starts at the start score.
    ArenaEntry Enter(std::int64_t userId, const ArenaState& s) {
        // An existing entry keeps its points and has its loadout replaced. Nothing is saved here;
        // the caller stores the entry inside its own unit.
        ArenaEntry e =
            store.FindArenaEntry(s.arenaid()).value_or(ArenaEntry{s.arenaid(), userId, kStartPoints, {}});
        e.loadout = Snapshot(store, *tables, userId, s).SerializeAsString();
        return e;
    }

    // Up to three opponents drawn from the entries nearest the player's rank.
    std::vector<std::int64_t> DrawOpponents(const std::vector<ArenaEntry>& ladder, std::int64_t self,
                                            Draws& draws) {
        // Past the end stands for a player who is not on the ladder, and distances are then
        // measured from the bottom. Opponents saves the player's entry first, so its draw starts
        // from a real position.
        std::size_t at = ladder.size();
        for (std::size_t i = 0; i < ladder.size(); ++i)
            if (ladder[i].arenaId == self) at = i;
        std::vector<std::pair<std::size_t, std::size_t>> near;  // (distance, position)
        // The position breaks ties in the sort. For a player at index 4, indexes 3 and 5 are both
        // at distance 1 and the better-ranked 3 comes first, so the cut at ten is the same for the
        // same ladder.
        for (std::size_t i = 0; i < ladder.size(); ++i)
            if (ladder[i].arenaId != self) near.emplace_back(i < at ? at - i : i - at, i);
        std::sort(near.begin(), near.end());
        // The nearest may all lie on one side: the leader at index 0 gets indexes 1 to 10.
        if (near.size() > kNearest) near.resize(kNearest);
        std::vector<std::size_t> picked;
        while (static_cast<int>(picked.size()) < kCandidates && !near.empty()) {
            // With no more entries left than places to fill, the first is taken without spending a
            // draw. Three or fewer neighbours therefore cost no draws, and ten cost three.
            const auto n =
                static_cast<std::size_t>(near.size() <= static_cast<std::size_t>(kCandidates) - picked.size()
                                             ? 0
                                             : draws.Below(near.size()));
            picked.push_back(near[n].second);
            // Removed so that the same opponent cannot be picked twice.
            near.erase(near.begin() + static_cast<std::ptrdiff_t>(n));
        }
        // Back to ladder order, best rank first, whatever order they were drawn in.
        std::sort(picked.begin(), picked.end());
        std::vector<std::int64_t> ids;
        for (const std::size_t i : picked) ids.push_back(ladder[i].arenaId);
        return ids;
    }

    // --- login ---------------------------------------------------------------

    void FillLogin(std::int64_t userId, ::Server::ServerMessage& reply) {
        // Returns quietly: without these tables the login goes out with no arena part instead of
        // failing.
        if (!Vertical() || !tables->ArenaWeeklyBuff() || !tables->ArenaTokenReward()) return;
        Counters k = LoadCounters(userId);
        bool made = false;
        ArenaState s = LoadArena(userId, k, &made);
        // A state that was already stored is not written again. A new one is saved before it is
        // shown, so the buff the client sees is the one later requests load.
        if (made)
            store.Atomically([&] {
                store.Save(userId, Records::kArena, s);
                SaveCounters(userId, k);
            });
        ArenaState& out = *reply.mutable_getplayerarenainfodataresponse();
        out = s;
        // The stored masks cover claimed rows alone; the copy sent is rebuilt with a value per
        // table row, while the stored state stays as it is.
        out.clear_tokenrewardstates();
        FillMasks(s, *out.mutable_tokenrewardstates());
    }

    // --- opponents and loadouts ----------------------------------------------

    void Opponents(ServiceCall& c, bool init) {
        // Serves both the first opening and the refresh. A first opening without a list draws one
        // for free; a refresh either uses up the free change a reported result left behind or pays
        // the table's price.
        if (!Ready(c) || !Unlocked(c)) return;
        const bool free = !init && c.request.refresharenebattleplayerdatarequest().isfreeofcharge();
        Counters k = LoadCounters(c.userId);
        ArenaState s = LoadArena(c.userId, k);
        Rewards cost;
        if (init && s.battleplayerids_size() > 0) {
            // Asking again draws nothing: the list stands until a refresh or the week's reset.
            *c.reply.mutable_refresharenebattleplayerdataresponse()->mutable_arenaids() = s.battleplayerids();
            return Succeed(c.reply);
        }
        // The client's claim that the refresh is free counts for nothing unless Result has set the
        // flag. The flag is cleared with the new list, so one result gives one free change however
        // often it is asked for.
        if (!init && free && !k.freeRefresh)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no free change of opponents is owed");
        if (!init && !free) {
            cost = Cost(Vertical()->ArenaChallengeRefreshCost());
            if (!Affords(store, c.userId, cost))
                return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "道具不足无法刷新！");
        }
        const ArenaEntry self = Enter(c.userId, s);
        store.Atomically([&] {
            // Saved before the ladder is read, so that a newcomer already has a place to measure
            // distances from.
            store.SaveArenaEntry(self);
            Draws draws(store.Seed(c.userId), "arena", k.draws);
            const std::vector<std::int64_t> ids = DrawOpponents(store.ArenaLadder(), s.arenaid(), draws);
            k.draws = draws.Taken();
            if (free) k.freeRefresh = false;
            s.clear_battleplayerids();
            for (const std::int64_t id : ids) s.add_battleplayerids(id);
            // Paid in the same unit as the new list, so the price is not taken without the
            // opponents being stored.
            if (!cost.empty()) Pay(store, c.userId, cost);
            store.Save(c.userId, Records::kArena, s);
            SaveCounters(c.userId, k);
        });
        *c.reply.mutable_refresharenebattleplayerdataresponse()->mutable_arenaids() = s.battleplayerids();
        if (!cost.empty()) ReportBalances(store, c.reply, c.userId, cost);
        Succeed(c.reply);
    }

    // Answers in the order asked, and a repeated id is answered twice. A single unknown id refuses
    // the whole request.
    void Loadouts(ServiceCall& c) {
        const auto& ids = c.request.getareanplayerbattledatarequest().arenaids();
        if (ids.empty() || ids.size() > kMaxAskedLoadouts)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                          "ask for 1 to " + std::to_string(kMaxAskedLoadouts) + " loadouts");
        auto* out = c.reply.mutable_getareanplayerbattledataresponse();
        for (const std::int64_t id : ids) {
            std::optional<ArenaEntry> e = store.FindArenaEntry(id);
            if (!e) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no arena entry " + std::to_string(id));
            std::optional<Loadout> l = Shown(store, *e);
            if (!l)
                throw std::runtime_error("the stored loadout of arena entry " + std::to_string(id) +
                                         " does not decode");
            *out->add_arenaplayerbattleinfodatas() = std::move(*l);
        }
        Succeed(c.reply);
    }

    // A profile card opened from a board: the player's arena loadout, or for
    // one who never entered the arena the same snapshot of the stored
    // growth, read only (no entry made, nothing drawn).
    void Card(ServiceCall& c) {
        const std::int64_t uid = c.request.getplayerbattledatarequest().uid();
        if (uid <= 0 || !store.FindById(uid))
            return Refuse(c.reply, ::Oru::ErrorCode_InvalidUser, "no player " + std::to_string(uid));
        // GrowthLoadout dereferences the tables, so they are checked even though a player with an
        // entry would not need them.
        if (!DesignDataReady(c, tables != nullptr, "arena")) return;
        std::optional<Loadout> l = ArenaLoadoutOf(store, uid);
        if (!l) l = GrowthLoadout(store, *tables, uid);
        *c.reply.mutable_getareanplayerbattledataresponse()->add_arenaplayerbattleinfodatas() = std::move(*l);
        Succeed(c.reply);
    }

    // Replaces the whole stored list once all ids have passed; an empty list clears it. The ladder
    // entry is left alone, so others see the new picks after the next Enter, made by a challenge
    // or a draw of opponents.
    void Picks(ServiceCall& c, bool cheats) {
        if (!Ready(c)) return;
        const auto& ids = cheats ? c.request.recordarenapreparecheatsrequest().cheatsprepare()
                                 : c.request.recordarenaprepareskillrequest().skillprepare();
        std::set<std::int32_t> seen;
        for (const std::int32_t id : ids) {
            // These two tables are not among those Ready checks; if one is missing, any pick of
            // its kind is refused as unknown. A cheat that exists but is not held passes here and
            // is filtered out by Snapshot.
            const bool known = cheats ? tables->Cheats() && tables->Cheats()->GetOrDefault(id)
                                      : tables->FFHeroSkills() && tables->FFHeroSkills()->GetOrDefault(id);
            if (!known) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no pick " + std::to_string(id));
            if (!seen.insert(id).second)
                return Refuse(c.reply, ::Oru::ErrorCode_Fail, "pick " + std::to_string(id) + " twice");
        }
        Counters k = LoadCounters(c.userId);
        ArenaState s = LoadArena(c.userId, k);
        *(cheats ? s.mutable_cheatspreparedatas() : s.mutable_skillpreparedatas()) = ids;
        store.Atomically([&] {
            store.Save(c.userId, Records::kArena, s);
            SaveCounters(c.userId, k);
        });
        Succeed(c.reply);
    }

    // Read only. The entries are written by Defended when others report fights against this
    // player, so the player's own attacks are not in it.
    void HistoryOf(ServiceCall& c) {
        *c.reply.mutable_getarenabattlehistoryresponse() = store.Load(c.userId, Records::kArenaHistory);
        Succeed(c.reply);
    }

    // --- the duel ------------------------------------------------------------

    void Challenge(ServiceCall& c) {
        if (!Ready(c) || !Unlocked(c)) return;
        const auto& req = c.request.arenachallengerequest();
        const std::int64_t target = req.challengearenaid();
        Counters k = LoadCounters(c.userId);
        ArenaState s = LoadArena(c.userId, k);
        // There are two ways to be admitted, and both are recorded because the result has to name
        // the right one: the target is on the offered list, or it is open to revenge.
        const bool candidate = std::find(s.battleplayerids().begin(), s.battleplayerids().end(), target) !=
                               s.battleplayerids().end();
        bool revenge = false;
        const History history = store.Load(c.userId, Records::kArenaHistory);
        for (const auto& h : history.history())
            if (h.challengeid() == target && h.iswin()) revenge = true;
        if (target == s.arenaid() || (!candidate && !revenge))
            return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                          "arena entry " + std::to_string(target) + " is no opponent offered");
        const std::optional<ArenaEntry> opponent = store.FindArenaEntry(target);
        if (!opponent)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no arena entry " + std::to_string(target));
        const Rewards cost = Cost(Vertical()->ArenaChallengeCost());
        if (!Affords(store, c.userId, cost))
            return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "挑战令不足！");
        // Done before the fight can change any score, so a period already over is settled by the
        // rank from before this duel.
        SettleDay(s, clock());
        SettleWeek(s, clock());
        // There is room for one admission. A new challenge replaces an unreported one, whose
        // result is then refused.
        k.admitted = target;
        k.revengeOk = revenge;
        k.candidate = candidate;
        // Counted at admission, along with the payment: a fight whose result is never reported
        // still costs its tokens and still advances the battle pass.
        s.set_challengecount(s.challengecount() + 1);
        s.set_tokenchallengecount(s.tokenchallengecount() + 1);
        const ArenaEntry self = Enter(c.userId, s);
        store.Atomically([&] {
            Pay(store, c.userId, cost);
            store.SaveArenaEntry(self);
            store.Save(c.userId, Records::kArena, s);
            SaveCounters(c.userId, k);
        });
        auto* r = c.reply.mutable_arenachallengeresponse();
        r->set_tokenchallengecount(s.tokenchallengecount());
        // Sent on request, so that the client can fight the opponent's present loadout instead of
        // one it fetched earlier.
        if (req.isrefreshchallengeplayerdata())
            *r->add_battledatas() = Shown(store, *opponent).value_or(Loadout());
        ReportBalances(store, c.reply, c.userId, cost);
        Succeed(c.reply);
        // Raised after the success is written, so the refusals above never count as a challenge.
        c.Raise(Deed::ArenaChallenged);
    }

    void Result(ServiceCall& c) {
        if (!Ready(c)) return;
        const auto& req = c.request.arenachallengeresultrequest();
        Counters k = LoadCounters(c.userId);
        ArenaState s = LoadArena(c.userId, k);
        // Zero means no fight is open. Accepting a result sets it back to zero, so reporting the
        // same fight twice is refused the second time.
        if (k.admitted == 0) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no arena challenge admitted");
        if (req.selfarenaid() != s.arenaid() || req.challengearenaid() != k.admitted)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "the result is not of the challenge admitted");
        // The report must match the way the fight was admitted. A target that was both on the list
        // and open to revenge may be reported as either.
        if (req.isrevenge() ? !k.revengeOk : !k.candidate)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "the admitted challenge was no such fight");
        std::optional<ArenaEntry> self = store.FindArenaEntry(s.arenaid());
        std::optional<ArenaEntry> other = store.FindArenaEntry(k.admitted);
        if (!self || !other) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "the duel's entries are gone");
        const bool won = req.isvictory();
        const auto& rule = *tables->ArenaIntegraltRule();
        // Both changes are worked out before either score moves; adding `mine` first would feed
        // the new score into the opponent's calculation. The opponent's call swaps the scores and
        // inverts the outcome.
        const std::int32_t mine = cfg::Rules::ArenaScoreChange(rule, self->points, other->points, won);
        const std::int32_t theirs = cfg::Rules::ArenaScoreChange(rule, other->points, self->points, !won);
        self->points += mine;
        other->points += theirs;
        Rewards got;
        for (const cfg::item::Simple& r :
             won ? Vertical()->ArenaChallengeWinReward() : Vertical()->ArenaChallengeLostReward())
            Merge(got, r.Id, r.Num);
        // Closes the admission and grants the free refresh, after a loss as well as a win.
        k.admitted = 0;
        k.revengeOk = k.candidate = false;
        k.freeRefresh = true;
        store.Atomically([&] {
            // Settles before the two entries are saved, because the rank is read from the stored
            // ladder: a period that ended while the fight was running keeps its rank from before
            // this result.
            SettleDay(s, clock());
            SettleWeek(s, clock());
            store.Save(c.userId, Records::kArena, s);
            store.SaveArenaEntry(*self);
            store.SaveArenaEntry(*other);
            // Robots have user id 0 and get no history.
            if (other->userId > 0) Defended(*other, *self, mine, theirs, won);
            if (!got.empty()) store.Grant(c.userId, got);
            SaveCounters(c.userId, k);
        });
        auto* r = c.reply.mutable_arenachallengeresultresponse();
        r->set_rankvalue1(static_cast<std::int32_t>(self->points));
        r->set_rankvalue2(static_cast<std::int32_t>(other->points));
        r->set_rankvalueoffset1(mine);
        r->set_rankvalueoffset2(theirs);
        ReportGranted(store, c.reply, c.userId, got, got);
        // The result screen lists these itself: the bag's popup would come up behind it.
        c.reply.mutable_commonreward()->set_ishide(true);
        Succeed(c.reply);
        if (won) c.Raise(Deed::ArenaWon);
        if (req.isrevenge()) c.Raise(Deed::ArenaRevenged);
        // Passes the new total score, not the change.
        c.Raise(Deed::ArenaScored, self->points);
    }

    // The defender's history gains the fight, newest first.
    void Defended(const ArenaEntry& defender, const ArenaEntry& challenger, std::int32_t challengerChange,
                  std::int32_t defenderChange, bool challengerWon) {
        Loadout l;
        l.ParseFromString(challenger.loadout);
        // The defender's record is rewritten inside the challenger's unit, so the scores and the
        // history entry are stored together.
        History h = LoadIntact(store, defender.userId, Records::kArenaHistory, "arena history");
        History next;
        auto* e = next.add_history();
        e->set_challengeid(challenger.arenaId);
        e->set_challengeuid(challenger.userId);
        e->set_challengename(l.name());
        e->set_challengeheadportrait(l.headportrait());
        e->set_challengeheadframe(l.headportraitframe());
        e->set_challengepower(l.power());
        e->set_challengerankvalueoffset(challengerChange);
        e->set_targetrankvalueoffset(defenderChange);
        e->set_iswin(challengerWon);
        e->set_challengetime(clock());
        // The new fight is already in `next`, so with 50 stored fights 49 are copied and the
        // oldest falls out.
        for (const auto& old : h.history())
            if (static_cast<std::size_t>(next.history_size()) < kHistoryLimit) *next.add_history() = old;
        store.Save(defender.userId, Records::kArenaHistory, next);
    }

    // --- settlements ---------------------------------------------------------

    std::int32_t RankOf(std::int64_t arenaId) {
        // Ranks start at 1, and 0 means not on the ladder. The answer reflects what is stored now,
        // so callers settle before saving changed scores.
        const std::vector<ArenaEntry> ladder = store.ArenaLadder();
        for (std::size_t i = 0; i < ladder.size(); ++i)
            if (ladder[i].arenaId == arenaId) return static_cast<std::int32_t>(i + 1);
        return 0;
    }
    static void List(google::protobuf::RepeatedPtrField<::App::SimpleItemData>& out,
                     std::span<const cfg::item::Simple> items) {
        // Cleared first: a settlement replaces the previous period's list, including one never
        // claimed. A rank without rewards leaves an empty list, which ClaimRankReward refuses.
        out.Clear();
        for (const cfg::item::Simple& i : items)
            if (i.Num > 0) {
                auto* r = out.Add();
                r->set_id(i.Id);
                r->set_num(i.Num);
            }
    }
    // The state with the counters, in one unit: a new state keeps the draws that made it.
    void Keep(std::int64_t userId, const ArenaState& s, const Counters& k) {
        store.Atomically([&] {
            store.Save(userId, Records::kArena, s);
            SaveCounters(userId, k);
        });
    }

    // A period whose moment has passed settles by the rank now. The player's
    // own fights settle it first, so that a fight after the moment cannot
    // move that period's rank.
    void SettleDay(ArenaState& s, std::int64_t now) {
        // The recorded second itself still belongs to the old period. The next moment is reckoned
        // from now and not from the recorded one, so a player away for three days gets one
        // settlement, not three.
        if (now <= s.dayrewardrecordtime()) return;
        const std::int32_t rank = RankOf(s.arenaid());
        s.set_dayrank(rank);
        List(*s.mutable_dailyrewards(), cfg::Rules::ArenaRankRewards(*tables->ArenaRankDayReward(), rank));
        // Opens the claim for the new list; without it, yesterday's claim would block today's.
        s.set_isreceiveddailyreward(false);
        s.set_dayrewardrecordtime(NextLocalMidnight(now));
    }
    void SettleWeek(ArenaState& s, std::int64_t now) {
        // The same scheme with its own moment, list and claimed flag, so day and week settle
        // independently. The new buff and opponents are not handled here but in WeekReset.
        if (now <= s.weekrewardrecordtime()) return;
        const std::int32_t rank = RankOf(s.arenaid());
        s.set_weekrank(rank);
        List(*s.mutable_weeklyrewards(), cfg::Rules::ArenaRankRewards(*tables->ArenaRankWeekReward(), rank));
        s.set_isreceivedweeklyreward(false);
        s.set_weekrewardrecordtime(NextLocalMonday(now));
    }

    // Settles if due and answers with the stored outcome, so asking again the same day returns the
    // same list and rank. Paying it out is left to ClaimRankReward.
    void DayReward(ServiceCall& c) {
        if (!Ready(c)) return;
        Counters k = LoadCounters(c.userId);
        ArenaState s = LoadArena(c.userId, k);
        SettleDay(s, clock());
        // Saved even when nothing was due, because LoadArena may just have created the state.
        Keep(c.userId, s, k);
        auto* r = c.reply.mutable_arenaupdatedayrewardresponse();
        r->set_dayrewardrecordtime(s.dayrewardrecordtime());
        r->set_isreceiveddailyreward(s.isreceiveddailyreward());
        *r->mutable_dailyrewards() = s.dailyrewards();
        r->set_lastdayrank(s.dayrank());
        Succeed(c.reply);
    }

    // The weekly twin of DayReward. It moves the reward's moment and leaves the reset's alone.
    void WeekReward(ServiceCall& c) {
        if (!Ready(c)) return;
        Counters k = LoadCounters(c.userId);
        ArenaState s = LoadArena(c.userId, k);
        SettleWeek(s, clock());
        Keep(c.userId, s, k);
        auto* r = c.reply.mutable_arenaupdateweekrewardresponse();
        r->set_weekrewardrecordtime(s.weekrewardrecordtime());
        r->set_isreceivedweeklyreward(s.isreceivedweeklyreward());
        *r->mutable_weeklyrewards() = s.weeklyrewards();
        r->set_lastweekrank(s.weekrank());
        Succeed(c.reply);
    }

    void WeekReset(ServiceCall& c) {
        if (!Ready(c)) return;
        Counters k = LoadCounters(c.userId);
        ArenaState s = LoadArena(c.userId, k);
        const std::int64_t now = clock();
        // After several missed weeks the buff is drawn once, since the next moment is taken from
        // now. Asking again within the week changes nothing.
        if (now > s.weekresetrecordtime()) {
            Draws draws(store.Seed(c.userId), "arena", k.draws);
            s.set_weeklybuffid(DrawBuff(draws));
            k.draws = draws.Taken();
            s.set_weekresetrecordtime(NextLocalMonday(now));
            // The new week's first opening draws new opponents.
            s.clear_battleplayerids();
        }
        Keep(c.userId, s, k);
        auto* r = c.reply.mutable_arenaupdateweekresetresponse();
        r->set_arenaweeklybuffid(s.weeklybuffid());
        r->set_weekresetrecordtime(s.weekresetrecordtime());
        Succeed(c.reply);
    }

    // Pays the list the last settlement stored, whatever the rank is now, and does not settle on
    // its own: a period that has just ended must first go through DayReward, WeekReward or a
    // fight.
    void ClaimRankReward(ServiceCall& c) {
        if (!Ready(c)) return;
        const std::int32_t type = c.request.arenareceiveddayorweeklyrewardrequest().rewardtype();
        if (type != 1 && type != 2)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                          "reward type " + std::to_string(type) + " is neither day nor week");
        Counters k = LoadCounters(c.userId);
        ArenaState s = LoadArena(c.userId, k);
        const bool daily = type == 1;
        // A player with no settlement yet has the flag unset and an empty list, so passes this
        // test and is refused by the empty check below.
        if (daily ? s.isreceiveddailyreward() : s.isreceivedweeklyreward())
            return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "奖励已领取！");
        Rewards got;
        for (const auto& i : daily ? s.dailyrewards() : s.weeklyrewards()) Merge(got, i.id(), i.num());
        if (got.empty()) return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "no rank reward to claim");
        daily ? s.set_isreceiveddailyreward(true) : s.set_isreceivedweeklyreward(true);
        store.Atomically([&] {
            store.Grant(c.userId, got);
            // Keep opens a unit of its own inside this one, so Atomically has to allow nesting.
            // The grant and the claimed flag must be stored together, or the reward could be paid
            // twice.
            Keep(c.userId, s, k);
        });
        ReportGranted(store, c.reply, c.userId, got, got);
        Succeed(c.reply);
    }

    // One exchange buys exactly what one challenge costs, as the gain is read from the challenge
    // price.
    void Exchange(ServiceCall& c) {
        if (!Ready(c)) return;
        const cfg::Vertical& v = *Vertical();
        const Rewards cost = Cost(v.ArenaChallengeTokenExchangeCost());
        const Rewards got = Cost(v.ArenaChallengeCost());
        if (cost.empty() || got.empty())
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no exchange of challenge tokens");
        Counters k = LoadCounters(c.userId);
        const std::int64_t now = clock();
        // Clears the count in the loaded copy alone. A refusal below saves nothing, and the next
        // call does the same reset again.
        if (!SameLocalDay(k.exchangeDay, now)) k.exchanges = 0;
        // A limit of 0 or less means no limit. With a limit of 5, a count of 4 passes and becomes
        // 5, and the next exchange that day is refused.
        if (v.ArenaChallengeTokenBuyCountLimit() > 0 && k.exchanges >= v.ArenaChallengeTokenBuyCountLimit())
            return Refuse(c.reply, ::Oru::ErrorCode_TimesLimit, "今日兑换次数已用完！");
        if (v.ArenaChallengeTokenContentLimit() > 0 &&
            HeldCount(store, c.userId, got.front().first) >= v.ArenaChallengeTokenContentLimit())
            return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "挑战令已达上限！");
        if (!Affords(store, c.userId, cost))
            return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "物品不足无法兑换！");
        k.exchanges += 1;
        k.exchangeDay = now;
        store.Atomically([&] {
            Pay(store, c.userId, cost);
            store.Grant(c.userId, got);
            SaveCounters(c.userId, k);
        });
        // Joins the ids paid and gained so that both changed balances are reported, while `got`
        // alone is shown as the reward.
        Rewards both = cost;
        for (const auto& [id, n] : got) Merge(both, id, n);
        ReportGranted(store, c.reply, c.userId, both, got);
        Succeed(c.reply);
        c.Raise(Deed::ArenaTokensBought, got.front().second);
    }

    // --- the new day and the battle pass -------------------------------------

    void NewDay(ServiceCall& c) {
        // Brings the daily record and the battle-pass season up to date, then returns the whole
        // pass. Rank rewards and the weekly reset have their own requests.
        if (!Ready(c)) return;
        Counters k = LoadCounters(c.userId);
        ArenaState s = LoadArena(c.userId, k);
        const std::int64_t now = clock();
        if (!SameLocalDay(s.recordtime(), now)) s.set_recordtime(now);
        // Starts a season if none is recorded, if the last one has run out, or if the clock now
        // stands before its start. It must come before the reply is filled, or the old counts and
        // masks would go out.
        if (s.tokenendtime() == 0 || now > s.tokenendtime() || now < s.tokenstatrtime()) StartSeason(s, now);
        Keep(c.userId, s, k);
        auto* r = c.reply.mutable_updatenewdaydataresponse();
        r->set_recordtime(s.recordtime());
        FillMasks(s, *r->mutable_tokenrewardstates());
        r->set_tokenchallengecount(s.tokenchallengecount());
        r->set_token1isunlock(s.token1isunlock());
        r->set_token2isunlock(s.token2isunlock());
        r->set_tokenstatrtime(s.tokenstatrtime());
        r->set_tokenendtime(s.tokenendtime());
        Succeed(c.reply);
    }

    void ActivateToken(ServiceCall& c) {
        if (!Ready(c)) return;
        Counters k = LoadCounters(c.userId);
        ArenaState s = LoadArena(c.userId, k);
        const std::int64_t now = clock();
        // An expired season is replaced first, so that the dates returned belong to the season
        // being activated.
        if (s.tokenendtime() == 0 || now > s.tokenendtime()) StartSeason(s, now);
        s.set_isactivetoken(true);
        Keep(c.userId, s, k);
        auto* r = c.reply.mutable_activearenatokenresponse();
        r->set_isactivetoken(true);
        r->set_tokenstatrtime(s.tokenstatrtime());
        r->set_tokenendtime(s.tokenendtime());
        Succeed(c.reply);
    }

    // The reward of a row's track when it may be claimed now, else why not.
    std::optional<Rewards> TrackReward(const ArenaState& s, const cfg::ArenaTokenRewardCfg& row,
                                       std::int32_t index, ::Oru::ErrorCode* code, std::string* why) const {
        // Fills in the code and the reason together with the empty result. On success both keep
        // what the caller put there.
        auto no = [&](::Oru::ErrorCode c, std::string text) -> std::optional<Rewards> {
            *code = c;
            *why = std::move(text);
            return std::nullopt;
        };
        if (index < 0 || index > 2)
            return no(::Oru::ErrorCode_Fail, "index " + std::to_string(index) + " is no track");
        if ((index == 1 && !s.token1isunlock()) || (index == 2 && !s.token2isunlock()))
            return no(::Oru::ErrorCode_ReachedLimit, "the track is not bought");
        // The season's challenge count is compared, so lost and unreported fights help to reach a
        // row too.
        if (s.tokenchallengecount() < row.BattleCount)
            return no(::Oru::ErrorCode_LevelLow, "the row's battle count is not reached");
        if (cfg::Rules::MaskBit(Mask(s, row.ID), index))
            return no(::Oru::ErrorCode_ReachedLimit, "the reward was claimed");
        const cfg::item::Simple& r = index == 0   ? row.UnChargeReward
                                     : index == 1 ? row.ChargeReward1
                                                  : row.ChargeReward2;
        // The result can be present and yet hold no items. Callers therefore test for emptiness
        // before granting, but still mark the reward as claimed.
        return Cost(r);
    }

    void ClaimToken(ServiceCall& c) {
        if (!Ready(c)) return;
        const auto& req = c.request.receivearenatokenrewardrequest();
        const cfg::ArenaTokenRewardCfg* row = tables->ArenaTokenReward()->GetOrDefault(req.tokenid());
        if (!row)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                          "no battle-pass row " + std::to_string(req.tokenid()));
        Counters k = LoadCounters(c.userId);
        ArenaState s = LoadArena(c.userId, k);
        ::Oru::ErrorCode code = ::Oru::ErrorCode_Fail;
        std::string why;
        const std::optional<Rewards> got = TrackReward(s, *row, req.index(), &code, &why);
        if (!got) return Refuse(c.reply, code, why);
        // Adds one bit and keeps the others: a mask of 1 with index 2 becomes 1 | 4 = 5. The shift
        // is within range because TrackReward has already refused an index outside 0 to 2.
        SetMask(s, row->ID, Mask(s, row->ID) | (1 << req.index()));
        store.Atomically([&] {
            if (!got->empty()) store.Grant(c.userId, *got);
            Keep(c.userId, s, k);
        });
        auto* r = c.reply.mutable_receivearenatokenrewardresponse();
        r->set_tokenrewardid(row->ID);
        r->set_tokenrewardstate(Mask(s, row->ID));
        ReportGranted(store, c.reply, c.userId, *got, *got);
        Succeed(c.reply);
    }

    // Applies the single claim's rules to all reachable rows and pays everything in one grant.
    void ClaimAllTokens(ServiceCall& c) {
        if (!Ready(c)) return;
        Counters k = LoadCounters(c.userId);
        ArenaState s = LoadArena(c.userId, k);
        Rewards got;
        std::vector<std::int32_t> changed;
        for (const cfg::ArenaTokenRewardCfg* row : tables->ArenaTokenReward()->DataList()) {
            // Stops at the first row out of reach, which relies on the table being sorted by
            // rising battle count. With 12 fights and rows at 5, 10 and 15, the first two are
            // tried and the third ends the loop.
            if (s.tokenchallengecount() < row->BattleCount) break;
            for (std::int32_t index = 0; index <= 2; ++index) {
                ::Oru::ErrorCode code{};
                std::string why;
                const std::optional<Rewards> r = TrackReward(s, *row, index, &code, &why);
                // A track not bought or already claimed is passed over here; its reason is
                // dropped, since the other tracks may still pay.
                if (!r) continue;
                for (const auto& [id, n] : *r) Merge(got, id, n);
                SetMask(s, row->ID, Mask(s, row->ID) | (1 << index));
                // A row's three tracks come one after another, so comparing with the last id is
                // enough to list each row once.
                if (changed.empty() || changed.back() != row->ID) changed.push_back(row->ID);
            }
        }
        if (changed.empty()) return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "没有奖励可以领取！");
        store.Atomically([&] {
            if (!got.empty()) store.Grant(c.userId, got);
            Keep(c.userId, s, k);
        });
        auto* r = c.reply.mutable_quickreceivearenatokenrewardresponse();
        // Sends the changed rows alone, with their full masks, unlike the login and new-day
        // replies.
        for (const std::int32_t id : changed) {
            auto* d = r->add_tokenrewardstates();
            d->set_key(id);
            d->set_value(Mask(s, id));
        }
        ReportGranted(store, c.reply, c.userId, got, got);
        Succeed(c.reply);
    }
};

ArenaService::ArenaService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                           std::function<std::int64_t()> clock)
    : impl_(std::make_shared<Impl>(Impl{store, std::move(tables), std::move(clock)})) {
    // A failure while seeding is logged and the service still starts, with whatever ladder the
    // store already holds.
    try {
        impl_->SeedRobots();
    } catch (const std::exception& e) {
        Log(std::string("the arena's robots are not seeded: ") + e.what());
    }
}

std::vector<Route> ArenaService::Routes() {
    // The handlers capture this shared pointer and not `this`, so they stay usable even if the
    // service object goes away first.
    auto i = impl_;
    namespace E = Oru::Endpoints;
    return {
        {E::kGetAreanPlayerBattleData, [i](ServiceCall& c) { i->Loadouts(c); }},
        {E::kGetPlayerBattleData, [i](ServiceCall& c) { i->Card(c); }},
        {E::kRecordArenaPrepareCheats, [i](ServiceCall& c) { i->Picks(c, true); }},
        {E::kRecordArenaPreparSkill, [i](ServiceCall& c) { i->Picks(c, false); }},
        {E::kInitBattlePlayerData, [i](ServiceCall& c) { i->Opponents(c, true); }},
        {E::kRefreshBattlePlayerData, [i](ServiceCall& c) { i->Opponents(c, false); }},
        {E::kArenaChallenge, [i](ServiceCall& c) { i->Challenge(c); }},
        {E::kArenaChallengeResult, [i](ServiceCall& c) { i->Result(c); }},
        {E::kGetBattleHistory, [i](ServiceCall& c) { i->HistoryOf(c); }},
        {E::kArenaReceivedDayOrWeeklyReward, [i](ServiceCall& c) { i->ClaimRankReward(c); }},
        {E::kArenaExchangeChallengeToken, [i](ServiceCall& c) { i->Exchange(c); }},
        {E::kArenaUpdateNewDayData, [i](ServiceCall& c) { i->NewDay(c); }},
        {E::kArenaUpdateDayReward, [i](ServiceCall& c) { i->DayReward(c); }},
        {E::kArenaUpdateWeekReward, [i](ServiceCall& c) { i->WeekReward(c); }},
        {E::kArenaUpdateWeekReset, [i](ServiceCall& c) { i->WeekReset(c); }},
        {E::kActiveArenaToken, [i](ServiceCall& c) { i->ActivateToken(c); }},
        {E::kReceiveArenaTokenReward, [i](ServiceCall& c) { i->ClaimToken(c); }},
        {E::kQuickReceiveArenaTokenReward, [i](ServiceCall& c) { i->ClaimAllTokens(c); }},
    };
}

void ArenaService::FillLogin(const Player& player, ::Server::ServerMessage& reply) {
    // An exception, for instance from a damaged arena record, ends here, so the player can still
    // log in without the arena part.
    try {
        impl_->FillLogin(player.userId, reply);
    } catch (const std::exception& e) {
        Log(std::string("login without the arena: ") + e.what());
    }
}

}  // namespace PlayServer::Services
