#pragma once
#include <cstdint>
#include <map>
#include <unordered_map>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/App.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/LoadoutQueries.h"
#include "App/Runtime/Growth/Veins/VeinData.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Lang/DateTime.h"
#include "google/protobuf/repeated_field.h"

namespace App::Runtime::Growth {

// The client's copy of the player's vein state as the server last reported
// it: filled from the login reply, then only by VeinSystem from replies.
class VeinModel final : public Oru::Core::Architecture::AbstractModel,
                        public Common::ICommonGrowthFundModel,
                        public Common::IVeinLoadoutQueries {
public:
    using VeinList = google::protobuf::RepeatedPtrField<::App::VeinDataInfo>;
    using AttrList = google::protobuf::RepeatedPtrField<::App::VeinAttrDataInfo>;
    using GiftList = google::protobuf::RepeatedPtrField<::App::VeinGiftRecordDataInfo>;
    using FundList = google::protobuf::RepeatedPtrField<::App::DictionaryKeyIntValueIntData>;

    std::map<cfg::VeinType, VeinPtr> DressedVein;
    VeinPtr AdditionalVein;
    double LastLoginTime = 0;
    std::int32_t PubicRegionLevel = 0;
    std::int32_t VeinExp = 0;
    std::int32_t VeinLevel = 0;
    std::map<std::int32_t, std::int32_t> BuyGiftRecords;
    std::int32_t CurPunchHoleCount = 0;
    bool IsUpdatingPubicRegionLevel = false;
    double PubicRegionUpLevelEndTime = 0;
    bool IsReserveVeinQuality = false;
    std::int32_t ReserveVeinQuality = 0;
    bool IsReserveAttr1 = false;
    std::int32_t ReserveAttrType1 = 0;
    bool IsReserveAttr2 = false;
    std::int32_t ReserveAttrType2 = 0;
    bool IsOr = false;
    bool IsSelectPunchHoleRate = false;
    std::int32_t PunchHoleRate = 0;
    bool IsAddPunchHoleSpeed = false;
    bool IsAfterReplaceToDecompose = false;
    std::int32_t RealmLevel = 0;
    bool IsOpenAutoPunchHole = false;
    std::map<std::int32_t, std::int32_t> GrowthFundRewardState;
    bool GrowthFundIsUnlock = false;

    // Fills the model from the stored login reply.
    void LoadData();
    // From a start state; none is a player without vein data.
    void LoadData(const ::Server::GetPlayerVeinDataInfoResponse* login);
    // Back to the empty state of a player without vein data.
    void Reset();
    static std::vector<VeinAttrData> VeinAttrDataInfoToData(const AttrList& list);
    // A new record from a server vein, its row looked up.
    VeinPtr MakeVein(const ::App::VeinDataInfo& info) const;
    // Replaces every vein, dressed and pending, by the list's.
    void ResetVein(const VeinList& haveVeins);
    // Replaces the whole gift map by the list's.
    void SetGiftRecords(const GiftList& records);
    void SetAutoPunchOption(cfg::AutoPunchHoleType type, std::int32_t option);
    void SetAutoPunchState(cfg::AutoPunchHoleType type, bool state);
    void SetGrowthFundIsUnlock(bool unlock) { GrowthFundIsUnlock = unlock; }
    void UpdateTokenRewardState(const ::Server::ReceiveVeinGrowthFundRewardResponse& reply);
    void UpdateTokenRewardStates(const ::Server::QuickReceiveVeinGrowthFundRewardResponse& reply);

    const cfg::VeinCfg* GetVeinCfg(std::int32_t id) const;
    bool IsContainVeinType(cfg::VeinType type, VeinPtr& vein) const;
    VeinPtr GetVeinDataByType(cfg::VeinType type) const;
    // Dressed veins only.
    VeinPtr GetVeinDataByOnlyId(std::int64_t onlyId) const;
    // -1 for a type without an option.
    std::int32_t GetCurrAutoPunchOption(cfg::AutoPunchHoleType type) const;
    bool GetAutoPunchSelectState(cfg::AutoPunchHoleType type) const;
    // The device's own local clock, not the server-corrected one: every vein
    // day and timer decision reads it.
    static Vell::Lang::DateTime GetNowTime();
    // That clock in Unix seconds.
    static double NowUnixTime();
    std::int32_t GetGiftBoughtNum(std::int32_t giftId) const;
    // In vein-type order.
    std::vector<Common::LoadoutVein> DressedVeins() const override;

    bool RechargeTokenIsUnlock() const override { return GrowthFundIsUnlock; }
    std::int32_t CostItemCount() const override { return PubicRegionLevel; }
    std::int32_t RewardState(std::int32_t rewardId, std::int32_t rewardIndex) const override;
    bool TokenIsReceived(std::int32_t rewardId, std::int32_t rewardIndex) const {
        return RewardState(rewardId, rewardIndex) == 1;
    }

protected:
    void OnInit() override;

private:
    void PlaceVeins(const VeinList& haveVeins);
    // The `Vein` table's rows by id, taken at start.
    std::unordered_map<std::int32_t, const cfg::VeinCfg*> _veinCfgMap;
    void SetFundStates(const FundList& states);
};

}  // namespace App::Runtime::Growth
