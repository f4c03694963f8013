/*
 * Posts signed form reports to the statistics server. A Track call names a path and its own
 * fields, Report lays them over the common block, and Request signs, escapes and posts the result.
 * Login takes a separate route: it first waits for user data, which may change the _source that
 * later common blocks carry. Reports are not awaited by their callers, and the server's answer is
 * discarded.
 */
#include "Oru/App/Stats/NumeriStats.h"

#include <algorithm>
#include <vector>

#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Native/PluginBridgeService.h"
#include "Oru/App/Stats/StatsSettings.h"
#include "Oru/App/Stats/UriEscape.h"
#include "Oru/Core/ObjectPool/ObjectPoolManager.h"
#include "Oru/Core/Utils/SecurityUtil.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Async/Waits.h"
#include "Vell/Platform/Http/Http.h"

namespace Oru::App::Stats {

namespace {

// The native bridge's platform, not the engine's: the reports name the game's
// platform (Android in this system), whatever the machine it runs on.
std::int32_t PlatformCode() {
    switch (PluginBridgeService::GetPlatform()) {
        case ::Oru::GamePlatform_Android:
            return 1;
        case ::Oru::GamePlatform_Ios:
            return 2;
        default:
            return 3;
    }
}

// Falls back to a plain allocation when the application is quitting or the pool is gone, so a
// report can still be built then.
template <class T>
std::shared_ptr<T> SpawnPooled() {
    if (!ObjectPool::ObjectPoolManager::IsApplicationQuit())
        if (auto pool = ObjectPool::ObjectPoolManager::Instance(); pool.IsAlive()) return pool->Spawn<T>();
    return std::make_shared<T>();
}

// Clearing comes first, so the values are dropped even when the map does not go back to the pool.
// The caller must not use the map afterwards.
template <class T>
void RecyclePooled(const std::shared_ptr<T>& map) {
    map->Clear();
    if (ObjectPool::ObjectPoolManager::IsApplicationQuit()) return;
    if (auto pool = ObjectPool::ObjectPoolManager::Instance(); pool.IsAlive()) pool->Recycle(map);
}

}  // namespace

// The flag is shared with login reports still waiting for their answer; false tells them that this
// object is gone.
NumeriStats::~NumeriStats() {
    *_alive = false;
    _onlineTimer.Cancel();
}

// Not a coroutine itself, so the first report and the timer start happen during the call; the
// returned task holds just the wait.
Vell::Task<void> NumeriStats::Startup() {
    ReportOnlineTime(1);
    // A repeated call sends the 1 s report again but keeps the running timer, so the 30 s steps
    // are not counted twice.
    if (!_onlineTimer.IsActive())
        _onlineTimer = Vell::Timer::Start(
            30.0f, [this] { ReportOnlineTime(30); },
            Vell::TimerSettings().Loop().On(Vell::TimeKind::Realtime));
    return []() -> Vell::Task<void> { co_await Vell::NextFrame(); }();
}

Vell::Task<std::shared_ptr<StatsProperties>> NumeriStats::GetCommonData() const {
    const auto& hook = Environment().userId;
    std::shared_ptr<StatsProperties> map = SpawnPooled<StatsProperties>();
    map->Clear();
    map->Add("appid", Settings().numeriAppIdForAndroid);
    // A missing hook and a hook without an id both end as 0.
    map->Add("userId", (hook ? hook() : std::nullopt).value_or(0));
    map->Add("platform", PlatformCode());
    map->Add("source", _source);
    map->Add("node", std::int32_t{1});
    map->Add("timestamp", static_cast<std::int32_t>(Core::Utils::TimeUtil::CurrentUnixTime()));
    co_return map;
}

// Sorts pointers, so the map keeps its own order. Keys userId, len and appid are signed as appid,
// len, userId. An existing "sign" entry is left out, as a signature cannot cover itself.
std::string NumeriStats::CreateSign(const StatsProperties& paramDict) {
    std::vector<const StatsProperties::value_type*> fields;
    for (const auto& entry : paramDict)
        if (entry.first != "sign") fields.push_back(&entry);
    std::sort(fields.begin(), fields.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    std::string text;
    for (const auto* f : fields) text += f->first + "=" + ToText(f->second) + "&";
    text += Settings().numeriSecretKeyForAndroid;
    return Core::Utils::SecurityUtil::MD5(text);
}

Vell::Task<void> NumeriStats::Request(std::string eventPath, std::shared_ptr<StatsProperties> paramDict) {
    std::shared_ptr<TextFields> fields = SpawnPooled<TextFields>();
    fields->Clear();
    for (const auto& [key, value] : *paramDict) fields->Set(key, ToText(value));
    // Signed over the plain texts; escaping follows below and is not part of the signature.
    fields->Set("sign", CreateSign(*paramDict));
    std::string form;
    for (const auto& [key, value] : *fields) {
        if (!form.empty()) form += '&';
        // Both sides are escaped, so an "&" or "=" inside a value cannot split the form.
        form += EscapeDataString(key) + "=" + EscapeDataString(value);
    }
    Vell::HttpRequest request;
    request.method = "POST";
    request.url = Settings().numeriUrl + eventPath;
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    request.body = std::move(form);
    (void)co_await Vell::Http::SendAsync(std::move(request));
    // Both maps are needed until here; the caller's map comes back emptied and may already serve
    // another report.
    RecyclePooled(paramDict);
    RecyclePooled(fields);
}

// The common block is built before the first suspension, so the provider is
// not needed once the post is on its way.
Vell::Task<void> NumeriStats::Report(std::string eventPath, OwnFields own) const {
    std::shared_ptr<StatsProperties> map = co_await GetCommonData();
    // Set lets an own field replace a common one of the same name.
    for (auto& [key, value] : own) map->Set(key, std::move(value));
    co_await Request(std::move(eventPath), std::move(map));
}

void NumeriStats::ReportOnlineTime(std::int32_t len) {
    Report("/online_time", {{"len", len}}).Forget();
}

// Just the event name is sent; the properties are not read.
void NumeriStats::Track(std::string_view eventName, const StatsProperties*) {
    Report("/custom_event", {{"event", std::string(eventName)}}).Forget();
}

void NumeriStats::TrackPay(const PayEventData& data) {
    Report("/recharge", {{"name", data.payReason}, {"amount", data.payAmount}}).Forget();
}

// The video steps share one path and differ by type: request 2, load 3, rewards 4.
void NumeriStats::TrackAdRequest(const AdShowEventData& data) {
    Report("/video", {{"name", data.name}, {"type", std::int32_t{2}}, {"unitId", std::string("video")}})
        .Forget();
}

void NumeriStats::TrackAdLoad(const AdShowEventData& data) {
    Report("/video", {{"name", data.name}, {"type", std::int32_t{3}}, {"unitId", data.adUnitId}}).Forget();
}

void NumeriStats::TrackAdRewards(const AdShowEventData& data) {
    Report("/video", {{"name", data.name}, {"type", std::int32_t{4}}, {"unitId", data.adUnitId}}).Forget();
}

void NumeriStats::TrackLogin() {
    LoginReport(this, _alive).Forget();
}

Vell::Task<void> NumeriStats::LoginReport(NumeriStats* self, std::shared_ptr<bool> alive) {
    const auto answer = co_await Api::UserApi::Instance().GetGravityUserData();
    // The object may have been destroyed during the wait, so this test must stay ahead of the
    // first use of self.
    if (!*alive) co_return;
    const auto& [result, reply] = answer;
    // A failed answer or another platform name leaves _source as it was, and the login is still
    // reported.
    if (reply && result && result->errcode() == ::Oru::ErrorCode_Success) {
        if (reply->adplatform() == "tencent")
            self->_source = 3;
        else if (reply->adplatform() == "bytedance")
            self->_source = 2;
    }
    std::shared_ptr<StatsProperties> common = co_await self->GetCommonData();
    // Request is static, so self is not touched while the post is under way.
    co_await Request("/login", std::move(common));
}

}  // namespace Oru::App::Stats
