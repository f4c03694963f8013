#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "Oru/App/Stats/IStats.h"

namespace Oru::App::Stats {

// Ad-attribution clues: the player's events go to the attribution relay once
// the relay has accepted the platform login code.
class ByteAdClueStats final : public IStats {
public:
    Vell::Task<void> Startup() override;
    void Init(std::string clickId, std::string promotionId);
    // The platform login's result; only `code` is used.
    Vell::Task<void> SuccessCallback(std::string code, std::string anonymousCode, bool isLogin);

    // One relay call: true when the reply's "code" is 0, false on a network or
    // HTTP failure; a reply that is not JSON with an integer "code" raises.
    static Vell::Task<bool> Send(std::string path, StatsProperties data);
    // One conversion report; its outcome is not used.
    static Vell::Task<void> Request(std::string eventType, std::int32_t payAmount);
    // The relay query: "?" then key=value pairs, values escaped, keys as they are.
    static std::string BuildQuery(const StatsProperties& data);

    void Track(std::string_view eventName, const StatsProperties* properties) override;
    void TrackPay(const PayEventData& data) override;
    void TrackAdShow(const AdShowEventData& data) override;
    void TrackRegister(const void* data) override;

    bool isInit() const { return *_isInit; }

private:
    std::shared_ptr<bool> _isInit = std::make_shared<bool>(false);
    std::string _clickId;
    std::string _promotionId;
};

}  // namespace Oru::App::Stats
