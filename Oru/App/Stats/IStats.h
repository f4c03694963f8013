#pragma once
#include <string_view>

#include "Oru/App/Stats/EventData.h"
#include "Oru/App/Stats/StatsValue.h"
#include "Vell/Async/Task.h"

namespace Oru::App::Stats {

// One analytics back end. Each maps the calls it cares about and ignores the
// rest, so every operation has an empty default. Maps handed in are read
// during the call only; a null map means the event carries no properties.
class IStats {
public:
    virtual ~IStats() = default;

    virtual Vell::Task<void> Startup();
    virtual void SetSuperProperties(const StatsProperties& superProperties) { (void)superProperties; }
    virtual void UserSet(const StatsProperties& properties) { (void)properties; }
    virtual void Track(std::string_view eventName, const StatsProperties* properties) {
        (void)eventName;
        (void)properties;
    }
    virtual void TrackPay(const PayEventData& data) { (void)data; }
    virtual void TrackAdRequest(const AdShowEventData& data) { (void)data; }
    virtual void TrackAdLoad(const AdShowEventData& data) { (void)data; }
    virtual void TrackAdShow(const AdShowEventData& data) { (void)data; }
    virtual void TrackAdClose(const AdShowEventData& data) { (void)data; }
    virtual void TrackAdRewards(const AdShowEventData& data) { (void)data; }
    virtual void TrackActive() {}
    // The argument is opaque to every back end here; none reads it.
    virtual void TrackRegister(const void* data) { (void)data; }
    virtual void TrackLogin() {}
    virtual void TrackLogout() {}
};

}  // namespace Oru::App::Stats
