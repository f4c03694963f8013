#pragma once
#include <memory>
#include <string>

#include "Oru/App/Native/JavaObjectWrapper.h"
#include "Oru/App/Stats/IStats.h"
#include "Vell/Lang/OrderedMap.h"
#include "Vell/Platform/Native/NativeHost.h"

namespace Oru::App::Stats {

// Prepares purchase and ad events for its SDK; none is linked in this build.
class ThinkingDataStats final : public IStats {
public:
    void TrackPay(const PayEventData& data) override;
    void TrackAdRequest(const AdShowEventData& data) override;
    void TrackAdShow(const AdShowEventData& data) override;
    void TrackAdClose(const AdShowEventData& data) override;
    void TrackLogin() override;

    static StatsProperties PayProperties(const PayEventData& data);
    static StatsProperties AdProperties(const AdShowEventData& data);
};

// Event properties as texts for its SDK; none is linked in this build.
class UmengStats final : public IStats {
public:
    void Track(std::string_view eventName, const StatsProperties* properties) override;
    // A value with no text form becomes the empty text.
    static Vell::Lang::OrderedMap<std::string, std::string> TextProperties(const StatsProperties* properties);
};

// Ad views and closes reported through the server's U8 endpoint.
class U8Stats final : public IStats {
public:
    void TrackAdShow(const AdShowEventData& data) override;
    void TrackAdClose(const AdShowEventData& data) override;
};

// Role reports for the U8 channel SDK; nothing without a stored account.
class U8AndroidStats final : public IStats {
public:
    void TrackPay(const PayEventData& data) override;
    void TrackRegister(const void* data) override;
    void TrackLogin() override;
};

// The OceanEngine SDK, through its native wrapper class.
class OceanEngineStats final : public IStats, public Core::Native::JavaObjectWrapper {
public:
    static constexpr std::string_view ClassName = "oru.stats.OceanEngineStats";

    explicit OceanEngineStats(std::shared_ptr<Vell::INativeObject> javaObject);
    explicit OceanEngineStats(std::span<const Vell::NativeValue> args = {});

    Vell::Task<void> Startup() override;
    void TrackPay(const PayEventData& data) override;
    void TrackRegister(const void* data) override;
};

// Starts once its SDK has signalled readiness through _isInit.
class GravityStats final : public IStats {
public:
    static bool _isInit;
    Vell::Task<void> Startup() override;
};

}  // namespace Oru::App::Stats
