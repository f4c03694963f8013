/*
 * Keeps the highest passed chapter, the furthest time per chapter and the received-reward mask per
 * chapter, and derives the milestone entries shown as first-pass rewards from them. OnInit has to
 * run before the login data arrives, because the clamp and the entries need the tables it fetches.
 * After that, battle results and reward replies change the raw values and then patch the entries
 * in place. The map and the flat list share the same entry objects, so a change made through the
 * map is seen through the list. Idle gold is computed on demand from the highest passed chapter.
 */
#include "App/Runtime/Progression/ChapterModle.h"

#include <fmt/format.h>

#include <algorithm>

#include "App/Config/ConfigManager.h"
#include "App/Config/Rules/ChapterRules.h"
#include "App/Config/Rules/FundRules.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Progression/PrivilegeRow.h"
#include "App/Runtime/Progression/ProgressionEvents.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Progression {

// Without tables MaxChapter is 0; login progress is then clamped to at most 0 and
// SetPassHighestChapter refuses every positive chapter.
void ChapterModle::OnInit() {
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    _chapterRewards = tables ? tables->ChapterReward() : nullptr;
    _chapters = tables ? tables->Chapters() : nullptr;
    MaxChapter = _chapters ? cfg::Rules::MaxChapter(*_chapters) : 0;
}

// The chapter being attempted: with 30 chapters, 12 passed gives 13, while 30 passed stays at 30.
std::int32_t ChapterModle::PassingChapter() const {
    return std::min(passHighestChapter_ + 1, MaxChapter);
}

const cfg::Chapter::ChaptersCfg* ChapterModle::GetChapterCfg(std::int32_t ChapterID) const {
    return _chapters ? _chapters->GetOrDefault(ChapterID) : nullptr;
}

const cfg::Chapter::ChapterRewardCfg* ChapterModle::GetChapterRewardCfg(std::int32_t ChapterID) const {
    return _chapterRewards ? _chapterRewards->GetOrDefault(ChapterID) : nullptr;
}

// The pointer leads into the config row itself, so it is valid no longer than the tables; an
// unknown chapter gives null.
const cfg::List<cfg::Chapter::ChapterSimpleReward>* ChapterModle::GetHangUpRewardCfg(
    std::int32_t ChapterID) const {
    const cfg::Chapter::ChapterRewardCfg* row = GetChapterRewardCfg(ChapterID);
    return row ? &row->HangUpSimpleReward : nullptr;
}

// A null message leaves the state as it was and sends no event.
void ChapterModle::InitChapterPlayerData(const ::Server::ChapterDataResponse* msg) {
    if (msg == nullptr) return;
    passHighestChapter_ = std::min(msg->passhighestchapter(), MaxChapter);
    for (const ::App::ChapterInfoData& info : msg->chapterdata()) {
        // The server lists each chapter once; a repeat keeps the first entry rather than failing the login.
        _chapetrProcess.emplace(info.chapterid(), info.processstate());
        _chapterFirstRewardReceive.emplace(info.chapterid(), info.rewardreceivestate());
    }
    // Both containers are rebuilt together. Entries still held by outside shared pointers stay
    // alive, but later updates no longer reach them.
    _chapterRewardProcessMap.clear();
    _chapterRewardProcessList.clear();
    if (_chapterRewards != nullptr) {
        for (const cfg::Chapter::ChapterRewardCfg* row : _chapterRewards->DataList()) {
            std::vector<std::shared_ptr<ChapterRewardProcess>> entries;
            const auto time = _chapetrProcess.find(row->ID);
            const bool played = time != _chapetrProcess.end();
            // A chapter never played counts as time 0. The highest chapter and the masks were
            // stored above, and the milestones depend on both.
            const std::vector<cfg::Rules::Milestone> milestones = cfg::Rules::ChapterMilestones(
                *row, played ? time->second : 0, passHighestChapter_, GetChapterRewardState(row->ID));
            for (std::size_t i = 0; i < milestones.size(); ++i) {
                auto entry = std::make_shared<ChapterRewardProcess>();
                entry->Time = milestones[i].Process;
                // The milestone's position picks the reward here, so ChapterMilestones must keep
                // the order of FirstProcessReward and return no more items than it has. The span
                // borrows the row's items without copying them.
                entry->Rewards = row->FirstProcessReward[i].Items;
                entry->RewardIndex = milestones[i].Index;
                entry->ChapterID = row->ID;
                entry->IsPass = milestones[i].Reachable;
                entry->IsReceive = milestones[i].Received;
                // The map's vector takes a copy of the pointer first; the move into the flat list
                // has to come last, as it empties the local one.
                entries.push_back(entry);
                _chapterRewardProcessList.push_back(std::move(entry));
            }
            _chapterRewardProcessMap[row->ID] = std::move(entries);
        }
    }
    SendEvent(RefreshChapterRewardEvent{});
}

// Progress can only rise here, and the return value tells callers whether it did. With 5 passed
// and 30 chapters, 5 and 31 are refused, while 6 and 9 are both accepted: gaps are allowed.
bool ChapterModle::SetPassHighestChapter(std::int32_t ChapterId) {
    if (ChapterId <= passHighestChapter_ || ChapterId > MaxChapter) return false;
    passHighestChapter_ = ChapterId;
    return true;
}

