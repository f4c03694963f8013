/*
 * Binds the dungeon endpoints to their handlers, fills the login reply and holds the helpers the
 * dungeons share. The helpers keep one counters record per player with the admitted levels, their
 * times and the numbers of draws taken; AdmitFloor writes an admission there, and the result
 * handlers load it again. A Floors value tells the shared code which counters and which unlock
 * function belong to a dungeon. Since the record is read and written whole, a copy loaded before
 * another save must not be stored after it.
 */
#include <algorithm>
#include <exception>
#include <sstream>
#include <string>
#include <utility>

#include "tools/playserver/Services/DungeonsServiceImpl.h"

namespace PlayServer::Services {

DungeonsService::DungeonsService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                                 std::function<std::int64_t()> clock)
    : impl_(std::make_shared<Impl>(Impl{store, std::move(tables), std::move(clock)})) {}

std::vector<Route> DungeonsService::Routes() {
    // The handlers capture this shared pointer by value, so the implementation lives as long as
    // any route does, even after the service object is gone.
    auto i = impl_;
    namespace E = Oru::Endpoints;
    // The prepare handlers appear twice per dungeon, with true for the cheats endpoint and false
    // for the skills endpoint.
    return {
        {E::kArtifactDungeonChallenge, [i](ServiceCall& c) { i->ArtifactChallenge(c); }},
        {E::kArtifactDungeonChallengeResult, [i](ServiceCall& c) { i->ArtifactResult(c); }},
        {E::kRefreshArtifactDungeonShop, [i](ServiceCall& c) { i->ArtifactShopRefresh(c); }},
        {E::kExchnageArtifactDungeonShopItem, [i](ServiceCall& c) { i->ArtifactExchange(c); }},
        {E::kReceiveArtifactDungeonTokenReward, [i](ServiceCall& c) { i->ArtifactTokenClaim(c); }},
        {E::kQuickReceiveArtifactDungeonTokenReward, [i](ServiceCall& c) { i->ArtifactTokenQuick(c); }},
        {E::kRecordArtifactDungeonPrepareCheats, [i](ServiceCall& c) { i->ArtifactPrepare(c, true); }},
        {E::kRecordArtifactDungeonPrepareSkill, [i](ServiceCall& c) { i->ArtifactPrepare(c, false); }},
        {E::kUpdateArtifactDungeonTokenData, [i](ServiceCall& c) { i->ArtifactTokenPeriod(c); }},
        {E::kRefreshArtifactDungeonTime, [i](ServiceCall& c) { i->ArtifactDayMark(c); }},
        {E::kChallengeGodWarDungeon, [i](ServiceCall& c) { i->GodWarChallenge(c); }},
        {E::kGodWarDungeonChallengeResult, [i](ServiceCall& c) { i->GodWarResult(c); }},
        {E::kFastChallengeGodWarDungeon, [i](ServiceCall& c) { i->GodWarFast(c); }},
        {E::kSelectEnhance, [i](ServiceCall& c) { i->GodWarSelect(c); }},
        {E::kGiveUpSelectEnhance, [i](ServiceCall& c) { i->GodWarGiveUp(c); }},
        {E::kGodWarDungeonEnterNewDay, [i](ServiceCall& c) { i->GodWarNewDay(c); }},
        {E::kChangeGodWarDungeonCheats, [i](ServiceCall& c) { i->GodWarPrepare(c, true); }},
        {E::kChangeGodWarDungeonSkills, [i](ServiceCall& c) { i->GodWarPrepare(c, false); }},
        {E::kReceiveGodwarDungeonGrowthFundReward, [i](ServiceCall& c) { i->GodWarFundClaim(c); }},
        {E::kQuickReceiveGodwarDungeonGrowthFundReward, [i](ServiceCall& c) { i->GodWarFundQuick(c); }},
        {E::kChallengeLavaSecretDungeon, [i](ServiceCall& c) { i->LavaChallenge(c); }},
        {E::kLavaSecretDungeonChallengeResult, [i](ServiceCall& c) { i->LavaResult(c); }},
        {E::kChangeLavaSecretDungeonCheats, [i](ServiceCall& c) { i->LavaPrepare(c, true); }},
        {E::kChangeLavaSecretDungeonSkills, [i](ServiceCall& c) { i->LavaPrepare(c, false); }},
        {E::kReceiveLavaSecretReward, [i](ServiceCall& c) { i->LavaFloorReward(c); }},
        {E::kReceiveLavaSecretDungeonGrowthFundReward, [i](ServiceCall& c) { i->LavaFundClaim(c); }},
        {E::kQuickReceiveLavaSecretDungeonGrowthFundReward, [i](ServiceCall& c) { i->LavaFundQuick(c); }},
    };
}

void DungeonsService::FillLogin(const Player& player, ::Server::ServerMessage& reply) {
    // Each dungeon alone: one whose record does not decode leaves the others in the reply.
    const std::pair<const char*, void (Impl::*)(std::int64_t, ::Server::ServerMessage&)> parts[] = {
        {"artifact dungeon", &Impl::FillArtifact},
        {"god-war tower", &Impl::FillGodWar},
        {"lava dungeon", &Impl::FillLava}};
    // The try block is the loop's body, so an exception ends one dungeon's part and the loop goes
    // on with the next.
    for (const auto& [what, fill] : parts) try {
            ((*impl_).*fill)(player.userId, reply);
        } catch (const std::exception& e) {
            Log(std::string("login without the ") + what + ": " + e.what());
        }
}

