#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/Architecture/Rules.h"
#include "Vell/Async/Task.h"

// What the shared services read of the features. Each feature registers its
// system or model in the game architecture under the interface it answers as
// well; while a feature is not registered its interface is missing, which the
// readers take as "nothing to show" (no dot, locked, no card).
namespace App::Runtime::Battle {
class Role;
}

namespace App::Runtime::Common {

using Oru::Core::Architecture::IUtility;

class IChapterQueries : public IUtility {
public:
    virtual std::int32_t PassHighestChapter() const = 0;
    virtual std::int32_t PassingChapter() const = 0;
};

class IPlayerQueries : public IUtility {
public:
    virtual std::int32_t LoginCount() const = 0;
    // Ads are replaced by spending one ad-skip item.
    virtual bool ADIsCostItem() const = 0;
    // Spends one ad-skip item; done gets whether the server accepted it.
    virtual void WatchADCostItem(std::function<void(bool)> done) = 0;
};

class ICardQueries : public IUtility {
public:
    virtual bool HaveCanReceiveReward() const = 0;
    // Asks the server whether an ad-free card is active.
    virtual Vell::Task<bool> IsHaveFreeAdCard() = 0;
    virtual std::string FreeAdCardName() const = 0;
};

class IShopQueries : public IUtility {
public:
    virtual std::int32_t FreeLotteryPetNum() const = 0;
    virtual std::int32_t FreeLotteryEquipNum() const = 0;
    virtual std::int32_t FreeLotteryCheatsNum() const = 0;
    virtual bool IsShowXingShangRedDot() const = 0;
    virtual bool TodayIsEnterBuyEnergy() const = 0;
};

class ISevenDayLoginQueries : public IUtility {
public:
    virtual bool TodayIsReceived() const = 0;
    // The login screen opens by itself once per run of the game.
    virtual bool ThisTimeHaveShown() const = 0;
    virtual void SetThisTimeHaveShown() = 0;
    // Runs before the login screen opens.
    virtual void EnterSevenDayLogin() = 0;
};

class IGrowthCardQueries : public IUtility {
public:
    virtual bool GetIsCanReceivedById(std::int32_t id) const = 0;
};

class IPushGiftQueries : public IUtility {
public:
    virtual bool IsHasNewGift() const = 0;
};

// One hero as its level and star dots see it.
struct HeroDotState {
    std::int32_t id = 0;
    std::int32_t Level = 0;
    std::int32_t MaxLevel = 0;
    bool UnLock = false;
    // The next level's consumables.
    std::span<const cfg::item::Simple> UpNextLevelExpend;
    // The next star's cost; null at the last star or without a row.
    const cfg::item::Simple* UpStarConsume = nullptr;
};

class IHeroQueries : public IUtility {
public:
    // In the hero dictionary's order.
    virtual std::size_t HeroCount() const = 0;
    virtual HeroDotState Hero(std::size_t index) const = 0;
};

class IPrivilegeQueries : public IUtility {
public:
    virtual bool IsHasRedDot() const = 0;
    virtual std::int32_t PrivilegeLevel() const = 0;
    virtual std::int32_t EnergyLimit() const = 0;
    // Null without a row for the current level.
    virtual const cfg::Shop::PrivilegeCfg* CurPrivilegeCfg() const = 0;
};
// Sent by the privilege model when the energy cap changes.
struct PrivilegeEnergyLimitEvent {};

class IEquipQueries : public IUtility {
public:
    // Writes the six slot dots itself.
    virtual void IsEquipRedDot() = 0;
    virtual bool IsEquipResonanceLevelUp() const = 0;
};

// What the shared popups ask of the equipment and battle features.
class IEquipTips : public IUtility {
public:
    virtual void ShowEquipItemTipByUid(std::int64_t uid, bool isCompare, bool showBtn1, bool showBtn2) = 0;
};

class ICombatPrepareActions : public IUtility {
public:
    // Doubles the sweep reward of a passed chapter; callback may be empty.
    virtual void DoubleSweepReward(std::int32_t chapterid, std::function<void()> callback) = 0;
};

// A running battle as the screens and popups opened over it see it: it
// pauses while any pausing popup is open.
class IBaseBattleSystem {
public:
    virtual ~IBaseBattleSystem() = default;
    virtual void OpenNeedPauseView(std::type_index view) = 0;
    virtual void CloseNeedPauseView(std::type_index view) = 0;

