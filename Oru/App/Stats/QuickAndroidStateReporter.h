#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "Oru/App/Stats/EventData.h"
#include "Oru/App/Stats/StatsValue.h"

namespace Oru::App::Stats {

// A payment attempt as the purchase status reports it; the order record is
// missing when the purchase failed before the server created the order.
struct ChargeTryInfo {
    std::optional<std::int32_t> cents;
    PayChannel channel = PayChannel::None;
    std::string transactionId;
};

// Builds the channel state log's reports: each an ordered map whose values,
// comma-joined, form the log line.
class QuickAndroidStateReporter {
public:
    QuickAndroidStateReporter() = delete;

    // Unix seconds of the last login report in this process.
    static double loginTime;

    static constexpr std::int32_t TotalItemId = 100004;

    // Where each line is sent; the line itself follows directly.
    static std::string LogServiceAddress();
    // The log service address, then local time, product code and client
    // version, comma-joined.
    static std::string GetBasicLogContent();
    // A random id made once per installation: the log service gets no
    // hardware identifier.
    static std::string GetDeviceIdForLog();
    static std::string GetDeviceModelForLog();
    // Empty when the device has no IPv4 address or its name does not resolve.
    static std::string GetLocalIPv4ForLog();
    static std::int32_t GetChannelID();

    static StatsProperties ReportActivate();
    static StatsProperties ReportLoadsource();
    static StatsProperties ReportRegispage();
    static StatsProperties ReportRoleBuild();
    static StatsProperties ReportRolepage();
    static StatsProperties ReportChoosez();
    static StatsProperties ReportLogin();
    static StatsProperties ReportLogout();
    static StatsProperties ReportRecharge(const PayEventData& data);
    static StatsProperties ReportChargetry(const ChargeTryInfo& sender);
    static StatsProperties ReportLevelUp(std::int32_t prevLevel, std::int32_t curLevel);
    static StatsProperties ReportAcquire(std::int64_t amount, const std::optional<std::string>& Cause);
    static StatsProperties ReportMoneycost(std::int64_t amount, const std::optional<std::string>& Cause);
    static StatsProperties ReportPvefight(std::int32_t ChapterId, const std::string& Result,
                                          const std::string& battleRole = {},
                                          const std::optional<std::string>& skill = std::nullopt);
};

}  // namespace Oru::App::Stats
