/*
 * Copies arena replies into the model's fields and answers questions from them. Lists from replies
 * are cut with ReplyListLength, times go through LocalTimeOf, and reward items are matched to
 * config rows by Rewards. Battle-pass masks live in TokenRewardState, which
 * UpdateTokenRewardStatesByClear rebuilds from the config rows and claim replies then amend.
 * Fetched loadouts go through Upsert into one of three lists and are then joined with a ranking or
 * history entry, so those entries should be set before the loadouts arrive. Config tables may be
 * absent, and reads then give empty lists, null or 0.
 */
#include "App/Runtime/Arena/ArenaModel.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/ChapterRules.h"
#include "App/Config/Rules/FundRules.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Arena {

namespace {

using Common::ReplyListLength;
using Oru::Core::Utils::TimeUtil;

// May be null, and so may each single table inside; the callers here test both before use.
const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

// 9999-12-30, so the local zone's offset stays inside the calendar.
constexpr std::int64_t kLastSecond = 253'402'041'600;

// Rows of the battle pass in table order; none without the table.
cfg::RowList<cfg::ArenaTokenRewardCfg> TokenRows() {
    const cfg::Tables* t = Tables();
    if (!t || !t->ArenaTokenReward()) return {};
    return t->ArenaTokenReward()->DataList();
}

// Finds the chapter row both preparation budgets are read from. Without the chapter query the
// player counts as having passed chapter 0, so a budget can still be found. Null means no table or
// no row, which SkillPoint and CheatsPoint turn into 0.
const cfg::Chapter::ChaptersCfg* BudgetChapter(const Oru::Core::Architecture::IModel& model) {
    const cfg::Tables* t = Tables();
    if (!t || !t->Chapters()) return nullptr;
    const auto* chapters = model.GetUtility<Common::IChapterQueries>();
    const std::int32_t passed = chapters ? chapters->PassHighestChapter() : 0;
    return t->Chapters()->GetOrDefault(cfg::Rules::PassingChapter(*t->Chapters(), passed));
}

// Returns a bounded copy in the order given. The copy is complete before the caller assigns it to
// a member, so the span may even view that same member.
std::vector<::App::LeaderboardRankItem> RankItems(std::span<const ::App::LeaderboardRankItem> items) {
    const int n = ReplyListLength(static_cast<int>(items.size()), "arena: {} ranking entries, {} kept");
    return {items.begin(), items.begin() + n};
}

}  // namespace

ArenaModel::ArenaModel() = default;

void ArenaModel::OnInit() {
    TokenRewardState.clear();
}

// Clamping comes before the conversion, so a negative time becomes second 0 and a huge one
// kLastSecond. For example, -5 is read as 0, while 1000 passes unchanged.
ArenaModel::DateTime ArenaModel::LocalTimeOf(std::int64_t unixSeconds) {
    return TimeUtil::ToLocalDateTime(
        static_cast<double>(std::clamp<std::int64_t>(unixSeconds, 0, kLastSecond)));
}

std::int32_t ArenaModel::SkillPoint() const {
    const cfg::Chapter::ChaptersCfg* c = BudgetChapter(*this);
    return c ? c->ArenaSkillPoint : 0;
}

std::int32_t ArenaModel::CheatsPoint() const {
    const cfg::Chapter::ChaptersCfg* c = BudgetChapter(*this);
    return c ? c->ArenaCheatsPoint : 0;
}