// Keeps the longest time, so a stored 300 survives a new run of 240. The milestones are tested
// against the current highest chapter, so a result that raises it has to call
// SetPassHighestChapter first.
void ChapterModle::RecordChapterProcess(std::int32_t ChapterID, std::int32_t ChapterTime) {
    auto [it, added] = _chapetrProcess.emplace(ChapterID, ChapterTime);
    if (!added) it->second = std::max(it->second, ChapterTime);
    const std::int32_t time = it->second;
    const auto entries = _chapterRewardProcessMap.find(ChapterID);
    const cfg::Chapter::ChapterRewardCfg* row = GetChapterRewardCfg(ChapterID);
    if (entries != _chapterRewardProcessMap.end() && row != nullptr) {
        const std::vector<cfg::Rules::Milestone> milestones =
            cfg::Rules::ChapterMilestones(*row, time, passHighestChapter_, GetChapterRewardState(ChapterID));
        // Once reached a milestone stays reached.
        for (std::size_t i = 0; i < entries->second.size() && i < milestones.size(); ++i)
            entries->second[i]->IsPass = entries->second[i]->IsPass || milestones[i].Reachable;
    }
    SendEvent(RefreshChapterRewardEvent{});
}

// The mask is stored even for a chapter without entries. IsReceive is overwritten from the mask,
// not merged, and no event is sent: telling the listeners is left to the caller.
void ChapterModle::UpdateChapterRewardState(std::int32_t Chapterid, std::int32_t RewardState) {
    _chapterFirstRewardReceive[Chapterid] = RewardState;
    const auto entries = _chapterRewardProcessMap.find(Chapterid);
    if (entries == _chapterRewardProcessMap.end()) return;
    for (const auto& entry : entries->second)
        entry->IsReceive = cfg::Rules::MaskBit(RewardState, entry->RewardIndex);
}

void ChapterModle::GetChapterReward(const ::Server::GetChapterRewardResponse& reply) {
    for (const ::App::ChapterRewardStateData& state : reply.chapterrewardstatedata())
        UpdateChapterRewardState(state.chapterid(), state.rewardstate());
    // One event after the whole list, so listeners refresh once per reply; an empty list sends it
    // as well.
    SendEvent(RefreshChapterRewardEvent{});
}

bool ChapterModle::IsCanReciveChapterReward() const {
    return std::any_of(_chapterRewardProcessList.begin(), _chapterRewardProcessList.end(),
                       [](const auto& e) { return e->IsPass && !e->IsReceive; });
}

std::int32_t ChapterModle::GetChapterRewardState(std::int32_t chapterid) const {
    const auto it = _chapterFirstRewardReceive.find(chapterid);
    return it == _chapterFirstRewardReceive.end() ? 0 : it->second;
}

// Passes "never played" on as an empty optional, which keeps it distinct from a recorded time of
// 0.
std::int32_t ChapterModle::GetChapterProcess(std::int32_t chapterid) const {
    const auto it = _chapetrProcess.find(chapterid);
    return cfg::Rules::ChapterProgress(
        GetChapterCfg(chapterid),
        it == _chapetrProcess.end() ? std::nullopt : std::optional<std::int32_t>(it->second));
}

// The base amount before bonuses, read from the highest passed chapter and not from the one being
// attempted. A missing reward table, gold item or item config gives 0.
std::int64_t ChapterModle::ChapterHangUpGoldGain() const {
    const Common::Item* gold = Common::ItemManager::Instance()->GetItemByFlag("Gold");
    if (_chapterRewards == nullptr || gold == nullptr || gold->Cfg() == nullptr) return 0;
    return cfg::Rules::IdleGoldBase(*_chapterRewards, passHighestChapter_, gold->Cfg()->ID);
}

std::int64_t ChapterModle::ChapterHangUpGoldGainAndAdd() const {
    const cfg::Shop::PrivilegeCfg* privilege = CurPrivilegeCfg();
    // The privilege value is a percentage: 50 gives a factor of 1.5, and a base of 501 then yields
    // 751, as the cast drops the fraction.
    const float factor = static_cast<float>(privilege ? privilege->HangUpGoldGain : 0) / 100.0f + 1.0f;
    return static_cast<std::int64_t>(factor * static_cast<float>(ChapterHangUpGoldGain()));
}

// Bonuses are added to one factor rather than multiplied, and the talent value counts in
// ten-thousandths. Privilege 25, talent 2500 and suit 50 give 1.25 + 0.25 + 0.5 = 2.0, so a base
// of 300 becomes 600. A utility that is not registered adds nothing.
std::int64_t ChapterModle::ChapterHangUpGoldGainAndPJ() const {
    const cfg::Shop::PrivilegeCfg* privilege = CurPrivilegeCfg();
    float factor = static_cast<float>(privilege ? privilege->HangUpGoldGain : 0) / 100.0f + 1.0f;
    const GameArchitecture& game = GameArchitecture::Interface();
    if (const auto* talent = game.GetUtility<Common::ITalentQueries>())
        factor += static_cast<float>(talent->GetHangUpGoldEnhance()) / 10000.0f;
    if (const auto* equip = game.GetUtility<Common::IEquipSuitQueries>())
        factor += equip->HangUpGoldSuitPercent() / 100.0f;
    return static_cast<std::int64_t>(factor * static_cast<float>(ChapterHangUpGoldGain()));
}

}  // namespace App::Runtime::Progression
