#include "App/Runtime/Dungeons/ArtifactDungeonModel.h"

#include <fmt/format.h>

#include <algorithm>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/DungeonRules.h"
#include "App/Config/Rules/FundRules.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Dungeons {

namespace {

using Oru::Core::Utils::TimeUtil;

const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

// 9999-12-30, so the local zone's offset stays inside the calendar.
constexpr std::int64_t kLastSecond = 253'402'041'600;

std::int32_t NonNegative(std::int32_t count, std::int32_t id) {
    if (count >= 0) return count;
    Vell::Log::Warning(
        fmt::format("artifact dungeon: exchange item {} has a count of {}; taken as 0", id, count));
    return 0;
}

template <class States, class Key>
auto FirstWith(const States& states, Key key) -> decltype(&*states.begin()) {
    for (const auto& s : states)
        if (key(s)) return &s;
    return nullptr;
}

std::vector<std::int32_t> AsList(const google::protobuf::RepeatedField<std::int32_t>& ids) {
    return {ids.begin(), ids.end()};
}

}  // namespace

void ArtifactDungeonModel::OnInit() {
    ArtifactDungeonPassingLevel.clear();
    ArtifactDungeonLevelFirstRewardState.clear();
    ExchangeShopItemState.clear();
    ArtifactDungeonTokenState.clear();
    CheatsPrepare.clear();
    SkillPrepare.clear();
}

ArtifactDungeonModel::DateTime ArtifactDungeonModel::LocalTimeOf(std::int64_t unixSeconds) {
    return TimeUtil::ToLocalDateTime(
        static_cast<double>(std::clamp<std::int64_t>(unixSeconds, 0, kLastSecond)));
}

std::vector<const cfg::ArtifactDungeonLevelCfg*> ArtifactDungeonModel::LevelsOf(std::int32_t dungeonId) {
    const cfg::Tables* t = Tables();
    if (!t || !t->ArtifactDungeonLevel()) return {};
    return cfg::Rules::DungeonLevels(*t->ArtifactDungeonLevel(), dungeonId);
}

std::int32_t ArtifactDungeonModel::FirstLevelId(std::int32_t dungeonId) {
    const auto levels = LevelsOf(dungeonId);
    return levels.empty() ? 0 : levels.front()->ID;
}