// Turns sent items into config-typed rewards, in the order sent. The word passed as what only
// names the kind of reward in the log.
std::vector<cfg::item::Simple> ArenaModel::Rewards(
    const google::protobuf::RepeatedPtrField<::App::SimpleItemData>& items, const char* what) {
    std::vector<cfg::item::Simple> out;
    const cfg::Tables* t = Tables();
    const int n = ReplyListLength(items.size(), "arena: {} reward entries, {} kept");
    int missing = 0;
    for (int i = 0; i < n; ++i) {
        const ::App::SimpleItemData& d = items[i];
        // Looked up per item, as the table, the item table or the single row may each be absent;
        // all three cases take the path without a row.
        const cfg::Items::ItemCfg* row = t && t->Item() ? t->Item()->GetOrDefault(d.id()) : nullptr;
        // Kept as sent without its row too; only what draws it needs the row.
        if (row) {
            cfg::item::Simple& s = out.emplace_back(row);
            s.Id = row->ID;
            s.Num = d.num();
            continue;
        }
        // Only the first item without a row is logged, so a reply with 20 unknown items gives one
        // warning and still yields 20 rewards.
        if (missing++ == 0)
            Vell::Log::Warning(
                fmt::format("arena: {} reward of item {} x{} has no item row", what, d.id(), d.num()));
        cfg::item::Simple& s = out.emplace_back();
        s.Id = d.id();
        s.Num = d.num();
    }
    return out;
}

// Fills the model from the full arena record. The later day, week and token replies each refresh
// only a part of these fields.
void ArenaModel::InitPlayerArenaData(const ::Server::GetPlayerArenaInfoDataResponse& reply) {
    HistoryHighPower = reply.historyhighpower();
    ArenaID = reply.arenaid();
    Serverid = reply.serverid();
    ChallengeCount = reply.challengecount();
    // The bounded length is taken first and then used as the end of the copied range, so entries
    // past the bound are never copied.
    const int cheats = ReplyListLength(reply.cheatspreparedatas_size(), "arena: {} stored cheats, {} kept");
    CheatsPrepareDatas.insert(CheatsPrepareDatas.end(), reply.cheatspreparedatas().begin(),
                              reply.cheatspreparedatas().begin() + cheats);
    const int skills = ReplyListLength(reply.skillpreparedatas_size(), "arena: {} stored skills, {} kept");
    SkillPrepareDatas.insert(SkillPrepareDatas.end(), reply.skillpreparedatas().begin(),
                             reply.skillpreparedatas().begin() + skills);
    IsReceivedDailyReward = reply.isreceiveddailyreward();
    IsReceivedWeeklyReward = reply.isreceivedweeklyreward();
    LastDayRank = reply.dayrank();
    LastWeekRank = reply.weekrank();
    for (auto& r : Rewards(reply.dailyrewards(), "daily")) DayRewards.push_back(std::move(r));
    for (auto& r : Rewards(reply.weeklyrewards(), "weekly")) WeekRewards.push_back(std::move(r));
    WeeklyBuffId = reply.weeklybuffid();
    RecordTime = LocalTimeOf(reply.recordtime());
    DayRewardRecordTime = LocalTimeOf(reply.dayrewardrecordtime());
    WeekRewardRecordTime = LocalTimeOf(reply.weekrewardrecordtime());
    WeekResetRecordTime = LocalTimeOf(reply.weekresetrecordtime());
    // Assigned directly and not through SetTokenChallengeCount, so this method sends no red-dot
    // event.
    TokenChallengeCount = reply.tokenchallengecount();
    Token1IsUnlock = reply.token1isunlock();
    Token2IsUnlock = reply.token2isunlock();
    IsActiveToken = reply.isactivetoken();
    TokenStatrTime = LocalTimeOf(reply.tokenstatrtime());
    TokenEndTime = LocalTimeOf(reply.tokenendtime());
    UpdateTokenRewardStatesByClear(reply.tokenrewardstates());
}

// Rebuilds the masks so that the keys are exactly the ids of the config rows. With rows 1, 2 and 3
// and a reply of 2:5, 2:7 and 9:1, the result is 1:0, 2:5 and 3:0: the second mask of id 2 and the
// unknown id 9 are dropped. Without the table the map stays empty.
void ArenaModel::UpdateTokenRewardStatesByClear(
    const google::protobuf::RepeatedPtrField<::App::DictionaryKeyIntValueIntData>& states) {
    TokenRewardState.clear();
    // The first entry of an id counts; looked up once, so a long list costs one pass.
    std::unordered_map<std::int32_t, std::int32_t> given;
    const int n = ReplyListLength(states.size(), "arena: {} battle-pass masks, {} read");
    // try_emplace leaves an existing key alone, which is what makes the first entry of an id win.
    for (int i = 0; i < n; ++i) given.try_emplace(states[i].key(), states[i].value());
    for (const cfg::ArenaTokenRewardCfg* row : TokenRows()) {
        const auto it = given.find(row->ID);
        TokenRewardState[row->ID] = it != given.end() ? it->second : 0;
    }
}

