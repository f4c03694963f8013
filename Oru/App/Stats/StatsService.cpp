/*
 * Relays analytics calls to a list of providers and runs their start-up. Startup moves the queued
 * providers into the live list behind a QuickAndroidState, then RunStartup awaits them one at a
 * time and sets the done flag that WaitStarted polls. Reports go through FanOut, which walks the
 * same live list in order. That list is empty until the first Startup, so a report made earlier
 * reaches no provider.
 */
#include "Oru/App/Stats/StatsService.h"

#include <exception>

#include "Oru/App/Stats/QuickAndroidState.h"
#include "Oru/App/Stats/TrackEvent.h"
#include "Oru/Core/Storage/PlayerPrefs.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"

namespace Oru::App::Stats {

using Core::Storage::PlayerPrefs;

namespace {

// Rethrowing is how the type behind an exception_ptr is recovered. The pointer must not be null;
// FanOut calls this from inside a handler, where current_exception is set.
std::string FailureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace

// A finished start-up counts as consent whatever is stored. Otherwise only a stored 1 does, and a
// missing key reads as 0.
bool StatsService::IsAuthorizePrivacyPolicy() const {
    return _isStartupDone || PlayerPrefs::GetInt(_AGREEMENT_KEY, 0) == 1;
}

// A refusal is stored as 0, which reads back the same as a missing key. It does not change the
// getter's answer once start-up is done.
void StatsService::IsAuthorizePrivacyPolicy(bool value) {
    PlayerPrefs::SetInt(_AGREEMENT_KEY, value ? 1 : 0);
    PlayerPrefs::Save();
}

void StatsService::ClearCache() {
    PlayerPrefs::DeleteKey(_AGREEMENT_KEY);
}

Vell::Task<void> StatsService::Startup() {
    Vell::Ref<StatsService> self = gameObject()->GetComponent<StatsService>();
    // Startup is a plain function, not a coroutine, so the flag and both lists are updated before
    // it returns, and a second call made during the first await lands here.
    if (_isStarting || _isStartupDone) return WaitStarted(std::move(self));
    _isStarting = true;
    _analytics.push_back(std::make_unique<QuickAndroidState>());
    for (auto& p : _pending) _analytics.push_back(std::move(p));
    // The moved-from entries are null pointers by now; clearing drops them.
    _pending.clear();
    return RunStartup(std::move(self));
}

// A provider that fails to start fails the whole start-up: the ones after it
// are not started and the service stays not started.
Vell::Task<void> StatsService::RunStartup(Vell::Ref<StatsService> service) {
    // By index: a provider added while an earlier one starts is started too.
    for (std::size_t i = 0; service.IsAlive() && i < service->_analytics.size(); ++i) {
        try {
            co_await service->_analytics[i]->Startup();
        } catch (...) {
            // The component can vanish during the await, so members are touched only after asking
            // the reference again.
            if (service.IsAlive()) service->_isStarting = false;
            throw;
        }
    }
    // The loop also ends when the component is gone, and then no flag may be written.
    if (!service.IsAlive()) co_return;
    service->_isStarting = false;
    service->_isStartupDone = true;
}

Vell::Task<void> StatsService::WaitStarted(Vell::Ref<StatsService> service) {
    while (service.IsAlive() && !service->_isStartupDone) co_await Vell::NextFrame();
}

// Before start-up a provider is queued. During it the provider joins the live list, where
// RunStartup's loop still reaches it. Afterwards it is started here without being awaited, so
// reports can reach it before its start completes.
void StatsService::AddProvider(std::unique_ptr<IStats> provider) {
    if (!provider) return;
    if (!_isStarting && !_isStartupDone) {
        _pending.push_back(std::move(provider));
        return;
    }
    _analytics.push_back(std::move(provider));
    if (_isStartupDone) _analytics.back()->Startup().Forget();
}

// A provider's failure stops the walk, as if it reached the caller, but is
// logged here: analytics must not break the game flow that reports.
template <class F>
void StatsService::FanOut(std::string_view operation, F&& call) {
    // Indexing with a fresh size check keeps the walk valid if a provider adds another during its
    // call, which could reallocate the vector.
    for (std::size_t i = 0; i < _analytics.size(); ++i) {
        try {
            call(*_analytics[i]);
        } catch (...) {
            Vell::Log::Error("Analytics provider failed in " + std::string(operation) + ": " +
                             FailureText(std::current_exception()));
            return;
        }
    }
}

void StatsService::SetSuperProperties(const StatsProperties& superProperties) {
    FanOut("SetSuperProperties", [&](IStats& s) { s.SetSuperProperties(superProperties); });
}
void StatsService::UserSet(const StatsProperties& properties) {
    FanOut("UserSet", [&](IStats& s) { s.UserSet(properties); });
}
// The properties pointer may be null and is handed on unchanged, so each provider has to cope with
// an event without properties.
void StatsService::Track(std::string_view eventName, const StatsProperties* properties) {
    FanOut("Track", [&](IStats& s) { s.Track(eventName, properties); });
}
void StatsService::TrackPay(const PayEventData& data) {
    FanOut("TrackPay", [&](IStats& s) { s.TrackPay(data); });
}
void StatsService::TrackAdRequest(const AdShowEventData& data) {
    FanOut("TrackAdRequest", [&](IStats& s) { s.TrackAdRequest(data); });
}
void StatsService::TrackAdLoad(const AdShowEventData& data) {
    FanOut("TrackAdLoad", [&](IStats& s) { s.TrackAdLoad(data); });
}
void StatsService::TrackAdShow(const AdShowEventData& data) {
    FanOut("TrackAdShow", [&](IStats& s) { s.TrackAdShow(data); });
}
void StatsService::TrackAdClose(const AdShowEventData& data) {
    FanOut("TrackAdClose", [&](IStats& s) { s.TrackAdClose(data); });
}
void StatsService::TrackAdRewards(const AdShowEventData& data) {
    FanOut("TrackAdRewards", [&](IStats& s) { s.TrackAdRewards(data); });
}
void StatsService::TrackActive() {
    FanOut("TrackActive", [](IStats& s) { s.TrackActive(); });
}
void StatsService::TrackRegister(const void* data) {
    FanOut("TrackRegister", [&](IStats& s) { s.TrackRegister(data); });
}
void StatsService::TrackLogin() {
    FanOut("TrackLogin", [](IStats& s) { s.TrackLogin(); });
}
void StatsService::TrackLogout() {
    FanOut("TrackLogout", [](IStats& s) { s.TrackLogout(); });
}

void StatsService::OnShow() {
    _onShowTimestamp = static_cast<std::int64_t>(Core::Utils::TimeUtil::CurrentUnixTime());
}

void StatsService::OnHide() {
    // No return to the foreground yet: there is no start to measure from.
    if (_onShowTimestamp == 0) return;
    // A show at 1000 and a hide at 1090 report 90.
    const std::int64_t duration =
        static_cast<std::int64_t>(Core::Utils::TimeUtil::CurrentUnixTime()) - _onShowTimestamp;
    StatsProperties properties;
    // The event's name doubles as the key of its one property. The map lives in this call, so the
    // pointer given to Track is valid only until Track returns.
    properties.Add(std::string(TrackEvent::OnlineTime), StatsValue(duration));
    Track(TrackEvent::OnlineTime, &properties);
}

}  // namespace Oru::App::Stats
