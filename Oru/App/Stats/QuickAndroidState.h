#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <vector>

#include "Oru/App/Stats/IStats.h"
#include "Oru/App/Stats/QuickAndroidStateReporter.h"
#include "Oru/App/Stats/StatsSettings.h"
#include "Oru/Core/EventSystems/IUnregister.h"
#include "Vell/Lang/OrderedMap.h"

namespace Oru::App::Stats {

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

    // The values comma-joined as they are: a comma inside a value makes one
    // more field at the receiver.
    static std::string JoinReport(const StatsProperties& report);
    // Fire and forget: a lost report is not retried.
    static Vell::Task<void> Report(std::string reportContent);

    bool isInited = false;

    QuickAndroidState() = default;
    QuickAndroidState(const QuickAndroidState&) = delete;
    QuickAndroidState& operator=(const QuickAndroidState&) = delete;
    ~QuickAndroidState() override;

private:
    Vell::Lang::OrderedMap<std::string, std::string> _eventNames;
    // The handlers name this object, so they go when it goes.
    std::vector<Core::EventSystems::UnregisterHandle> _handles;
};

}  // namespace Oru::App::Stats