// Walks the rows in table order and stops at the first one whose battle count isn't reached. This
// relies on rows sorted by ascending BattleCount. With counts 5, 10 and 15 and 12 battles fought,
// rows one and two are examined and the third ends the search with false.
bool ArenaModel::IsArenaTokenReward() const {
    for (const cfg::ArenaTokenRewardCfg* row : TokenRows()) {
        if (TokenChallengeCount < row->BattleCount) return false;
        // Only state 0 counts as claimable. A tier that isn't bought gives -1, so it doesn't light
        // the dot.
        if (RewardState(row->ID, kFree) == 0 || RewardState(row->ID, kTier1) == 0 ||
            RewardState(row->ID, kTier2) == 0)
            return true;
    }
    return false;
}

// A kind other than daily or weekly reads as not received, and UpdateArenaRewardState ignores it.
bool ArenaModel::GetArenaRewardState(std::int32_t ArenaType) const {
    if (ArenaType == kDaily) return IsReceivedDailyReward;
    if (ArenaType == kWeekly) return IsReceivedWeeklyReward;
    return false;
}

// Only ever sets a flag, after a claim. It returns to false when a reply with the received state
// says so, as in UpdateDayReward or UpdateWeekReward.
void ArenaModel::UpdateArenaRewardState(std::int32_t ArenaType) {
    if (ArenaType == kDaily) IsReceivedDailyReward = true;
    if (ArenaType == kWeekly) IsReceivedWeeklyReward = true;
}

// The received flag and the reward list change together, because IsContentDayReeward combines
// them: a new list beside an old flag would give a wrong answer.
void ArenaModel::UpdateDayReward(const ::Server::ArenaUpdateDayRewardResponse& reply) {
    DayRewardRecordTime = LocalTimeOf(reply.dayrewardrecordtime());
    IsReceivedDailyReward = reply.isreceiveddailyreward();
    DayRewards = Rewards(reply.dailyrewards(), "daily");
    LastDayRank = reply.lastdayrank();
}

void ArenaModel::UpdateWeekReward(const ::Server::ArenaUpdateWeekRewardResponse& reply) {
    WeekRewardRecordTime = LocalTimeOf(reply.weekrewardrecordtime());
    IsReceivedWeeklyReward = reply.isreceivedweeklyreward();
    WeekRewards = Rewards(reply.weeklyrewards(), "weekly");
    LastWeekRank = reply.lastweekrank();
}

// Touches only the reset time and the weekly buff; the weekly rewards and their received flag
// belong to UpdateWeekReward.
void ArenaModel::UpdateWeekReset(const ::Server::ArenaUpdateWeekResetResponse& reply) {
    WeekResetRecordTime = LocalTimeOf(reply.weekresetrecordtime());
    WeeklyBuffId = reply.arenaweeklybuffid();
}

void ArenaModel::UpdateNewDayData(const ::Server::UpdateNewDayDataResponse& reply) {
    RecordTime = LocalTimeOf(reply.recordtime());
    SetTokenChallengeCount(reply.tokenchallengecount());
    Token1IsUnlock = reply.token1isunlock();
    Token2IsUnlock = reply.token2isunlock();
    SetTokenStatrTime(reply.tokenstatrtime());
    SetTokenEndTime(reply.tokenendtime());
    UpdateTokenRewardStatesByClear(reply.tokenrewardstates());
}

