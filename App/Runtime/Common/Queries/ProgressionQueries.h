#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "Oru/Core/Architecture/Rules.h"

// What the other features and the shared services read of chapter progression and the player.
// The feature registers its system or model in the game architecture under
// these interfaces as well; while it is not registered an interface is
// missing, which the readers take as "nothing to show".
namespace App::Runtime::Common {

using Oru::Core::Architecture::IUtility;

class IChapterQueries : public IUtility {
public:
    virtual std::int32_t PassHighestChapter() const = 0;
    virtual std::int32_t PassingChapter() const = 0;
};

// The idle gold income of the highest passed chapter with the privilege bonus, which the shop's gold offers
// are worth.
class IHangUpGoldQueries : public IUtility {
public:
    virtual std::int64_t ChapterHangUpGoldGainAndAdd() const = 0;
};

// The elite chapters' progress.
class IEliteChapterQueries : public IUtility {
public:
    virtual std::int32_t PassHighestChapter() const = 0;
};

// Whether the main screen's buttons of the function-unlock table are open, and
// whether a function-unlock popup is under way: from the moment it is decided,
// before its screen opens, until that screen closes.
class IMainViewLockQueries : public IUtility {
public:
    virtual bool CheckMainViewBtnIsLock(std::int32_t ID) const = 0;
    virtual bool IsShowingFunctionLockView() const { return false; }
};
// A new highest chapter was passed.
struct RefreshPassHighestChapterEvent {
    std::int32_t Chapterid = 0;
};

// The battle speed the player chose before a battle, which every battle mode
// runs at.
class IBattleSpeedQueries : public IUtility {
public:
    virtual bool DoubleSpeedChosen() const = 0;
};

class IPlayerQueries : public IUtility {
public:
    virtual std::int32_t LoginCount() const = 0;
    // The adverts watched, which the privilege screen counts experience by.
    virtual std::int32_t WatchADCount() const { return 0; }
    // The days with a recharge, as the server counts them.
    virtual std::int32_t AccumulatedDayCount() const { return 0; }
    // Ads are replaced by spending one ad-skip item.
    virtual bool ADIsCostItem() const = 0;
    // Spends one ad-skip item; done gets whether the server accepted it.
    virtual void WatchADCostItem(std::function<void(bool)> done) = 0;
};

// The player's look as the profile holds it: what the arena shows as the player's own entry.
struct PlayerLook {
    std::string Name;
    std::int32_t HeadPortrait = 0;
    std::int32_t HeadFrame = 0;
    std::int32_t NickName = 0;
};

class IPlayerLookQueries : public IUtility {
public:
    virtual PlayerLook CurrentLook() const = 0;
};

class ICombatPrepareActions : public IUtility {
public:
    // Doubles the sweep reward of a passed chapter; callback may be empty.
    virtual void DoubleSweepReward(std::int32_t chapterid, std::function<void()> callback) = 0;
};

}  // namespace App::Runtime::Common

namespace App::Runtime::Common {

// The cheat fetters preset for the elite auto-play, one per slot, as the fetter
// screen's select mode reads and sets them.
class IAutoTouchCheatsFetterQueries : public IUtility {
public:
    // Preset in any slot.
    virtual bool IsAutoTouchCheatsFetter(std::int32_t fetterId) const = 0;
    // -1 empties the slot.
    virtual void SetAutoTouchPrepareCheats(std::int32_t index, std::int32_t fetterId) = 0;
};

}  // namespace App::Runtime::Common