void ArtifactDungeonModel::InitArtifactDungeonData(const ::Server::GetArtifactDungeonDataResponse& reply) {
    const cfg::Tables* t = Tables();
    if (t && t->ArtifactDungeon()) {
        for (const cfg::ArtifactDungeonCfg* d : t->ArtifactDungeon()->DataList()) {
            const auto levels = LevelsOf(d->ID);
            const auto* s =
                FirstWith(reply.artifactdungeonlevelstate(),
                          [&](const ::App::ArtifactDungeonLevelState& x) { return x.dungeonid() == d->ID; });
            const cfg::ArtifactDungeonLevelCfg* next =
                cfg::Rules::LevelAfterPass(levels, s ? s->passhighlevelid() : 0);
            ArtifactDungeonPassingLevel[d->ID] = next ? next->ID : 0;
            ArtifactDungeonLevelFirstRewardState[d->ID] = s ? s->firstrewardstate() : 0;
        }
    }
    ResetShopCounts(reply.artifactdungeonshopexchangestate());
    RecorShopDateTime = LocalTimeOf(reply.recorshopdatetime());
    Token32IsUnlock = reply.token32isunlock();
    Token68IsUnlock = reply.token68isunlock();
    CostVitality = std::max<std::int64_t>(reply.costvitality(), 0);
    if (t && t->ArtifactDungeonTokenReward()) {
        for (const cfg::ArtifactDungeonTokenRewardCfg* r : t->ArtifactDungeonTokenReward()->DataList()) {
            const auto* s = FirstWith(
                reply.artifactdungeontokenrewardstate(),
                [&](const ::App::ArtifactDungeonTokenRewardState& x) { return x.rewardid() == r->ID; });
            ArtifactDungeonTokenState[r->ID] = s ? s->rewardstate() : 0;
        }
    }
    TokenStatrTime = LocalTimeOf(reply.tokenstatrtime());
    TokenEndTime = LocalTimeOf(reply.tokenendtime());
    TokenEndTime_L = std::clamp<std::int64_t>(reply.tokenendtime(), 0, kLastSecond);
    // Picks are kept only under a dungeon's first level; a second entry for one key is a server slip.
    auto loadPicks = [&](const auto& entries, auto& into, const char* what) {
        for (const ::App::ArtifactDungeonPrepareData& p : entries) {
            const std::int32_t key = p.dungeonlevelid();
            const cfg::ArtifactDungeonLevelCfg* level =
                t && t->ArtifactDungeonLevel() ? t->ArtifactDungeonLevel()->GetOrDefault(key) : nullptr;
            if (!level || FirstLevelId(level->DungeonID) != key || into.contains(key) ||
                static_cast<std::size_t>(p.spreparedatas_size()) > kMaxPicks) {
                Vell::Log::Warning(
                    fmt::format("artifact dungeon: stored {} for level {} ignored", what, key));
                continue;
            }
            if (p.spreparedatas_size() > 0) into[key] = AsList(p.spreparedatas());
        }
    };
    loadPicks(reply.cheatspreparedatas(), CheatsPrepare, "cheats");
    loadPicks(reply.skillpreparedatas(), SkillPrepare, "skills");
    LastLoginTime = reply.lastlogintime();
}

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
    if (high == 0 || id > high) {
        const cfg::ArtifactDungeonLevelCfg* next = cfg::Rules::LevelAfterPass(levels, id);
        ArtifactDungeonPassingLevel[level->DungeonID] = next ? next->ID : id;
        moved = true;
    }
    ArtifactDungeonLevelFirstRewardState[level->DungeonID] = reply.firstrewardstate();
    CostVitality = std::max<std::int64_t>(reply.costvitality(), 0);
    SendEvent(Common::ArtifactDungeonTokenRewardReddotEvent{});
    return moved;
}

std::int32_t ArtifactDungeonModel::GetArtifactDungeonPassingLevel(std::int32_t ArtifactDungeonID) const {
    const auto it = ArtifactDungeonPassingLevel.find(ArtifactDungeonID);
    return it == ArtifactDungeonPassingLevel.end() ? 0 : it->second;
}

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

bool ArtifactDungeonModel::GetFirstStateIsReceived(std::int32_t Dungeonid,
                                                   std::int32_t DungeonLevelid) const {
    const auto it = ArtifactDungeonLevelFirstRewardState.find(Dungeonid);
    if (it == ArtifactDungeonLevelFirstRewardState.end()) return false;
    return cfg::Rules::FirstPassReceived(LevelsOf(Dungeonid), DungeonLevelid, it->second);
}

void ArtifactDungeonModel::ResetShopCounts(
    const google::protobuf::RepeatedPtrField<::App::ArtifactDungeonShopExchangeState>& states) {
    const cfg::Tables* t = Tables();
    if (!t || !t->ArtifactDungeonShop()) return;
    for (const cfg::ArtifactDungeonShopCfg* shop : t->ArtifactDungeonShop()->DataList()) {
        for (const cfg::ArtifactDungeonShopExchangeItem& e : shop->ExchangeItem) {
            const auto* s = FirstWith(
                states, [&](const ::App::ArtifactDungeonShopExchangeState& x) { return x.id() == e.Id; });
            ExchangeShopItemState[e.Id] = s ? NonNegative(s->exchangedcount(), e.Id) : 0;
        }
    }
}

void ArtifactDungeonModel::RefreshArtifactDungeonShop(
    const ::Server::RefreshArtifactDungeonShopResponse& reply) {
    RecorShopDateTime = LocalTimeOf(reply.recorshopdatetime());
    ResetShopCounts(reply.artifactdungeonshopexchangestate());
}