// Reads space-separated numbers in the order SaveCounters writes them. A missing record or one
// whose first five numbers do not parse gives default counters.
DungeonsService::Impl::Counters DungeonsService::Impl::LoadCounters(std::int64_t userId) {
    Counters k;
    if (auto text = store.Find(userId, Records::kDungeonCounters)) {
        std::istringstream in(*text);
        // Parsed into a separate value, so a text that breaks off halfway leaves no half-read
        // numbers in the result.
        Counters read;
        // The first five are required, the two times are optional: "3 12 5 40 7" is accepted with
        // both times 0, while "3 12" is dropped as a whole.
        if (in >> read.artifactLevel >> read.godWarLevel >> read.lavaLevel >> read.artifactDraws >>
            read.enhanceDraws) {
            // Counters kept before the admissions had their times read as admitted long ago.
            if (!(in >> read.godWarAdmittedAt >> read.lavaAdmittedAt))
                read.godWarAdmittedAt = read.lavaAdmittedAt = 0;
            k = read;
        }
    }
    return k;
}

// The order is the format, as the numbers carry no names. A new counter belongs at the end, with
// LoadCounters accepting texts that lack it; put in the middle, it would shift the meaning of
// records already stored.
void DungeonsService::Impl::SaveCounters(std::int64_t userId, const Counters& k) {
    store.Save(userId, Records::kDungeonCounters,
               std::to_string(k.artifactLevel) + " " + std::to_string(k.godWarLevel) + " " +
                   std::to_string(k.lavaLevel) + " " + std::to_string(k.artifactDraws) + " " +
                   std::to_string(k.enhanceDraws) + " " + std::to_string(k.godWarAdmittedAt) + " " +
                   std::to_string(k.lavaAdmittedAt));
}

// Gives the shortest time in which the kill goal can be met, in the unit of `cooldown`, or nullopt
// when kills are needed but waves bring none. The first wave counts as arriving at time 0.
std::optional<std::int64_t> EarliestWin(std::int32_t killGoal, std::int32_t perWave, std::int32_t cooldown,
                                        bool bossFloor) {
    // The boss is one kill that no wave has to supply, so a boss floor with a goal of 1 gives 0.
    const std::int64_t fromWaves = std::int64_t{killGoal} - (bossFloor ? 1 : 0);
    if (fromWaves <= 0) return 0;
    if (perWave <= 0) return std::nullopt;
    // Rounds up to whole waves. A goal of 25 on a boss floor with 10 per wave needs 24 from waves,
    // (24 + 9) / 10 = 3 waves, and with a cooldown of 5 the third comes after 2 * 5 = 10.
    const std::int64_t waves = (fromWaves + perWave - 1) / perWave;
    return (waves - 1) * std::max(0, cooldown);
}

// The member pointers select this dungeon's own pair of counters, so AdmitFloor can serve both
// without knowing which it has. The two pairs must stay distinct, or an admission in one dungeon
// would overwrite the other's.
const DungeonsService::Impl::Floors DungeonsService::Impl::kGodWarFloors{
    "神战副本未开启", 22, &Counters::godWarLevel, &Counters::godWarAdmittedAt};
const DungeonsService::Impl::Floors DungeonsService::Impl::kLavaFloors{
    "熔岩秘境未开启", 26, &Counters::lavaLevel, &Counters::lavaAdmittedAt};

// Writes the refusal itself when the function is locked, so callers just return on false.
bool DungeonsService::Impl::FloorsOpen(ServiceCall& c, const Floors& f) const {
    if (FunctionUnlocked(store, tables.get(), c.userId, f.function)) return true;
    Refuse(c.reply, ::Oru::ErrorCode_LevelLow, f.lockedText);
    return false;
}

// Keeps one admission per dungeon: a new one replaces the last, with its time taken from the
// clock. It loads and saves the counters on its own, so callers should not save a copy they loaded
// earlier.
void DungeonsService::Impl::AdmitFloor(std::int64_t userId, const Floors& f, std::int32_t id) {
    Counters k = LoadCounters(userId);
    k.*f.admitted = id;
    k.*f.admittedAt = clock();
    SaveCounters(userId, k);
}

void DungeonsService::Impl::GrantAndKeep(ServiceCall& c, const Rewards& got,
                                         const std::function<void()>& save) {
    // The qualified name reaches the namespace function, which this member of the same name would
    // otherwise hide.
    Services::GrantAndKeep(store, c, got, save);
    // The reward popup's list is there even when empty.
    c.reply.mutable_commonreward();
}

// An empty list passes even without a cheats table; with the table missing, any id fails.
bool DungeonsService::Impl::AllCheats(const Ids& ids) const {
    const auto* t = tables->Cheats();
    for (const std::int32_t id : ids)
        if (!t || !t->GetOrDefault(id)) return false;
    return true;
}

bool DungeonsService::Impl::AllSkills(const Ids& ids) const {
    const auto* t = tables->FFHeroSkills();
    for (const std::int32_t id : ids)
        if (!t || !t->GetOrDefault(id)) return false;
    return true;
}

// Sets bit `index` in the mask kept for `id`, leaving the other bits as they are: index 2 on a
// mask of 1 gives 1 | 4 = 5, and marking it again changes nothing.
void DungeonsService::Impl::MarkClaimed(Masks& masks, std::int32_t id, std::int32_t index) {
    for (::App::DictionaryKeyIntValueIntData& d : masks)
        if (d.key() == id) {
            d.set_value(d.value() | (1 << index));
            return;
        }
    ::App::DictionaryKeyIntValueIntData* d = masks.Add();
    // The first claim for an id adds its entry, so an id without an entry has nothing claimed.
    d->set_key(id);
    d->set_value(1 << index);
}

}  // namespace PlayServer::Services
