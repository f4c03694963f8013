#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "Oru/App/Stats/IStats.h"
#include "Oru/Core/Singleton/ShownMonoSingleton.h"

namespace Oru::App::Stats {

// The one door for analytics: hands every call to each provider in turn.
// Analytics never fails toward its caller: a provider that throws is logged
// and the providers after it still get the call.
class StatsService final : public Singleton::ShownMonoSingleton<StatsService>, public IStats {
public:
    static constexpr std::string_view _AGREEMENT_KEY = "Oru.Agreement";

    bool IsAuthorizePrivacyPolicy() const;
    void IsAuthorizePrivacyPolicy(bool value);
    static void ClearCache();

    // Creates the providers and starts them one after the other. Providers are
    // created once per process: a later call (start-up runs again after an
    // account switch) only waits for the first one to finish.
    Vell::Task<void> Startup() override;

    // A build's further back ends, placed after the channel state log; they
    // are started by Startup, or at once when it has already run.
    void AddProvider(std::unique_ptr<IStats> provider);

    void SetSuperProperties(const StatsProperties& superProperties) override;
    void UserSet(const StatsProperties& properties) override;
    void Track(std::string_view eventName, const StatsProperties* properties = nullptr) override;
    void TrackPay(const PayEventData& data) override;
    void TrackAdRequest(const AdShowEventData& data) override;
    void TrackAdLoad(const AdShowEventData& data) override;
    void TrackAdShow(const AdShowEventData& data) override;
    void TrackAdClose(const AdShowEventData& data) override;
    void TrackAdRewards(const AdShowEventData& data) override;
    void TrackActive() override;
    void TrackRegister(const void* data = nullptr) override;
    void TrackLogin() override;
    void TrackLogout() override;

    void OnShow();
    // Reports the time since the last show, once: a hide with no show before
    // it (or a second hide, focus loss then pause) has nothing to measure.
    void OnHide();

private:
    template <class F>
    void FanOut(std::string_view operation, F&& call);
    static Vell::Task<void> RunStartup(Vell::Ref<StatsService> service);
    static Vell::Task<void> WaitStarted(Vell::Ref<StatsService> service);

    bool _isStartupDone = false;
    bool _isStarting = false;
    std::vector<std::unique_ptr<IStats>> _analytics;
    std::vector<std::unique_ptr<IStats>> _pending;
    std::int64_t _onShowTimestamp = 0;
};

}  // namespace Oru::App::Stats
