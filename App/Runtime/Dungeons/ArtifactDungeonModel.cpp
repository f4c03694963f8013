/*
 * Holds the client's copy of the player's artifact dungeon state: level progress, first-pass
 * rewards, shop counts, token rewards and stored picks. InitArtifactDungeonData fills it by
 * walking the design tables and looking up each row in the server's reply, so rows the server
 * omits still get an entry. Later replies change single parts, and several of them only update
 * entries that the first fill created. List lengths are bounded and odd entries logged rather than
 * treated as errors.
 */
#include "App/Runtime/Dungeons/ArtifactDungeonModel.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <string_view>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/DungeonRules.h"
#include "App/Config/Rules/FundRules.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "App/Runtime/Dungeons/DungeonReplyChecks.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Dungeons {

namespace {

using Oru::Core::Utils::TimeUtil;

const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

namespace Check = ReplyChecks;

// How many of a reply list's entries are read; the overflow and the entries
// whose key no design row has, or that repeat one, are logged.
template <class States, class KeyOf, class Known>
int Scan(const States& states, std::string_view what, KeyOf keyOf, Known known) {
    // The stray count serves the log alone. The caller still searches all n entries, and its
    // lookup by design row is what leaves unknown keys out.
    const int n = Common::ReplyListLength(states.size());
    if (states.size() > n)
        Vell::Log::Warning(fmt::format("artifact dungeon: {} {}, the first {} read", states.size(), what, n));
    std::set<std::int32_t> seen;
    int strays = 0;
    for (int i = 0; i < n; ++i) {
        const std::int32_t key = keyOf(states.Get(i));
        // With keys 3, 3 and 9, where 9 has no row, the second 3 and the 9 make two strays. An
        // unknown key never enters the set, so it counts each time it appears.
        if (!known(key) || !seen.insert(key).second) ++strays;
    }
    if (strays > 0)
        Vell::Log::Warning(
            fmt::format("artifact dungeon: {} of the {} unknown or repeated; left out", strays, what));
    return n;
}

// The first match wins, which settles repeated keys. The pointer leads into the reply and is valid
// only as long as that is; null means the server sent nothing for the key.
template <class States, class Key>
auto FirstWith(const States& states, int n, Key key) -> decltype(&states.Get(0)) {
    for (int i = 0; i < n; ++i)
        if (key(states.Get(i))) return &states.Get(i);
    return nullptr;
}

}  // namespace

// Empties the maps only; unlock flags, vitality and times keep their values until a reply sets
// them.
void ArtifactDungeonModel::OnInit() {
    ArtifactDungeonPassingLevel.clear();
    ArtifactDungeonLevelFirstRewardState.clear();
    ExchangeShopItemState.clear();
    ArtifactDungeonTokenState.clear();
    CheatsPrepare.clear();
    SkillPrepare.clear();
}

ArtifactDungeonModel::DateTime ArtifactDungeonModel::LocalTimeOf(std::int64_t unixSeconds) {
    // The clamp repeats the bounds for callers that pass an unchecked time.
    return TimeUtil::ToLocalDateTime(
        static_cast<double>(std::clamp<std::int64_t>(unixSeconds, Check::kEarliestTime, Check::kLatestTime)));
}

// Callers take the front as the dungeon's first level and the back as its last, so they depend on
// the order of this list. It is empty when the table is not loaded.
std::vector<const cfg::ArtifactDungeonLevelCfg*> ArtifactDungeonModel::LevelsOf(std::int32_t dungeonId) {
    const cfg::Tables* t = Tables();
    if (!t || !t->ArtifactDungeonLevel()) return {};
    return cfg::Rules::DungeonLevels(*t->ArtifactDungeonLevel(), dungeonId);
}

// This id is also the key under which the dungeon's picks are stored; 0 stands for a dungeon
// without levels.
std::int32_t ArtifactDungeonModel::FirstLevelId(std::int32_t dungeonId) {
    const auto levels = LevelsOf(dungeonId);
    return levels.empty() ? 0 : levels.front()->ID;
}