    virtual std::int64_t GetCheatsLimit() { return 0; }
    virtual bool IsShowChallengeStartTip() { return false; }
    // The screens that hold the battle paused, oldest first.
    virtual const std::vector<std::type_index>& GetNeedPauseView() const {
        static const std::vector<std::type_index> none;
        return none;
    }
    // Null before the hero is built.
    virtual Battle::Role* GetPlayer() { return nullptr; }
    // Seconds.
    virtual float GetChallengeTime() { return 0; }
    virtual bool IsShowExpStatus() { return false; }
    virtual std::string GetExpStatusText() { return {}; }
    virtual float GetExpStatusValue() { return 0; }
    virtual std::string ProcessTimeText() { return {}; }
    // Kept by the battle and rewritten in place as the ratio moves.
    virtual const std::string& ProcessTimeRatioText() {
        static const std::string none;
        return none;
    }
    // What the two progress texts are made from: they change only when it
    // does, so a screen asks for them again only then. -1: ask every frame.
    virtual std::int64_t ProgressStamp() const { return -1; }
    virtual int GetFetterNum(int partId) {
        (void)partId;
        return 0;
    }
    virtual void Resume() {}
    virtual void Revive() {}
    virtual void CancelRevive() {}
    virtual Vell::Task<void> ExitBattle(bool IsContinueBattle) {
        (void)IsContinueBattle;
        co_return;
    }
    virtual bool IsBattleReady() const { return false; }
    // Revives left and revives granted.
    virtual std::pair<int, int> GetReviveTimes() { return {0, 0}; }
    virtual bool IsShowChallengeGoal() { return false; }
    virtual std::string GetChallengeGoalContent() { return {}; }
    virtual bool IsShowKillGoalBar() { return false; }
    virtual std::string GetBossHpTxtContent() { return {}; }
    virtual float GetBossHpFillAmount() { return 0; }
};

// The cards that replace ads, as the revive offer shows them; the card
// feature registers it and sends the change events when a card is bought.
class ICardOffers : public IUtility {
public:
    // Null without a row.
    virtual const cfg::CardCfg* FreeAdCardCfg() const = 0;
    virtual const cfg::CardCfg* CharteredBookCardCfg() const = 0;
    virtual bool IsHaveFreeAdCard() const = 0;
    virtual bool IsHaveCharteredBookCard() const = 0;
    // Each starts the card's purchase unless it is owned.
    virtual void BuyFreeAdCard() = 0;
    virtual void BuyCharteredBookCard() = 0;
};
struct FreeAdCardChangeEvent {};
struct CharteredBookCardChangeEvent {};

class IWingQueries : public IUtility {
public:
    virtual bool IsWingRedDot() const = 0;
    virtual bool SpiritRedDot() const = 0;
};

class ITaskQueries : public IUtility {
public:
    virtual bool HaveCanReceiveRewardTask(bool isRedDot, cfg::TaskType type) const = 0;
};

class IOperationActivityQueries : public IUtility {
public:
    virtual bool OperationActivityIsOpen(cfg::OperationActivityType type) const = 0;
    virtual bool VitalityAMReceive() const = 0;
    virtual bool VitalityAMIsOpen() const = 0;
    virtual bool VitalityPMReceive() const = 0;
    virtual bool VitalityPMIsOpen() const = 0;
    virtual bool IsReceiveCuriosaReward() const = 0;
    virtual bool RechargeDayIsReward() const = 0;
    virtual bool CheckAccruedRechageRewardRedDot() const = 0;
    virtual std::int32_t FreeSingleLotteryNum() const = 0;
    virtual std::int32_t UseStickTenLotteryNum() const = 0;
    virtual bool ActivityTaskIsReceive() const = 0;
    virtual bool AccruedRechargeRewardIsReceive() const = 0;
    virtual bool CostStickRewardIsReceive() const = 0;
    virtual bool IsFreeOfChargeWelfare() const = 0;
};

class IArtifactQueries : public IUtility {
public:
    virtual bool HaveArtifactCanUpLevelOrStar() const = 0;
    virtual bool IsHaveNewArtifact() const = 0;
    virtual bool IsUnlock() const = 0;
};

class ISevenDayCelebrationQueries : public IUtility {
public:
    virtual bool IsTaskDayReward(std::int32_t day) const = 0;
    virtual bool IsWalfDayReward(std::int32_t day) const = 0;
    virtual std::int32_t GetNodeRewardState(std::int32_t id) const = 0;
    virtual bool IsOpen() const { return false; }
};

class IDecorationQueries : public IUtility {
public:
    virtual std::int32_t SkinRedCount() const = 0;
    virtual std::int32_t WeaponRedCount() const = 0;
};

class IArtifactDungeonQueries : public IUtility {
public:
    virtual bool IsAritfactdungeonTokenReward() const = 0;
};

class IVeinQueries : public IUtility {
public:
    virtual bool IsUnlock() const = 0;
    virtual std::int32_t GetGiftBoughtNum(std::int32_t id) const = 0;
    virtual std::int32_t PubicRegionLevel() const = 0;
    virtual std::int32_t CurPunchHoleCount() const = 0;
    virtual bool IsUpdatingPubicRegionLevel() const = 0;
    virtual bool IsGrowthFundReward() const = 0;
};

class IPetQueries : public IUtility {
public:
    virtual bool IsContentLevelUpPet() const = 0;
};

// The pet the player takes into battle, as the pet model holds it.
class IBattlePetQueries : public IUtility {
public:
    // The pet's config id; none without a battle pet.
    virtual std::optional<std::int32_t> BattlePetCid() const = 0;
};
// Sent by the pet model when the battle pet changes.
struct SetBattlePetEvent {};

class ILavaSecretDungeonQueries : public IUtility {
public:
    virtual bool HaveRewardCanReceive() const = 0;
    virtual bool IsGrowthFundReward() const = 0;
};

class IArenaQueries : public IUtility {
public:
    virtual bool IsContentDayReeward() const = 0;
    virtual bool IsContentWeekReeward() const = 0;
    virtual bool IsArenaTokenReward() const = 0;
};

class IGodWarDungeonQueries : public IUtility {
public:
    virtual bool TodayIsChallenge() const = 0;
    // Null when the highest passed level has no row.
    virtual const cfg::GodWarDungeonCfg* HighestGodWarDungeonCfg() const = 0;
    virtual bool IsGrowthFundReward() const = 0;
};

// The privilege level the player holds (its design-data row).
class IPrivilegeLevelQueries : public IUtility {
public:
    virtual const cfg::Shop::PrivilegeCfg* CurPrivilegeCfg() const = 0;
    virtual std::int32_t QuickHangUpGainMaxCount() const = 0;
};

class ITalentQueries : public IUtility {
public:
    // Idle gold bonus in ten-thousandths.
    virtual std::int32_t GetHangUpGoldEnhance() const = 0;
};

class IEquipSuitQueries : public IUtility {
public:
    // The idle gold bonus (GJSYP) of the selected suit and the worn suit, in percent.
    virtual float HangUpGoldSuitPercent() const = 0;
};

class ICardStateQueries : public IUtility {
public:
    virtual bool IsHavePermanentCard() const = 0;
    virtual bool IsHaveMonthCard() const = 0;
};

// The lucky-draw activity as the main screen's countdown reads it.
class ILuckyDrawQueries : public IUtility {
public:
    // The activity's end in Unix seconds; none while it has no base data.
    virtual std::optional<std::int64_t> LuckyDrawEndTime() const = 0;
};

// The shop's daily adverts that grant a resource, as the battle's refresh bar
// offers college badges for them.
class IShopAdOffers : public IUtility {
public:
    // Advert kinds of the shop's reward requests.
    static constexpr std::int32_t CollegeBadge = 3;
    virtual std::int32_t WatchAdGetCollegeBadgeNum() const = 0;
    virtual std::int32_t GetWatchAdNumByType(std::int32_t type) const = 0;
    // Sends the advert reward request of a kind.
    virtual void WatchResAd(std::int32_t type) = 0;
    virtual void ShowWatchAdToast(std::int32_t type) = 0;
};

}  // namespace App::Runtime::Common
