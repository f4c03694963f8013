#pragma once
#include <cstdint>
#include <string>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/Architecture/Rules.h"
#include "Vell/Async/Task.h"

// What the other features and the shared services read of the cards, the shop, the pushed gifts and the
// privileges. The feature registers its system or model in the game architecture under these interfaces as
// well; while it is not registered an interface is missing, which the readers take as "nothing to show".
namespace App::Runtime::Common {

using Oru::Core::Architecture::IUtility;

// The single entry for buying a paid package of the mall package table.
class IMallPurchases : public IUtility {
public:
    virtual void PayBuyProduct(const std::string& packageId) = 0;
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

class IGrowthCardQueries : public IUtility {
public:
    virtual bool GetIsCanReceivedById(std::int32_t id) const = 0;
};

class IPushGiftQueries : public IUtility {
public:
    virtual bool IsHasNewGift() const = 0;
};

class IPrivilegeQueries : public IUtility {
public:
    virtual bool IsHasRedDot() const = 0;
    virtual std::int32_t PrivilegeLevel() const = 0;
    virtual std::int32_t EnergyLimit() const = 0;
    // Null without a row for the current level.
    virtual const cfg::Shop::PrivilegeCfg* CurPrivilegeCfg() const = 0;
    // The privilege gifts bought, one bit a level, as the login record gives them.
    virtual void UpdatePrivilegeGiftState(std::int64_t giftState) = 0;
};

// Sent by the privilege model when the energy cap changes.
struct PrivilegeEnergyLimitEvent {};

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

// A month-card change made the card owned (a renewal does not); the main
// screen's elite auto-play button unlocks on it.
struct BuyMonthCardEvent {};

// The privilege level the player holds (its design-data row).
class IPrivilegeLevelQueries : public IUtility {
public:
    virtual const cfg::Shop::PrivilegeCfg* CurPrivilegeCfg() const = 0;
    virtual std::int32_t QuickHangUpGainMaxCount() const = 0;
};

class ICardStateQueries : public IUtility {
public:
    virtual bool IsHavePermanentCard() const = 0;
    virtual bool IsHaveMonthCard() const = 0;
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

// The lottery box pools of the player's privilege level, which the wish box shows its box art from.
class IShopBoxQueries : public IUtility {
public:
    // Null without a privilege row or pool.
    virtual const cfg::Shop::CardPoolCfg* GetCurrVipLevelBoxByType(cfg::CardPoolType type) const = 0;
};

// The shared growth-fund panel's side of a fund's model: whether the paid fund is bought, the progress value
// the reward rows are reached by, and a reward's state (-1 paid and not bought, 0 open, 1 claimed).
class ICommonGrowthFundModel {
public:
    virtual ~ICommonGrowthFundModel() = default;
    virtual bool RechargeTokenIsUnlock() const = 0;
    virtual std::int32_t CostItemCount() const = 0;
    virtual std::int32_t RewardState(std::int32_t rewardId, std::int32_t rewardIndex) const = 0;
};

// The shared growth-fund panel's side of a fund's system: its claims and the row the panel scrolls to.
class ICommonGrowthFundSystem {
public:
    virtual ~ICommonGrowthFundSystem() = default;
    virtual void QuickReceiveTokenReward() = 0;
    virtual void ReceiveTokenReward(std::int32_t rewardId, std::int32_t rewardIndex) = 0;
    virtual std::int32_t GetToIndex() const = 0;
};

}  // namespace App::Runtime::Common