// Starts the battle pass period: the active flag and both ends of its time span come from one
// reply. Masks and unlocked tiers are left as they are.
void ArenaModel::ActiveArenaToken(const ::Server::ActiveArenaTokenResponse& reply) {
    IsActiveToken = reply.isactivetoken();
    SetTokenStatrTime(reply.tokenstatrtime());
    SetTokenEndTime(reply.tokenendtime());
}

// The pointer leads into ChallengePlayerRankItems, so it is valid only until
// SetChallengePlayerRankItems replaces that list.
const ::App::LeaderboardRankItem* ArenaModel::GetChallengePlayerRankItem(std::int64_t Arenaid) const {
    for (const auto& item : ChallengePlayerRankItems)
        if (item.id() == Arenaid) return &item;
    return nullptr;
}

// Returns the first match. SetBattleHistory sorts newest first, so a challenger with several
// battles gives the latest one. The pointer is valid until the history is replaced.
const ::App::ArenaBattleHistoryPlayerInfoData* ArenaModel::GetNotifacationBattlePlayerData(
    std::int64_t Arenaid) const {
    for (const auto& h : BattleHistory)
        if (h.challengeid() == Arenaid) return &h;
    return nullptr;
}

namespace {

using Loadouts = std::vector<std::unique_ptr<ArenaPlayerBattleData>>;

// The list keeps ownership; the result is a borrowed pointer, or null when no loadout has this id.
ArenaPlayerBattleData* FindLoadout(const Loadouts& list, std::int64_t id) {
    for (const auto& l : list)
        if (l->Arenaid == id) return l.get();
    return nullptr;
}

// Refills the loadout with the record's id or adds a new one. FindLoadout compares Arenaid, so the
// rule of one loadout per id needs SetBattleData to leave the record's id there.
ArenaPlayerBattleData* Upsert(Loadouts& list, const ::App::ArenaPlayerBattleInfoData& info,
                              const char* what) {
    ArenaPlayerBattleData* held = FindLoadout(list, info.id());
    if (!held) {
        // Room matters only for a new loadout; one already held is refreshed even when the list is
        // full.
        if (!Common::ReplyStoreHasRoom(list.size())) {
            Vell::Log::Warning(
                fmt::format("arena: the {} loadouts are full; loadout {} not kept", what, info.id()));
            return nullptr;
        }
        // The vector holds unique_ptrs, so when it grows only the pointers move and loadouts
        // handed out earlier keep their addresses.
        held = list.emplace_back(std::make_unique<ArenaPlayerBattleData>()).get();
    }
    held->SetBattleData(info);
    return held;
}

}  // namespace

// Rebuilds the one SelfBattleData object in place, so a reference from an earlier call shows the
// new contents. The arena id, own ranking entry and stored picks come from the model and should be
// set first.
ArenaPlayerBattleData& ArenaModel::UpdateSelfBattleData(std::int64_t userId, std::int64_t power) {
    SelfBattleData.SetSelfBattleData({.Utilities = this,
                                      .ArenaID = ArenaID,
                                      .SelfRankItem = &SelfRankItem,
                                      .PrepareCheats = CheatsPrepareDatas,
                                      .PrepareSkill = SkillPrepareDatas,
                                      .Userid = userId,
                                      .Power = power});
    SelfBattleData.SetArenaInfo(&SelfRankItem);
    return SelfBattleData;
}

// The loadout is filled before the join, since the ranking entry is looked up by the loadout's own
// id. A candidate without an entry gets null as its arena info.
ArenaPlayerBattleData* ArenaModel::UpdateChallengePlayerBattleData(
    const ::App::ArenaPlayerBattleInfoData& info) {
    ArenaPlayerBattleData* l = Upsert(ChallengePlayerBattleDatas, info, "candidates'");
    if (l) l->SetArenaInfo(GetChallengePlayerRankItem(l->Arenaid));
    return l;
}