// Fills the whole state from the login reply. Level and token entries are written per design row,
// so a row without a server state gets its starting value instead of keeping an old one.
void ArtifactDungeonModel::InitArtifactDungeonData(const ::Server::GetArtifactDungeonDataResponse& reply) {
    const cfg::Tables* t = Tables();
    if (t && t->ArtifactDungeon()) {
        const auto* dungeons = t->ArtifactDungeon();
        const int n = Scan(
            reply.artifactdungeonlevelstate(), "dungeon states",
            [](const ::App::ArtifactDungeonLevelState& x) { return x.dungeonid(); },
            [dungeons](std::int32_t id) { return dungeons->GetOrDefault(id) != nullptr; });
        for (const cfg::ArtifactDungeonCfg* d : dungeons->DataList()) {
            const auto levels = LevelsOf(d->ID);
            const auto* s =
                FirstWith(reply.artifactdungeonlevelstate(), n,
                          [&](const ::App::ArtifactDungeonLevelState& x) { return x.dungeonid() == d->ID; });
            // A dungeon the server did not mention is treated as passed up to level 0. What is
            // stored is the level after the highest pass, not the pass itself;
            // GetArtifactDungeonPassHighLevel converts it back.
            const cfg::ArtifactDungeonLevelCfg* next =
                cfg::Rules::LevelAfterPass(levels, s ? s->passhighlevelid() : 0);
            ArtifactDungeonPassingLevel[d->ID] = next ? next->ID : 0;
            ArtifactDungeonLevelFirstRewardState[d->ID] = s ? s->firstrewardstate() : 0;
        }
    }
    // Runs outside the table check above, as it tests for its own table.
    ResetShopCounts(reply.artifactdungeonshopexchangestate());
    RecorShopDateTime =
        LocalTimeOf(Check::Time(reply.recorshopdatetime(), "artifact dungeon: the shop reset"));
    Token32IsUnlock = reply.token32isunlock();
    Token68IsUnlock = reply.token68isunlock();
    CostVitality = reply.costvitality();
    if (t && t->ArtifactDungeonTokenReward()) {
        const auto* rows = t->ArtifactDungeonTokenReward();
        const int m = Scan(
            reply.artifactdungeontokenrewardstate(), "token states",
            [](const ::App::ArtifactDungeonTokenRewardState& x) { return x.rewardid(); },
            [rows](std::int32_t id) { return rows->GetOrDefault(id) != nullptr; });
        // Every token row gets an entry here, and the later claim replies rely on that: they skip
        // rows that have none.
        for (const cfg::ArtifactDungeonTokenRewardCfg* r : rows->DataList()) {
            const auto* s = FirstWith(
                reply.artifactdungeontokenrewardstate(), m,
                [&](const ::App::ArtifactDungeonTokenRewardState& x) { return x.rewardid() == r->ID; });
            ArtifactDungeonTokenState[r->ID] = s ? s->rewardstate() : 0;
        }
    }
    SetTokenPeriod(reply.tokenstatrtime(), reply.tokenendtime());
    // Each list is kept under its key as sent; a second entry for one key is a server slip.
    auto loadPicks = [&](const auto& entries, auto& into, const char* what) {
        // Clearing first makes the reply the full truth: picks it no longer lists are gone.
        into.clear();
        const int n = Common::ReplyListLength(entries.size());
        if (entries.size() > n)
            Vell::Log::Warning(fmt::format("artifact dungeon: {} stored {} lists, the first {} read",
                                           entries.size(), what, n));
        for (int i = 0; i < n; ++i) {
            const ::App::ArtifactDungeonPrepareData& p = entries.Get(i);
            if (into.contains(p.dungeonlevelid())) {
                Vell::Log::Warning(
                    fmt::format("artifact dungeon: a second stored {} list for level {}; ignored", what,
                                p.dungeonlevelid()));
                continue;
            }
            const int m = Common::ReplyListLength(p.spreparedatas_size());
            if (p.spreparedatas_size() > m)
                Vell::Log::Warning(
                    fmt::format("artifact dungeon: a stored {} list of {} ids, the first {} read", what,
                                p.spreparedatas_size(), m));
            // An empty list is not stored, so a missing key means no picks, as in Store. It does
            // not claim its key either, so a later filled list under the same key is still taken.
            if (m > 0)
                into[p.dungeonlevelid()] =
                    std::vector<std::int32_t>(p.spreparedatas().begin(), p.spreparedatas().begin() + m);
        }
    };
    // The keys are kept as sent, but Find asks only for a dungeon's first level id, so a list
    // under another id is held without being found.
    loadPicks(reply.cheatspreparedatas(), CheatsPrepare, "cheats");
    loadPicks(reply.skillpreparedatas(), SkillPrepare, "skills");
    SetLoginTime(reply.lastlogintime());
}