void ArtifactDungeonModel::RefreshArtifactDungeonShopExchangeItem(
    const ::Server::ExchnageArtifactDungeonShopItemResponse& reply) {
    if (!reply.has_artifactdungeonshopexchangestate()) {
        Vell::Log::Warning("artifact dungeon: an exchange reply without its item");
        return;
    }
    const ::App::ArtifactDungeonShopExchangeState& s = reply.artifactdungeonshopexchangestate();
    // Only items of the shops: an entry for any other id would never be read, only kept.
    if (!ExchangeShopItemState.contains(s.id())) {
        Vell::Log::Warning(
            fmt::format("artifact dungeon: an exchange reply for unknown item {}; ignored", s.id()));
        return;
    }
    ExchangeShopItemState[s.id()] = NonNegative(s.exchangedcount(), s.id());
}

std::int32_t ArtifactDungeonModel::GetShopItemExchangedCount(std::int32_t itemID) const {
    const auto it = ExchangeShopItemState.find(itemID);
    return it == ExchangeShopItemState.end() ? 0 : it->second;
}

std::int32_t ArtifactDungeonModel::RewardState(std::int32_t tokenId, std::int32_t rewardIndex) const {
    if ((rewardIndex == kTier1 && !Token32IsUnlock) || (rewardIndex == kTier2 && !Token68IsUnlock)) return -1;
    const auto it = ArtifactDungeonTokenState.find(tokenId);
    if (it == ArtifactDungeonTokenState.end()) return 0;
    return cfg::Rules::MaskBit(it->second, rewardIndex) ? 1 : 0;
}

void ArtifactDungeonModel::UpdateArtifactDungeonTokenRewardState(
    const ::Server::ReceiveArtifactDungeonTokenRewardResponse& reply) {
    const auto it = ArtifactDungeonTokenState.find(reply.artifactdungeontokenrewardid());
    if (it != ArtifactDungeonTokenState.end()) it->second = reply.artifactdungeontokenrewardstate();
}

void ArtifactDungeonModel::UpdateArtifactDungeonTokenRewardStates(
    const ::Server::QuickReceiveArtifactDungeonTokenRewardResponse& reply) {
    for (const ::App::ArtifactDungeonTokenRewardState& s : reply.artifactdungeontokenrewardstate()) {
        const auto it = ArtifactDungeonTokenState.find(s.rewardid());
        if (it != ArtifactDungeonTokenState.end()) it->second = s.rewardstate();
    }
}

void ArtifactDungeonModel::BuyArtifactDungeonTokonReward(
    const ::Server::BuyArtifactDungeonTokonRewardResponse& reply) {
    if (reply.artifactdungeontokenrewardindex() == kTier1) Token32IsUnlock = true;
    if (reply.artifactdungeontokenrewardindex() == kTier2) Token68IsUnlock = true;
}

void ArtifactDungeonModel::UpdateArtifactDungeonTokenData(
    const ::Server::UpdateArtifactDungeonTokenDataResponse& reply) {
    TokenStatrTime = LocalTimeOf(reply.tokenstatrtime());
    TokenEndTime = LocalTimeOf(reply.tokenendtime());
    TokenEndTime_L = std::clamp<std::int64_t>(reply.tokenendtime(), 0, kLastSecond);
    Token32IsUnlock = false;
    Token68IsUnlock = false;
    CostVitality = 0;
    for (auto& [id, mask] : ArtifactDungeonTokenState) mask = 0;
}

void ArtifactDungeonModel::Store(std::map<std::int32_t, std::vector<std::int32_t>>& picks,
                                 std::int32_t dungeonId, std::span<const std::int32_t> ids) {
    const std::int32_t key = FirstLevelId(dungeonId);
    picks.erase(key);
    if (!ids.empty()) picks[key] = std::vector<std::int32_t>(ids.begin(), ids.end());
}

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
    LastLoginTime = loginTime;
}

}  // namespace App::Runtime::Dungeons