// Revenge targets are joined with the battle history, not with a ranking, so their arena info has
// another type than that of the candidates.
ArenaPlayerBattleData* ArenaModel::UpdateNotifacationBattlePlayerData(
    const ::App::ArenaPlayerBattleInfoData& info) {
    ArenaPlayerBattleData* l = Upsert(NotifacationArenaPlayerBattleDatas, info, "revenge targets'");
    if (l) l->SetArenaInfo(GetNotifacationBattlePlayerData(l->Arenaid));
    return l;
}

ArenaPlayerBattleData* ArenaModel::UpdateExcellentPlayerBattleData(
    const ::App::ArenaPlayerBattleInfoData& info) {
    ArenaPlayerBattleData* l = Upsert(ExcellentPlayerBattleDatas, info, "top players'");
    if (!l) return nullptr;
    const ::App::LeaderboardRankItem* entry = nullptr;
    for (const auto& e : ExcellentPlayerRankItems)
        if (e.id() == l->Arenaid) {
            entry = &e;
            break;
        }
    // Passed on even when null, so a refreshed loadout isn't left with the entry of an earlier
    // ranking.
    l->SetArenaInfo(entry);
    return l;
}

ArenaPlayerBattleData* ArenaModel::GetChallengeArenaPlayerBattleData(std::int64_t Arenaid) const {
    return FindLoadout(ChallengePlayerBattleDatas, Arenaid);
}

ArenaPlayerBattleData* ArenaModel::GetNotifacationArenaPlayerBattleData(std::int64_t Arenaid) const {
    return FindLoadout(NotifacationArenaPlayerBattleDatas, Arenaid);
}

// The same arena id can be held both as a candidate and as a revenge target, so IsRevenge decides
// which list is searched; a loadout in the other list doesn't count.
bool ArenaModel::IsContentBattleData(std::int64_t ChallengeArenaid, bool IsRevenge) const {
    return (IsRevenge ? GetNotifacationArenaPlayerBattleData(ChallengeArenaid)
                      : GetChallengeArenaPlayerBattleData(ChallengeArenaid)) != nullptr;
}

void ArenaModel::SetSelfRankItem(const ::App::LeaderboardRankItem& item) {
    SelfRankItem = item;
}

void ArenaModel::UpdateSelfLeaderBoard(const ::Server::GetLeaderboardResponse& reply) {
    // Without its own entry the player is off the board.
    SetSelfRankItem(reply.myrankinfo());
    // One past the bound, so that the cut is logged.
    const int n = std::min(reply.ranklist_size(), Common::kReplyListLimit + 1);
    // A RepeatedPtrField stores pointers to its messages, so a span can't view it; the entries are
    // copied into a vector first.
    const std::vector<::App::LeaderboardRankItem> top(reply.ranklist().begin(), reply.ranklist().begin() + n);
    SetExcellentPlayerRankItems(top);
}

void ArenaModel::SetChallengePlayerBattleIDs(std::span<const std::int64_t> ids) {
    ChallengePlayerBattleIDs.clear();
    const int n = ReplyListLength(static_cast<int>(ids.size()), "arena: {} candidate ids, {} kept");
    ChallengePlayerBattleIDs.assign(ids.begin(), ids.begin() + n);
}

void ArenaModel::SetExcellentPlayerRankItems(std::span<const ::App::LeaderboardRankItem> items) {
    ExcellentPlayerRankItems = RankItems(items);
}

void ArenaModel::SetChallengePlayerRankItems(std::span<const ::App::LeaderboardRankItem> items) {
    ChallengePlayerRankItems = RankItems(items);
    // Unranked entries come after every ranked one.
    const auto key = [](const ::App::LeaderboardRankItem& e) {
        // Rank 0 is mapped to the largest value, so ranks 5, 0, 2 end up as 2, 5, 0. The stable
        // sort keeps entries of equal rank, and the unranked among themselves, in the order sent.
        return e.rank() == 0 ? std::numeric_limits<std::int64_t>::max() : std::int64_t{e.rank()};
    };
    std::stable_sort(ChallengePlayerRankItems.begin(), ChallengePlayerRankItems.end(),
                     [&](const auto& a, const auto& b) { return key(a) < key(b); });
}