// Applies a battle result and returns whether the dungeon's progress moved. A level without a row
// changes nothing, not even the vitality.
bool ArtifactDungeonModel::UpdateArtifactDungeonLevelState(
    const ::Server::ArtifactDungeonChallengeResultResponse& reply) {
    const cfg::Tables* t = Tables();
    const std::int32_t id = reply.artifactdungeonlevelid();
    const cfg::ArtifactDungeonLevelCfg* level =
        t && t->ArtifactDungeonLevel() ? t->ArtifactDungeonLevel()->GetOrDefault(id) : nullptr;
    if (!level) {
        Vell::Log::Warning(
            fmt::format("artifact dungeon: a result for level {}, which has no row; ignored", id));
        return false;
    }
    const auto levels = LevelsOf(level->DungeonID);
    const std::int32_t high = GetArtifactDungeonPassHighLevel(level->DungeonID);
    bool moved = false;
    // Only a level above the highest pass moves progress. With levels 101 to 105 and a stored 103,
    // the highest pass is 102, so a result for 103 moves on while a repeat of 102 does not.
    if (high == 0 || id > high) {
        const cfg::ArtifactDungeonLevelCfg* next = cfg::Rules::LevelAfterPass(levels, id);
        // When there is no next level, the passed one itself is stored.
        ArtifactDungeonPassingLevel[level->DungeonID] = next ? next->ID : id;
        moved = true;
    }
    // Reward state and vitality are taken even when progress did not move, since a repeated level
    // can change them too.
    ArtifactDungeonLevelFirstRewardState[level->DungeonID] = reply.firstrewardstate();
    CostVitality = reply.costvitality();
    // Sent after the fields are written, so that listeners read the new values.
    SendEvent(Common::ArtifactDungeonTokenRewardReddotEvent{});
    return moved;
}

std::int32_t ArtifactDungeonModel::GetArtifactDungeonPassingLevel(std::int32_t ArtifactDungeonID) const {
    const auto it = ArtifactDungeonPassingLevel.find(ArtifactDungeonID);
    return it == ArtifactDungeonPassingLevel.end() ? 0 : it->second;
}

// Derives the highest passed level from the stored next one. With levels 101 to 105, a stored 103
// gives 102 and a stored 101 gives 0, as nothing is passed yet. Stepping back by one relies on the
// ids within a dungeon having no gaps.
std::int32_t ArtifactDungeonModel::GetArtifactDungeonPassHighLevel(std::int32_t ArtifactDungeonID) const {
    const auto levels = LevelsOf(ArtifactDungeonID);
    if (levels.empty()) return 0;
    const std::int32_t p = GetArtifactDungeonPassingLevel(ArtifactDungeonID);
    const std::int32_t first = levels.front()->ID;
    const std::int32_t last = levels.back()->ID;
    if (p == last) return p;
    if (p > last || p == first) return 0;
    return p > first ? p - 1 : 0;
}

// One stored number per dungeon covers all its levels; the rule needs the level list to find this
// level's part of it. A dungeon without an entry counts as not received.
bool ArtifactDungeonModel::GetFirstStateIsReceived(std::int32_t Dungeonid,
                                                   std::int32_t DungeonLevelid) const {
    const auto it = ArtifactDungeonLevelFirstRewardState.find(Dungeonid);
    if (it == ArtifactDungeonLevelFirstRewardState.end()) return false;
    return cfg::Rules::FirstPassReceived(LevelsOf(Dungeonid), DungeonLevelid, it->second);
}

// Sets the count of every item the shop table lists, with 0 for those the reply leaves out, so an
// empty list resets them all. Counts held for ids outside the table are left as they are.
void ArtifactDungeonModel::ResetShopCounts(
    const google::protobuf::RepeatedPtrField<::App::ArtifactDungeonShopExchangeState>& states) {
    const cfg::Tables* t = Tables();
    if (!t || !t->ArtifactDungeonShop()) return;
    // The ids are gathered first because Scan needs a quick test for known items before any count
    // is written.
    std::set<std::int32_t> items;
    for (const cfg::ArtifactDungeonShopCfg* shop : t->ArtifactDungeonShop()->DataList())
        for (const cfg::ArtifactDungeonShopExchangeItem& e : shop->ExchangeItem) items.insert(e.Id);
    const int n = Scan(
        states, "exchange states", [](const ::App::ArtifactDungeonShopExchangeState& x) { return x.id(); },
        [&items](std::int32_t id) { return items.contains(id); });
    for (const cfg::ArtifactDungeonShopCfg* shop : t->ArtifactDungeonShop()->DataList()) {
        for (const cfg::ArtifactDungeonShopExchangeItem& e : shop->ExchangeItem) {
            const auto* s = FirstWith(
                states, n, [&](const ::App::ArtifactDungeonShopExchangeState& x) { return x.id() == e.Id; });
            ExchangeShopItemState[e.Id] = s ? s->exchangedcount() : 0;
        }
    }
}

