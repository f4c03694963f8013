#include "Oru/App/Stats/NumeriStats.h"

#include <algorithm>
#include <vector>

#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Stats/StatsSettings.h"
#include "Oru/App/Stats/UriEscape.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Crypto/Md5.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Application.h"
#include "Vell/Platform/Http/Http.h"

namespace Oru::App::Stats {

namespace {

std::int32_t PlatformCode() {
    switch (Vell::Application::platform()) {
        case Vell::RuntimePlatform::Android:
            return 1;
        case Vell::RuntimePlatform::IPhonePlayer:
            return 2;
        default:
            return 3;
    }
}

StatsProperties With(StatsProperties map, std::initializer_list<std::pair<const char*, StatsValue>> fields) {
    for (const auto& [k, v] : fields) map.Set(k, v);
    return map;
}

}  // namespace

NumeriStats::~NumeriStats() {
    *_alive = false;
    _onlineTimer.Cancel();
}

Vell::Task<void> NumeriStats::Startup() {
    ReportOnlineTime(1);
    if (!_onlineTimer.IsActive())
        _onlineTimer = Vell::Timer::Start(
            30.0f, [this] { ReportOnlineTime(30); },
            Vell::TimerSettings().Loop().On(Vell::TimeKind::Realtime));
    return []() -> Vell::Task<void> { co_await Vell::NextFrame(); }();
}

StatsProperties NumeriStats::GetCommonData() const {
    const auto& hook = Environment().userId;
    StatsProperties map;
    map.Add("appid", Settings().numeriAppIdForAndroid);
    map.Add("userId", (hook ? hook() : std::nullopt).value_or(0));
    map.Add("platform", PlatformCode());
    map.Add("source", _source);
    map.Add("node", std::int32_t{1});
    map.Add("timestamp", static_cast<std::int32_t>(Core::Utils::TimeUtil::CurrentUnixTime()));
    return map;
}

std::string NumeriStats::CreateSign(const StatsProperties& paramDict) {
    std::vector<const StatsProperties::value_type*> fields;
    for (const auto& entry : paramDict)
        if (entry.first != "sign") fields.push_back(&entry);
    std::sort(fields.begin(), fields.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    std::string text;
    for (const auto* f : fields) text += f->first + "=" + ToText(f->second) + "&";
    text += Settings().numeriSecretKeyForAndroid;
    return Vell::Md5::Hex(text);
}

Vell::Task<void> NumeriStats::Request(std::string eventPath, StatsProperties paramDict) {
    if (Settings().numeriSecretKeyForAndroid.empty()) {
        Vell::Log::Warning("Statistics report not sent: no signing key is configured");
        co_return;
    }
    std::string form;
    for (const auto& [key, value] : paramDict) {
        if (!form.empty()) form += '&';
        form += EscapeDataString(key) + "=" + EscapeDataString(ToText(value));
    }
    form += "&sign=" + CreateSign(paramDict);
    Vell::HttpRequest request;
    request.method = "POST";
    request.url = Settings().numeriUrl + eventPath;
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    request.body = std::move(form);
    (void)co_await Vell::Http::SendAsync(std::move(request));
}

void NumeriStats::ReportOnlineTime(std::int32_t len) {
    Request("/online_time", With(GetCommonData(), {{"len", len}})).Forget();
}

void NumeriStats::Track(std::string_view eventName, const StatsProperties*) {
    Request("/custom_event", With(GetCommonData(), {{"event", std::string(eventName)}})).Forget();
}

void NumeriStats::TrackPay(const PayEventData& data) {
    Request("/recharge", With(GetCommonData(), {{"name", data.payReason}, {"amount", data.payAmount}}))
        .Forget();
}

void NumeriStats::TrackAdRequest(const AdShowEventData& data) {
    Request("/video",
            With(GetCommonData(),
                 {{"name", data.name}, {"type", std::int32_t{2}}, {"unitId", std::string("video")}}))
        .Forget();
}

void NumeriStats::TrackAdLoad(const AdShowEventData& data) {
    Request("/video", With(GetCommonData(),
                           {{"name", data.name}, {"type", std::int32_t{3}}, {"unitId", data.adUnitId}}))
        .Forget();
}

void NumeriStats::TrackAdRewards(const AdShowEventData& data) {
    Request("/video", With(GetCommonData(),
                           {{"name", data.name}, {"type", std::int32_t{4}}, {"unitId", data.adUnitId}}))
        .Forget();
}

void NumeriStats::TrackLogin() {
    LoginReport(this, _alive).Forget();
}

Vell::Task<void> NumeriStats::LoginReport(NumeriStats* self, std::shared_ptr<bool> alive) {
    const auto answer = co_await Api::UserApi::Instance().GetGravityUserData();
    if (!*alive) co_return;
    const auto& [result, reply] = answer;
    if (reply && result && result->errcode() == ::Oru::ErrorCode_Success) {
        if (reply->adplatform() == "tencent")
            self->_source = 3;
        else if (reply->adplatform() == "bytedance")
            self->_source = 2;
    }
    co_await Request("/login", self->GetCommonData());
}

}  // namespace Oru::App::Stats
