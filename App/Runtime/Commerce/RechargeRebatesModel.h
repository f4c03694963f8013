#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/Server.pb.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Commerce {

// One payment that counts for rebates: yuan, and when (Unix seconds).
struct RechargeInfoData {
    std::int32_t RechargeCount = 0;
    std::int64_t RecharegTime = 0;
};

struct RechargeReceiveInfoData {
    std::int32_t ActivityID = 0;
    bool IsReceived = false;
};

// The server's payments and rebate claims. Every operation takes an activity
// id; 0 stands for the configured one.
class RechargeRebatesModel final : public Oru::Core::Architecture::AbstractModel {
public:
    // A reply lists at most this many payments or claims; the rest is dropped with a log line.
    static constexpr std::size_t kMaxEntries = 4096;

    std::vector<RechargeInfoData> RechargeInfoDatas;
    std::vector<RechargeReceiveInfoData> RechargeReceiveInfoDatas;

    void InitData(const ::Server::GetRechargeRebatesDataResponse& data);
    void UpdateData(const google::protobuf::RepeatedPtrField<::App::RechargeInfoData>& list);
    void UpdateReceiveState(const google::protobuf::RepeatedPtrField<::App::RechargeReceiveInfoData>& list);
    // Account change: nothing of the previous account's is kept.
    void Reset();

    // Null without a row (the entry then stays hidden).
    static const cfg::RechargeRebatesCfg* Cfg(std::int32_t activityId);
    // The window's bounds as Unix seconds of the device's local calendar.
    static std::optional<std::pair<std::int64_t, std::int64_t>> GetActivityTime(std::int32_t activityId);
    bool ActivityIsOpen(std::int32_t activityId) const;
    // Payments inside the window, both ends included; never past the int32 range.
    std::int32_t GetRechargeCount(std::int32_t activityId) const;
    bool ActivityIsReceive(std::int32_t activityId) const;
    bool ActivityIsCanReceive(std::int32_t activityId) const;
    bool IsCanReceiveToCfg(std::int32_t activityId) const;

protected:
    void OnInit() override {}

private:
    static std::int32_t Resolve(std::int32_t activityId);
};

}  // namespace App::Runtime::Commerce