void ArtifactDungeonModel::RefreshArtifactDungeonShop(
    const ::Server::RefreshArtifactDungeonShopResponse& reply) {
    RecorShopDateTime =
        LocalTimeOf(Check::Time(reply.recorshopdatetime(), "artifact dungeon: the shop reset"));
    ResetShopCounts(reply.artifactdungeonshopexchangestate());
}

void ArtifactDungeonModel::RefreshArtifactDungeonShopExchangeItem(
    const ::Server::ExchnageArtifactDungeonShopItemResponse& reply) {
    // Reading an unset protobuf message yields a default one, which would be stored as item 0 with
    // count 0.
    if (!reply.has_artifactdungeonshopexchangestate()) {
        Vell::Log::Warning("artifact dungeon: an exchange reply without its item");
        return;
    }
    const ::App::ArtifactDungeonShopExchangeState& s = reply.artifactdungeonshopexchangestate();
    // The bound applies to new ids only; an item already held is updated even when the store is
    // full.
    if (!ExchangeShopItemState.contains(s.id()) && !Common::ReplyStoreHasRoom(ExchangeShopItemState.size())) {
        Vell::Log::Warning(fmt::format("artifact dungeon: {} exchange counts held; item {} not added",
                                       ExchangeShopItemState.size(), s.id()));
        return;
    }
    // The server sends the total, so it replaces the old count and is not added to it.
    ExchangeShopItemState[s.id()] = s.exchangedcount();
}

std::int32_t ArtifactDungeonModel::GetShopItemExchangedCount(std::int32_t itemID) const {
    const auto it = ExchangeShopItemState.find(itemID);
    return it == ExchangeShopItemState.end() ? 0 : it->second;
}

// Returns -1 for a tier not yet bought, 0 for a reward not claimed and 1 for a claimed one. The
// lock is tested first, so a locked tier reads -1 whatever its mask says; other indexes have no
// lock.
std::int32_t ArtifactDungeonModel::RewardState(std::int32_t tokenId, std::int32_t rewardIndex) const {
    if ((rewardIndex == kTier1 && !Token32IsUnlock) || (rewardIndex == kTier2 && !Token68IsUnlock)) return -1;
    const auto it = ArtifactDungeonTokenState.find(tokenId);
    if (it == ArtifactDungeonTokenState.end()) return 0;
    return cfg::Rules::MaskBit(it->second, rewardIndex) ? 1 : 0;
}

// Replaces the row's whole mask with the server's. Rows are known from the first fill, so a claim
// that arrives before it is logged and dropped.
void ArtifactDungeonModel::UpdateArtifactDungeonTokenRewardState(
    const ::Server::ReceiveArtifactDungeonTokenRewardResponse& reply) {
    const auto it = ArtifactDungeonTokenState.find(reply.artifactdungeontokenrewardid());
    if (it == ArtifactDungeonTokenState.end()) {
        Vell::Log::Warning(fmt::format("artifact dungeon: a claim of token row {}, which has no row; ignored",
                                       reply.artifactdungeontokenrewardid()));
        return;
    }
    it->second = reply.artifactdungeontokenrewardstate();
}

