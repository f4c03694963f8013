#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Oru/App/Stats/IStats.h"
#include "Oru/App/Stats/QuickAndroidStateReporter.h"
#include "Vell/Lang/OrderedMap.h"

namespace Oru::App::Stats {

// A hero's level change, an item count change and a chapter result, as the
// game's events carry them.
struct HeroLevelChange {
    std::int32_t orginLevel = 0;
    std::int32_t targetLevel = 0;
};
struct ItemCountChange {
    bool IsAdd = false;
    std::int64_t OffsetCount = 0;
    std::optional<std::string> Reason;
};
struct ChapterResult {
    std::int32_t ChallengeChapterID = 0;
    bool IsVictory = false;
};

// The channel state log: milestones as one-line reports, each sent to the log
// service as the single query parameter "log".
class QuickAndroidState final : public IStats {
public:
    static constexpr std::string_view activate = "activate";
    static constexpr std::string_view rolebuild = "rolebuild";
    static constexpr std::string_view login = "login";
    static constexpr std::string_view logout = "logout";
    static constexpr std::string_view recharge = "recharge";
    static constexpr std::string_view chargetry = "chargetry";
    static constexpr std::string_view levelup = "levelup";
    static constexpr std::string_view acquire = "acquire";
    static constexpr std::string_view moneycost = "moneycost";
    static constexpr std::string_view pvefight = "pvefight";
    static constexpr std::string_view loadsource = "loadsource";
    static constexpr std::string_view regispage = "regispage";
    static constexpr std::string_view choosez = "choosez";
    static constexpr std::string_view rolepage = "rolepage";

    static constexpr std::string_view DeviceActivateKey = "QUICK_ANDROID_SDK_DEVICEACTIVATE";

    Vell::Task<void> Startup() override;
    void Track(std::string_view eventName, const StatsProperties* properties) override;
    void TrackActive() override;
    void TrackRegister(const void* data) override;
    void TrackLogin() override;
    void TrackLogout() override;
    void TrackPay(const PayEventData& data) override;

    void TrackChargeTry(const ChargeTryInfo& sender);
    void RoleLevelUp(const HeroLevelChange* e);
    void TrackStick(const ItemCountChange* e);
    void ChapterChallangeResult(const ChapterResult* e);

    static bool GetDeviceActivate();
    static void SetDeviceActivate();

    // The values comma-joined; commas inside a value become blanks so the
    // receiver's fields stay in place.
    static std::string JoinReport(const StatsProperties& report);
    // Fire and forget: a lost report is not retried.
    static Vell::Task<void> Report(std::string reportContent);

    bool isInited = false;

private:
    Vell::Lang::OrderedMap<std::string, std::string> _eventNames;
};

}  // namespace Oru::App::Stats