void ArenaModel::SetBattleHistory(std::span<const ::App::ArenaBattleHistoryPlayerInfoData> history) {
    const int n = ReplyListLength(static_cast<int>(history.size()), "arena: {} history entries, {} kept");
    BattleHistory.assign(history.begin(), history.begin() + n);
    // Times 100, 300, 200 become 300, 200, 100, and battles with equal times keep the order sent.
    // GetNotifacationBattlePlayerData relies on this order.
    std::stable_sort(BattleHistory.begin(), BattleHistory.end(),
                     [](const auto& a, const auto& b) { return a.challengetime() > b.challengetime(); });
}

// The ids must not view CheatsPrepareDatas itself, for example through GetCheatsPrepareDatas, as
// assign doesn't allow iterators into its own vector. SetSkillPrepare has the same rule for its
// list.
void ArenaModel::SetCheatsPrepare(std::span<const std::int32_t> ids) {
    CheatsPrepareDatas.assign(ids.begin(), ids.end());
}

void ArenaModel::SetSkillPrepare(std::span<const std::int32_t> ids) {
    SkillPrepareDatas.assign(ids.begin(), ids.end());
}

// The purchase check comes first, so a tier that isn't bought gives -1 whatever its mask says. The
// free reward has no such check and is only open or claimed.
std::int32_t ArenaModel::RewardState(std::int32_t rewardId, std::int32_t rewardIndex) const {
    if ((rewardIndex == kTier1 && !Token1IsUnlock) || (rewardIndex == kTier2 && !Token2IsUnlock)) return -1;
    const auto it = TokenRewardState.find(rewardId);
    // An id without a stored mask counts as nothing claimed.
    if (it == TokenRewardState.end()) return 0;
    return cfg::Rules::MaskBit(it->second, rewardIndex) ? 1 : 0;
}

void ArenaModel::BuyArenaToken(const ::Server::BuyArenaTokenResponse& reply) {
    SetUnlockToken(reply.tokenrewardindex(), true);
}

// Purchase indices start at 0 for the first paid tier, one below the reward indices: index 0 opens
// kTier1 and index 1 opens kTier2. Other indices change nothing.
void ArenaModel::SetUnlockToken(std::int32_t Index, bool isUnlock) {
    if (Index == 0) Token1IsUnlock = isUnlock;
    if (Index == 1) Token2IsUnlock = isUnlock;
}

void ArenaModel::SetTokenStatrTime(std::int64_t statrTime) {
    TokenStatrTime = LocalTimeOf(statrTime);
}

void ArenaModel::SetTokenEndTime(std::int64_t endTime) {
    TokenEndTime = LocalTimeOf(endTime);
}

void ArenaModel::SetTokenChallengeCount(std::int32_t count) {
    TokenChallengeCount = count;
    // Sent after the new count is stored, since the handler reads it back through
    // IsArenaTokenReward.
    SendEvent(Common::ArenaTokenRedDotEvent{});
}

// Replaces the whole mask of one row. An unknown id is ignored and not added, which keeps the keys
// equal to the config rows.
void ArenaModel::UpdateTokenRewardState(const ::Server::ReceiveArenaTokenRewardResponse& reply) {
    const auto it = TokenRewardState.find(reply.tokenrewardid());
    if (it != TokenRewardState.end()) it->second = reply.tokenrewardstate();
}

// Amends only the rows named in the reply, unlike UpdateTokenRewardStatesByClear, which resets the
// unnamed ones to 0. If an id is repeated here, its last mask stands.
void ArenaModel::UpdateArenaRewardStates(const ::Server::QuickReceiveArenaTokenRewardResponse& reply) {
    const int n = ReplyListLength(reply.tokenrewardstates_size(), "arena: {} claimed masks, {} read");
    for (int i = 0; i < n; ++i) {
        const auto& s = reply.tokenrewardstates(i);
        const auto it = TokenRewardState.find(s.key());
        if (it != TokenRewardState.end()) it->second = s.value();
    }
}

}  // namespace App::Runtime::Arena
