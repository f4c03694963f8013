#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Rules/PowerRules.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/Queries/VeinQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "App/Runtime/Growth/Veins/VeinApi.h"
#include "App/Runtime/Growth/Veins/VeinData.h"
#include "App/Runtime/Growth/Veins/VeinTimeScale.h"
#include "Oru/App/Stats/StatsValue.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Async/Timer.h"

namespace App::Runtime::Growth {

class VeinModel;

// What the vein system asks of services outside it; each is the real service
// unless a test replaces it.
struct VeinSystemHooks {
    std::function<void(const std::string&)> Toast;
    std::function<bool(std::int32_t itemId, std::int64_t num)> IsEnough;
    // The item id published under a flag; none without one.
    std::function<std::optional<std::int32_t>(const std::string& flag)> ItemIdByFlag;
    std::function<std::string(std::int32_t itemId)> ItemName;
    std::function<void(const std::string& packageId)> PayBuyProduct;
    std::function<void(const std::string& name, const Oru::App::Stats::StatsProperties*)> Track;
    std::function<void(const Oru::App::Stats::StatsProperties&)> UserSet;
};

// Every vein operation: punching and the automatic mode, dressing and
// decomposing, the 10 s tick with the day change and the dantian completion,
// the dantian upgrade, the realm, the attribute sums, the daily gifts and the
// growth fund.
class VeinSystem final : public Oru::Core::Architecture::AbstractSystem,
                         public Common::IClearData,
                         public Common::ICommonGrowthFundSystem,
                         public Common::IVeinQueries,
                         public Common::IVeinAttrQueries {
public:
    using AttrMap = std::vector<std::pair<cfg::Role::AttrType, double>>;
    static constexpr float kTickSeconds = 10.0f;
    // Consecutive failed tick requests after which the tick stops asking.
    static constexpr std::int32_t kMaxExceptions = 10;

    VeinSystem();
    ~VeinSystem() override;

    VeinSystemHooks Hooks;
    void SetApi(std::unique_ptr<VeinApi> api) { _veinApi = std::move(api); }

    bool IsOpeningAutoPunchHole = false;

    void ClearData() override;

    // Punch-hole road. PunchHole answers whether the request went out.
    bool PunchHole(bool isAuto);
    void DressVein();
    void DecomposeAdditionalVein();
    void ChangeDecomposeState(bool state);
    void ChangeAutoPunchHoleState(cfg::AutoPunchHoleType type);
    void SetAutoPunchHoleOption(cfg::AutoPunchHoleType type, std::int32_t selectOption);
    void ReserveAttrConditionChange();
    void SetOpenAutoPunchHoleState(bool state);
    void SetTimeScale(std::int32_t scale);
    bool CheckAutoPunchSettingIsSame(cfg::AutoPunchHoleType type, std::int32_t selectOption) const;
    void OnGetDecomposeReward(const ::Server::GetDecomposeVeinRewardResponse& reply);

    // Tick, day change, dantian and realm.
    void RefreshTime();
    void OnEnterNewDay(const ::Server::VeinEnterNewDayResponse& reply);
    void PubicRegionStartUpLevel();
    void ReducePubicRegionUpLevelTime(std::int64_t costNum);
    void OnSuccessPubicRegionUpLevel(const ::Server::PubicRegionUpLevelResponse& reply);
    bool IsFullRealmPromoteCondition() const;
    bool IsRealmFullLevel() const;
    void PromoteRealm();
    bool IsUnlock() const override;
    void UpLoadMeridians();
    std::int32_t ExceptionCount() const { return _exceptionCount; }

    // Attribute sums.
    AttrMap GetAllVeinAttrValue() const override;
    double GetVeinAttrTotalValueByType(cfg::Role::AttrType type) const;
    static double GetVeinAttrValueByType(const VeinData* vein, cfg::Role::AttrType type);
    AttrMap GetAllVeinAttrValueByType(bool isMainAttr) const;
    std::optional<double> GetVeinAttrValue(cfg::Role::AttrType attrType) const;

    // Daily gifts and the growth fund.
    void BuyGift(std::int32_t id);
    void OnReceiveGiftReward(const ::Server::ReceiveVeinGiftRewardResponse& reply);
    void BuyVeinGrowthFund(const ::Server::BuyVeinGrowthFundResponse& reply);
    bool IsGrowthFundReward() const override;
    void ReceiveTokenReward(std::int32_t rewardId, std::int32_t rewardIndex) override;
    void QuickReceiveTokenReward() override;
    std::int32_t GetToIndex() const override;

    // Read by the red dots.
    std::int32_t GetGiftBoughtNum(std::int32_t id) const override;
    std::int32_t PubicRegionLevel() const override;
    std::int32_t CurPunchHoleCount() const override;
    bool IsUpdatingPubicRegionLevel() const override;

protected:
    void OnInit() override;

private:
    void Release();
    void OnTickReply(const Oru::App::ReplyPtr& reply);
    const cfg::VeinRealmCfg* CurRealmCfg() const;

    VeinModel* _model = nullptr;
    const Common::IChapterQueries* _chapterModle = nullptr;
    const Common::IEliteChapterQueries* _eliteChapterModel = nullptr;
    const Common::IPrivilegeQueries* _privilegeModel = nullptr;
    std::unique_ptr<VeinApi> _veinApi;
    Common::Subscriptions _subscriptions;
    Vell::Timer _timer;
    VeinTimeScale _timeScale;
    std::int32_t _exceptionCount = 0;
    // The dressed veins as the power rules read them, refilled in place on
    // every total: a screen asks for the totals several times an open.
    mutable std::vector<cfg::Rules::DressedVein> _dressedScratch;
};

}  // namespace App::Runtime::Growth
