#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/App.pb.h"
#include "App/Runtime/Commerce/ShopApi.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "Oru/App/Stats/StatsValue.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/Async/Timer.h"

namespace App::Runtime::Commerce {

class ShopModel;

// What the shop system asks of services outside it; each is the real service
// unless a test replaces it.
struct ShopSystemHooks {
    std::function<bool(std::int32_t itemId, std::int64_t num)> IsEnough;
    std::function<const cfg::Items::ItemCfg*(std::int32_t itemId)> ItemCfg;
    // The level the player holds; none before the privilege feature answers.
    std::function<std::int32_t()> PrivilegeLevel;
    std::function<const cfg::Shop::PrivilegeCfg*()> CurPrivilegeCfg;
    std::function<bool()> ADIsCostItem;
    // Plays a rewarded ad; done gets whether the reward is earned.
    std::function<void(const std::string& adName, std::function<void(bool)> done)> WatchRewardAd;
    std::function<std::int32_t()> ShopEquipStep;
    std::function<std::int32_t()> PassingChapter;
    // The idle gold of the highest passed chapter with the privilege bonus.
    std::function<std::int64_t()> ChapterHangUpGoldGainAndAdd;
    std::function<bool()> IsCanPay;
    std::function<bool()> IsAuditPassed;
    std::function<void(const std::string& packageId)> PayBuyProduct;
    std::function<void(const std::string& name, const Oru::App::Stats::StatsProperties&)> Track;
    // Opens a screen by its registered name.
    std::function<void(const std::string& name, std::shared_ptr<Oru::Core::UI::UIViewParam> param)> OpenView;
};

// The shop's logic: the gacha draws, the day rollover, the merchant, the black
// market, the energy purchase, the rewarded-ad resources and the resource
// goods. The server decides every draw and purchase; this checks affordability
// first and copies the counters back.
class ShopSystem final : public Oru::Core::Architecture::AbstractSystem,
                         public Common::IClearData,
                         public Common::IShopAdOffers,
                         public Common::IShopBoxQueries {
public:
    // Above this many failed merchant refreshes in a row, none is asked again, automatic or paid.
    static constexpr std::int32_t kMaxRefreshFailures = 9;

    ShopSystem();
    ~ShopSystem() override;

    ShopSystemHooks Hooks;
    void SetApi(std::unique_ptr<ShopApi> api) { _api = std::move(api); }
    ShopApi* Api() const { return _api.get(); }

    void ClearData() override;

    // ---- timer and day rollover ----
    void RefreshTime();
    void EnterNewDay();
    void SetTimeKeepStatus(bool isOpen);
    bool IsTimeKeeping() const;
    void OnUpdateShopData(const google::protobuf::Message* obj);

    // ---- gacha ----
    cfg::LotteryType CurrLotteryType() const { return _currLotteryType; }
    void SetLotteryStatus(cfg::LotteryType type);
    void SingleLottery(cfg::CardPoolType poolType);
    void ToSingleLottery(cfg::CardPoolType poolType);
    void MultipleLottery(cfg::CardPoolType poolType);
    void FaildLottery(std::int32_t id);
    bool CostIsEnough(const cfg::item::Simple& item) const;
    // Null for a pool or kind without a cost.
    const cfg::item::Simple* GetDrawCardCost(const cfg::Shop::CardPoolCfg* cardPoolCfg,
                                             cfg::CardPoolType cardType, cfg::LotteryType lotteryType) const;
    std::int32_t GetCurrBaoDiNeedLotteryCount() const;
    // Equipment, cheats, pet; a pool is null without its row.
    std::vector<const cfg::Shop::CardPoolCfg*> GetCurrVipLevelBox() const;
    const cfg::Shop::CardPoolCfg* GetCurrVipLevelBoxByType(cfg::CardPoolType type) const override;
    // Privilege level to pool id, each distinct pool once under its first level.
    std::map<std::int32_t, std::int32_t> GetAllCardPoolCfgByType(cfg::CardPoolType type) const;
    // Equipment step to the first elite chapter of that step.
    std::map<std::int32_t, std::int32_t> GetChapterEquipStepInfos() const;

    // ---- merchant ----
    void XingShangResCanRefresh();
    void RefreshXingShangRes(bool isManualRefresh);
    void OnXingShangResChange(const google::protobuf::Message* obj);
    void EnterXingShang();
    void ExchangeXingShangRes(std::int32_t parentId, std::int32_t id);

    // ---- black market, energy, adverts, resource goods ----
    void ExchangeHeiShiRes(std::int32_t id);
    void BuyEnergy();
    void EnterBuyEnergy();
    void OnWatchAdNumChange(const google::protobuf::Message* obj);
    void OnPurchaseNewRes(const google::protobuf::Message* obj);
    void WatchResAd(::App::ShopWatchAdType type);
    void ShowWatchAdToast(::App::ShopWatchAdType type);
    void BuyRes(std::int32_t id);
    // ShopRes id to its row, in table order.
    std::vector<std::pair<std::int32_t, const cfg::ShopResCfg*>> GetShopRes(std::int32_t pos) const;
    std::int64_t GetRewardNumBySimple(const cfg::item::Simple& item) const;
    void GoToTagShopView(cfg::ShopTagType tagType);

    // IShopAdOffers
    std::int32_t WatchAdGetCollegeBadgeNum() const override;
    std::int32_t GetWatchAdNumByType(std::int32_t type) const override;
    void WatchResAd(std::int32_t type) override;
    void ShowWatchAdToast(std::int32_t type) override;

protected:
    void OnInit() override;

private:
    ShopModel* Model() const;
    template <class T>
    const T* Query() const;
    // Now is on a later local day than the last login the shop counted.
    bool IsNewDay() const;
    // The privilege row of the player's level, held to the table's highest.
    const cfg::Shop::PrivilegeCfg* CurrVipLevelRow() const;
    void ApplyMultipleLottery(const Oru::App::ReplyPtr& reply, cfg::CardPoolType poolType,
                              const cfg::Shop::CardPoolCfg* pool, std::int32_t count);

    std::unique_ptr<ShopApi> _api;
    cfg::LotteryType _currLotteryType = cfg::LotteryType::TenLottery;
    Vell::Timer _timer;
    Common::Subscriptions subscriptions_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    // A new-day request is out.
    bool _isRefreshing = false;
    // Consecutive failed merchant refreshes.
    std::int32_t _exceptionCount = 0;
    bool _badRefreshTimeLogged = false;
};

}  // namespace App::Runtime::Commerce
