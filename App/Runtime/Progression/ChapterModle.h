/*
 * Holds normal-chapter progress in one place and offers it to other modules through two query
 * interfaces. Raw progress and the reward entries derived from it are stored side by side, so
 * changes should go through the methods that update both. Config rows are borrowed by pointer and
 * span, which ties the lifetime of entries and returned rows to the tables.
 */
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Progression {

// One first-pass reward of a chapter.
struct ChapterRewardProcess {
    // Set once the milestone is reached; the reward can be collected while this is true and
    // IsReceive is false.
    bool IsPass = false;
    bool IsReceive = false;
    // Selects this reward's bit in the chapter's received mask.
    std::int32_t RewardIndex = 0;
    std::int32_t Time = 0;
    std::int32_t ChapterID = 0;
    // A view into the config row, not a copy.
    std::span<const cfg::item::Simple> Rewards;
};

// The player's normal-chapter progress as the server last reported it.
class ChapterModle final : public Oru::Core::Architecture::AbstractModel,
                           public Common::IChapterQueries,
                           public Common::IHangUpGoldQueries {
public:
    std::int32_t PassHighestChapter() const override { return passHighestChapter_; }
    std::int32_t PassingChapter() const override;
    // Stays 0 until OnInit has read the chapter table.
    std::int32_t MaxChapter = 0;
    // The chapter being browsed, which may lie below the one being attempted.
    std::int32_t SelectedChapter = 1;

    const cfg::Chapter::ChaptersCfg* CurChapterCfg() const { return GetChapterCfg(PassingChapter()); }
    const cfg::Chapter::ChaptersCfg* GetChapterCfg(std::int32_t ChapterID) const;
    const cfg::Chapter::ChapterRewardCfg* GetChapterRewardCfg(std::int32_t ChapterID) const;
    const cfg::List<cfg::Chapter::ChapterSimpleReward>* GetHangUpRewardCfg(std::int32_t ChapterID) const;

    void InitChapterPlayerData(const ::Server::ChapterDataResponse* msg);
    bool SetPassHighestChapter(std::int32_t ChapterId);
    // Writes the value unchecked, so it can also lower progress, and leaves the reward entries as
    // they are; SetPassHighestChapter is the guarded way.
    void SetAnyChapter(std::int32_t chapter) { passHighestChapter_ = chapter; }
    void RecordChapterProcess(std::int32_t ChapterID, std::int32_t ChapterTime);
    void UpdateChapterRewardState(std::int32_t Chapterid, std::int32_t RewardState);
    void GetChapterReward(const ::Server::GetChapterRewardResponse& reply);
    bool IsCanReciveChapterReward() const;
    const std::vector<std::shared_ptr<ChapterRewardProcess>>& GetChapterRewardProcessList() const {
        return _chapterRewardProcessList;
    }
    std::int32_t GetChapterRewardState(std::int32_t chapterid) const;
    std::int32_t GetChapterProcess(std::int32_t chapterid) const;

    std::int64_t ChapterHangUpGoldGain() const;
    std::int64_t ChapterHangUpGoldGainAndAdd() const override;
    std::int64_t ChapterHangUpGoldGainAndPJ() const;

protected:
    void OnInit() override;

private:
    std::int32_t passHighestChapter_ = 0;
    // Chapter id to furthest time; a chapter without a key has never been played.
    std::map<std::int32_t, std::int32_t> _chapetrProcess;
    // Chapter id to received-reward mask; a missing key reads as 0, nothing received.
    std::map<std::int32_t, std::int32_t> _chapterFirstRewardReceive;
    const cfg::Chapter::ChapterReward* _chapterRewards = nullptr;
    const cfg::Chapter::Chapters* _chapters = nullptr;
    // Shares its entries with the flat list below: this one finds a chapter's rewards, the list
    // serves whole-set scans.
    std::map<std::int32_t, std::vector<std::shared_ptr<ChapterRewardProcess>>> _chapterRewardProcessMap;
    std::vector<std::shared_ptr<ChapterRewardProcess>> _chapterRewardProcessList;
};

}  // namespace App::Runtime::Progression
