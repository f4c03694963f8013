/*
 * Turns game events into query strings for the attribution relay and lets events through only
 * after a login code was accepted. SuccessCallback sends that code with the ids stored by Init,
 * and the relay's answer sets the shared flag that Track, TrackAdShow and TrackRegister test
 * first. Events arriving before that are dropped, not queued. Those calls start Send and return
 * without waiting, so its result goes unread; Request posts a conversion report by itself and does
 * not look at the flag.
 */
#include "Oru/App/Stats/ByteAdClueStats.h"

#include <nlohmann/json.hpp>

#include "Oru/App/Stats/StatsSettings.h"
#include "Oru/App/Stats/UriEscape.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Exception.h"
#include "Vell/Platform/Http/Http.h"

namespace Oru::App::Stats {

namespace {

// An empty value becomes JSON null. The separate bool overload keeps true from being written as 1.
// A float is widened to double, so 0.1f prints as 0.10000000149011612.
nlohmann::ordered_json ToJson(const StatsValue& value) {
    struct Visitor {
        nlohmann::ordered_json operator()(std::monostate) const { return nullptr; }
        nlohmann::ordered_json operator()(const std::string& v) const { return v; }
        nlohmann::ordered_json operator()(std::int32_t v) const { return v; }
        nlohmann::ordered_json operator()(std::int64_t v) const { return v; }
        nlohmann::ordered_json operator()(bool v) const { return v; }
        nlohmann::ordered_json operator()(float v) const { return v; }
        nlohmann::ordered_json operator()(double v) const { return v; }
        nlohmann::ordered_json operator()(const std::vector<std::string>& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

// Returns JSON text, which Track then sends as a single query value. A null pointer gives the
// four-letter text null, while an empty list gives {}.
std::string PropertiesJson(const StatsProperties* properties) {
    if (!properties) return "null";
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : *properties) object[key] = ToJson(value);
    // Texts that are not UTF-8 are replaced rather than failing the event.
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Without a hook or an id the result is an empty value, so callers still send the openid key.
StatsValue OpenId() {
    const auto& hook = Environment().authId;
    const std::optional<std::string> id = hook ? hook() : std::nullopt;
    return id ? StatsValue(*id) : StatsValue();
}

}  // namespace

Vell::Task<void> ByteAdClueStats::Startup() {
    // Launch parameters are empty in this build.
    Init({}, {});
    co_await Vell::NextFrame();
}

void ByteAdClueStats::Init(std::string clickId, std::string promotionId) {
    _clickId = std::move(clickId);
    _promotionId = std::move(promotionId);
}

// The shared pointer is copied before the wait because the provider may be destroyed while the
// relay call is pending. If Send raises, the flag keeps its former value.
Vell::Task<void> ByteAdClueStats::SuccessCallback(std::string code, std::string, bool) {
    StatsProperties data;
    data.Add("code", std::move(code));
    data.Add("game", Settings().productName);
    data.Add("clickid", _clickId);
    data.Add("promotionid", _promotionId);
    std::shared_ptr<bool> isInit = _isInit;  // outlives this provider
    *isInit = co_await Send("getZjOpenId", std::move(data));
}

std::string ByteAdClueStats::BuildQuery(const StatsProperties& data) {
    std::string query = "?";
    for (const auto& [key, value] : data) {
        // Only the first pair finds the bare "?", so code=x and game=y become "?code=x&game=y". An
        // empty list leaves "?" alone.
        if (query != "?") query += '&';
        query += key + "=" + EscapeDataString(ToText(value));
    }
    return query;
}

// Parameters are taken by value because they must outlive the caller's statement while the request
// is pending. The path is appended to the configured address with no separator.
Vell::Task<bool> ByteAdClueStats::Send(std::string path, StatsProperties data) {
    Vell::HttpRequest request;
    request.url = Settings().adClueRelayUrl + path + BuildQuery(data);
    const Vell::HttpResponse response = co_await Vell::Http::SendAsync(std::move(request));
    if (!response.IsSuccess()) co_return false;
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object and so reaches the throw below.
    const nlohmann::json reply = nlohmann::json::parse(response.body, nullptr, false);
    if (!reply.is_object() || !reply.contains("code") || !reply["code"].is_number_integer())
        throw Vell::FormatError("Attribution relay reply to " + path + " has no integer \"code\"");
    co_return reply["code"].get<std::int64_t>() == 0;
}

Vell::Task<void> ByteAdClueStats::Request(std::string eventType, std::int32_t payAmount) {
    nlohmann::ordered_json body;
    body["event_type"] = eventType;
    body["timestamp"] = static_cast<std::int64_t>(Core::Utils::TimeUtil::CurrentUnixTime());
    // The nested braces build objects, giving "context":{"ad":{}} and, for an amount of 600,
    // "properties":{"pay_amount":600}.
    body["context"] = {{"ad", nlohmann::ordered_json::object()}};
    body["properties"] = {{"pay_amount", payAmount}};
    Vell::HttpRequest request;
    request.method = "POST";
    request.url = Settings().adConversionUrl;
    request.headers.emplace_back("Content-Type", "application/json");
    request.body = body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    (void)co_await Vell::Http::SendAsync(std::move(request));
}

void ByteAdClueStats::Track(std::string_view eventName, const StatsProperties* properties) {
    if (!*_isInit) return;
    StatsProperties data;
    data.Add("openid", OpenId());
    // The name is copied because the view's text may be gone before the request finishes.
    data.Add("eventType", std::string(eventName));
    data.Add("properties", PropertiesJson(properties));
    Send("adZhiTou", std::move(data)).Forget();
}

void ByteAdClueStats::TrackPay(const PayEventData& data) {
    StatsProperties map;
    map.Add("pay_amount", data.payAmount);
    // Passing a local's address works because Track serialises the map before it returns.
    Track("active_pay", &map);
}

void ByteAdClueStats::TrackAdShow(const AdShowEventData&) {
    if (!*_isInit) return;
    StatsProperties data;
    data.Add("openid", OpenId());
    Send("adkanwan", std::move(data)).Forget();
}

void ByteAdClueStats::TrackRegister(const void*) {
    if (!*_isInit) return;
    StatsProperties data;
    data.Add("openid", OpenId());
    Send("zjRegister", std::move(data)).Forget();
}

}  // namespace Oru::App::Stats
