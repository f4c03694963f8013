#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "Oru/App/Stats/IStats.h"
#include "Vell/Async/Timer.h"

namespace Oru::App::Stats {

// The maker's own statistics service: signed form posts of online time,
// custom events, payments, rewarded-video steps and logins.
class NumeriStats final : public IStats {
public:
    ~NumeriStats() override;

    // Online time: 1 s at once, then 30 s per 30 s of real time.
    Vell::Task<void> Startup() override;
    void Track(std::string_view eventName, const StatsProperties* properties) override;
    void TrackPay(const PayEventData& data) override;
    void TrackAdRequest(const AdShowEventData& data) override;
    void TrackAdLoad(const AdShowEventData& data) override;
    void TrackAdRewards(const AdShowEventData& data) override;
    void TrackLogin() override;

    void ReportOnlineTime(std::int32_t len);

    // appid, userId, platform, source, node, timestamp. The user id is 0
    // before the first login.
    StatsProperties GetCommonData() const;
    // MD5 over the fields sorted by key as "key=value&", followed by the
    // secret key.
    static std::string CreateSign(const StatsProperties& paramDict);
    // Posts one signed report. Nothing is sent while no secret key is set: an
    // unsigned report would only teach the service to take forgeries.
    static Vell::Task<void> Request(std::string eventPath, StatsProperties paramDict);

    std::int32_t source() const { return _source; }

private:
    static Vell::Task<void> LoginReport(NumeriStats* self, std::shared_ptr<bool> alive);

    std::int32_t _source = 1;
    Vell::Timer _onlineTimer;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Oru::App::Stats
