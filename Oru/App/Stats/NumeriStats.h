#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

    using TextFields = Vell::Lang::OrderedMap<std::string, std::string>;

    // appid, userId, platform, source, node, timestamp, in a cleared map from
    // the object pool. The user id is 0 before the first login.
    Vell::Task<std::shared_ptr<StatsProperties>> GetCommonData() const;
    // MD5 over the fields sorted by key as "key=value&", followed by the
    // secret key.
    static std::string CreateSign(const StatsProperties& paramDict);
    // Posts one signed report; both maps go back to the pool once it is
    // answered.
    static Vell::Task<void> Request(std::string eventPath, std::shared_ptr<StatsProperties> paramDict);

    std::int32_t source() const { return _source; }

private:
    using OwnFields = std::vector<std::pair<std::string, StatsValue>>;
    Vell::Task<void> Report(std::string eventPath, OwnFields own) const;
    static Vell::Task<void> LoginReport(NumeriStats* self, std::shared_ptr<bool> alive);

    std::int32_t _source = 1;
    Vell::Timer _onlineTimer;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Oru::App::Stats