void ArtifactDungeonModel::UpdateArtifactDungeonTokenRewardStates(
    const ::Server::QuickReceiveArtifactDungeonTokenRewardResponse& reply) {
    const auto& states = reply.artifactdungeontokenrewardstate();
    const int n = Common::ReplyListLength(states.size());
    // Starts with the entries past the bound: of 12 sent with a bound of 10, two are strays
    // already, and one unknown row makes three.
    int strays = states.size() - n;
    for (int i = 0; i < n; ++i) {
        const ::App::ArtifactDungeonTokenRewardState& s = states.Get(i);
        const auto it = ArtifactDungeonTokenState.find(s.rewardid());
        if (it == ArtifactDungeonTokenState.end()) {
            ++strays;
            continue;
        }
        // Repeats are not filtered here, so the last entry for a row wins, whereas the first fill
        // keeps the first.
        it->second = s.rewardstate();
    }
    if (strays > 0)
        Vell::Log::Warning(
            fmt::format("artifact dungeon: {} of {} claimed token states for rows it lacks, or past the list "
                        "bound; left out",
                        strays, states.size()));
}

// An unknown tier is only logged and leaves both flags unchanged.
void ArtifactDungeonModel::BuyArtifactDungeonTokonReward(
    const ::Server::BuyArtifactDungeonTokonRewardResponse& reply) {
    const std::int32_t tier = reply.artifactdungeontokenrewardindex();
    if (tier == kTier1)
        Token32IsUnlock = true;
    else if (tier == kTier2)
        Token68IsUnlock = true;
    else
        Vell::Log::Warning(
            fmt::format("artifact dungeon: a purchase of token tier {}, which there is not", tier));
}

// Starts a new token period: purchases, spent vitality and claims all go back to nothing.
void ArtifactDungeonModel::UpdateArtifactDungeonTokenData(
    const ::Server::UpdateArtifactDungeonTokenDataResponse& reply) {
    SetTokenPeriod(reply.tokenstatrtime(), reply.tokenendtime());
    Token32IsUnlock = false;
    Token68IsUnlock = false;
    CostVitality = 0;
    // The masks are zeroed and the keys kept, because later claims update existing entries only.
    for (auto& [id, mask] : ArtifactDungeonTokenState) mask = 0;
}

void ArtifactDungeonModel::Store(std::map<std::int32_t, std::vector<std::int32_t>>& picks,
                                 std::int32_t dungeonId, std::span<const std::int32_t> ids) {
    // Picks belong to the dungeon but are keyed by its first level: if that is 201, the list lies
    // under 201 whichever level was being prepared.
    const std::int32_t key = FirstLevelId(dungeonId);
    // Erasing first makes an empty list delete the entry. For the same reason ids must not be a
    // view of the list stored under this key, which is gone before the copy is made.
    picks.erase(key);
    if (!ids.empty()) picks[key] = std::vector<std::int32_t>(ids.begin(), ids.end());
}

// Returns a reference into the map, or to a static empty list when there is none. It holds until
// the entry is next stored or the map is cleared, so callers should not keep it across an await.
const std::vector<std::int32_t>& ArtifactDungeonModel::Find(
    const std::map<std::int32_t, std::vector<std::int32_t>>& picks, std::int32_t dungeonId) {
    static const std::vector<std::int32_t> kNone;
    const auto it = picks.find(FirstLevelId(dungeonId));
    return it == picks.end() ? kNone : it->second;
}

void ArtifactDungeonModel::SetCheatsPrepare(std::int32_t DungeonID, std::span<const std::int32_t> cheatsids) {
    Store(CheatsPrepare, DungeonID, cheatsids);
}

void ArtifactDungeonModel::SetSkillPrepare(std::int32_t DungeonID, std::span<const std::int32_t> skillids) {
    Store(SkillPrepare, DungeonID, skillids);
}

const std::vector<std::int32_t>& ArtifactDungeonModel::GetCheatsPrepare(std::int32_t DungeonID) const {
    return Find(CheatsPrepare, DungeonID);
}

const std::vector<std::int32_t>& ArtifactDungeonModel::GetSkillPrepare(std::int32_t DungeonID) const {
    return Find(SkillPrepare, DungeonID);
}

void ArtifactDungeonModel::SetLoginTime(std::int64_t loginTime) {
    LastLoginTime = Check::Time(loginTime, "artifact dungeon: the day mark");
}

void ArtifactDungeonModel::SetTokenPeriod(std::int64_t start, std::int64_t end) {
    TokenStatrTime = LocalTimeOf(Check::Time(start, "artifact dungeon: the token's start"));
    // The end is kept both as seconds and as local time, and the second is made from the checked
    // first so that the two agree.
    TokenEndTime_L = Check::Time(end, "artifact dungeon: the token's end");
    TokenEndTime = LocalTimeOf(TokenEndTime_L);
}

}  // namespace App::Runtime::Dungeons
