/*
 * Declares the signals of chapter, elite-chapter and auto-touch progress, and brings a few shared
 * events into this namespace. An event without fields carries only the fact that something
 * happened, so a listener reads the state elsewhere, as the auto-touch settings screen does from
 * EliteChapterModel.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "App/Runtime/Battle/Controllers/ShowDropRewardItem.h"
#include "App/Runtime/BattleModes/BattleModeEvents.h"
#include "App/Runtime/Common/Queries/ActivitySystemQueries.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"

// The events of chapter progression, sent on the game architecture's bus.
namespace App::Runtime::Progression {

struct ChangeChapterEvent {};
using Common::RefreshPassHighestChapterEvent;
struct RefreshChapterRewardEvent {};
struct ChapterChallengeResultEvent {
    std::int32_t ChallengeChapterID = 0;
    std::int32_t PassHighestChapter = 0;
    std::int32_t Process = 0;
    std::int32_t ReceivedState = 0;
    bool IsVictory = false;
};

struct EliteChapterChallengeResultEvent {
    std::int32_t ChallengeChapterID = 0;
    std::int32_t PassHighestChapter = 0;
};
struct RefreshPassHighestEliteChapterEvent {};
struct RefreshCollegeBadgeRefreshCountEvent {};
struct RefreshCollegeBadgeUseCountEvent {};
// The auto-touch settings screen redraws its switch from EliteChapterModel and does not read
// isOpen, so the model must hold the new value before this is sent.
struct RefreshIsOpenAutoTouchEvent {
    bool isOpen = false;
};
struct RefreshAutoTouchPrepareCheatsEvent {};
struct AutoTouchPrepareSkillsEvent {};
struct RecordEliteChapterAutoTouchDataEvent {};

using Battle::Controllers::ShowDropRewardItem;
struct RechargeDayRedDotEvent {};
// The activities' events, which this feature sends.
using Common::FirstRechargeReddotEvent;
using Common::OpenFirstRechargeGiftEvent;

}  // namespace App::Runtime::Progression
