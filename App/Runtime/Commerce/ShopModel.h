#pragma once
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Protobuf/App.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Lang/DateTime.h"

namespace App::Runtime::Commerce {

// The player's shop state as the server last reported it: free draws and
// rewarded-ad payouts left today, the bought resource goods, the merchant's
// and the black market's goods, today's energy purchases and the equipment
// pool's guarantee counters. Only the shop system writes it.
//
// Reply values are kept as sent, but a time no calendar holds leaves the old
// one, an id listed twice keeps its first entry and a list past the reply
// limit is cut; each with a log.
class ShopModel final : public Oru::Core::Architecture::AbstractModel, public Common::IShopQueries {
public:
    double LastLoginTime = 0;
    std::vector<std::int32_t> AlreadyBuyRes;
    double XingShangLastRefreshTime = 0;
    std::int32_t XingShangRefreshNum = 0;
    std::int32_t TodayAlreadyBuyEnergyTimes = 0;
    std::int32_t AccumulateLotteryEquipNum = 0;
    std::int32_t TodayUsedStickLotteryEquipCount = 0;
    std::int32_t UsedEquipBaoDiCount = 0;
    const cfg::Shop::ShopRes* ShopResCfgs = nullptr;

    // Each setter stores, then sends its change event (the college badge's sends none).
    std::int32_t FreeLotteryEquipNum() const override { return freeLotteryEquipNum_; }
    void SetFreeLotteryEquipNum(std::int32_t value);
    std::int32_t FreeLotteryCheatsNum() const override { return freeLotteryCheatsNum_; }
    void SetFreeLotteryCheatsNum(std::int32_t value);
    std::int32_t FreeLotteryPetNum() const override { return freeLotteryPetNum_; }
    void SetFreeLotteryPetNum(std::int32_t value);
    std::int32_t WatchAdGetEnergyNum() const { return watchAdGetEnergyNum_; }
    void SetWatchAdGetEnergyNum(std::int32_t value);
    std::int32_t WatchAdGetGoldNum() const { return watchAdGetGoldNum_; }
    void SetWatchAdGetGoldNum(std::int32_t value);
    std::int32_t WatchAdGetStickNum() const { return watchAdGetStickNum_; }
    void SetWatchAdGetStickNum(std::int32_t value);
    bool IsShowXingShangRedDot() const override { return isShowXingShangRedDot_; }
    void SetIsShowXingShangRedDot(bool value);
    std::int32_t WatchAdGetCollegeBadgeNum() const { return watchAdGetCollegeBadgeNum_; }
    void SetWatchAdGetCollegeBadgeNum(std::int32_t value);
    bool TodayIsEnterBuyEnergy() const override { return todayIsEnterBuyEnergy_; }
    void SetTodayIsEnterBuyEnergy(bool value) { todayIsEnterBuyEnergy_ = value; }

    void LoadData();
    // Without the message or its ShopData nothing changes.
    void UpdateShopData(const ::Server::GetShopDataResponse* getShopDataResponse);

    // 0 for a value outside the pools.
    std::int32_t GetFreeLotteryNumByType(cfg::CardPoolType type) const;
    std::int32_t GetDefaultFreeLotteryNumByType(cfg::CardPoolType type) const;
    void SetFreeLotteryNumByType(cfg::CardPoolType type, std::int32_t num);
    // The level-0 privilege row's pool; null without that row.
    const cfg::Shop::CardPoolCfg* GetCurrCardPoolCfgByType(cfg::CardPoolType type) const;
    std::int32_t GetWatchAdNumByType(::App::ShopWatchAdType type) const;

    bool ResHaveBought(std::int32_t id) const;
    const cfg::ShopResCfg* GetShopResCfg(std::int32_t id) const;
    const cfg::ShopResCfg* GetShopResCfgByPackageId(std::string_view packageId) const;

    // Grouped by ParentId, then by Id, both ascending.
    const std::vector<::App::XingShangResInfo>& GetXingShangResInfo() const { return xingShangRes_; }
    const ::App::XingShangResInfo* GetXingShangResById(std::int32_t id) const;
    // A null list changes nothing.
    void SetXingShangResDatas(const google::protobuf::RepeatedPtrField<::App::XingShangResInfo>* list);
    // Only PurchaseNum of a known Id changes.
    void SetXingShangResData(const ::App::XingShangResInfo* res);
    // By Id ascending.
    const std::vector<::App::HeiShiResInfo>& GetHeiShiRes() const { return heiShiRes_; }
    const ::App::HeiShiResInfo* GetHeiShiResById(std::int32_t id) const;
    void SetHeiShiResDatas(const google::protobuf::RepeatedPtrField<::App::HeiShiResInfo>* list);
    void SetHeiShiResData(const ::App::HeiShiResInfo* res);

    // The server-corrected local time.
    static Vell::Lang::DateTime GetNowTime();

    // A reply's time, pinned at the calendar's bounds (not a number reads as 0) so that the date
    // conversions hold.
    static double CheckedTime(double value, const char* what);

protected:
    void OnInit() override;

private:
    template <class E>
    void Send();

    std::int32_t freeLotteryEquipNum_ = 0;
    std::int32_t freeLotteryCheatsNum_ = 0;
    std::int32_t freeLotteryPetNum_ = 0;
    std::int32_t watchAdGetEnergyNum_ = 0;
    std::int32_t watchAdGetGoldNum_ = 0;
    std::int32_t watchAdGetStickNum_ = 0;
    bool isShowXingShangRedDot_ = false;
    std::int32_t watchAdGetCollegeBadgeNum_ = 0;
    bool todayIsEnterBuyEnergy_ = false;
    // In the maps' insertion order, which the whole-list setters make the sort order.
    std::vector<::App::XingShangResInfo> xingShangRes_;
    std::vector<::App::HeiShiResInfo> heiShiRes_;
    // (Id, position) sorted by Id, for the lookups by Id.
    std::vector<std::pair<std::int32_t, std::uint32_t>> xingShangIndex_;
};

}  // namespace App::Runtime::Commerce
