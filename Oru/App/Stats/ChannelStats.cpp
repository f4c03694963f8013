/*
 * Adapts shared pay, ad, register and login events to what several analytics channels expect.
 * ThinkingDataStats builds named properties for Track, U8Stats sends numbered reports through an
 * environment hook, U8AndroidStats submits role data, and OceanEngineStats calls a wrapped Java
 * object. Account ids are read from hooks at the moment of each event, so a hook that is not
 * installed leaves out the id or the whole report. GravityStats holds back its start-up until a
 * static flag is set.
 */
#include "Oru/App/Stats/ChannelStats.h"

#include <vector>

#include "Oru/App/Stats/StatsSettings.h"
#include "Oru/App/Stats/TrackEvent.h"
#include "Oru/App/Stats/U8ExtraData.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Engine.h"

namespace Oru::App::Stats {

namespace {

// No hook and no stored id look the same to callers: both give nullopt.
std::optional<std::string> StoredUserIdText() {
    const auto& hook = Environment().userId;
    const std::optional<std::int64_t> id = hook ? hook() : std::nullopt;
    if (!id) return std::nullopt;
    return std::to_string(*id);
}

// Needs both a user id and an installed submit hook, otherwise nothing is sent. The id also serves
// as the role name.
void SubmitRole(std::int32_t dataType, std::int32_t moneyNum) {
    const std::optional<std::string> user = StoredUserIdText();
    if (!user || user->find_first_not_of(" \t\r\n") == std::string::npos) return;
    Pay::U8ExtraData data;
    data.dataType = dataType;
    data.roleID = *user;
    data.roleName = *user;
    data.moneyNum = moneyNum;
    if (const auto& submit = Pay::SubmitExtraDataHook()) submit(data);
}

// A missing report hook ends the call, but a missing account hook only leaves u8UserId at its
// default.
void SendU8(std::string eventType) {
    const auto& send = Environment().u8Report;
    if (!send) return;
    U8Report report;
    if (const auto& auth = Environment().authId) report.u8UserId = auth();
    report.eventType = std::move(eventType);
    report.serverId = "1";
    report.extension = "{}";
    send(report);
}

// Initialising this constant registers the hook at load time; its value is not read. The reset
// clears the static flag, which would otherwise carry over and let the next GravityStats start-up
// finish at once.
[[maybe_unused]] const bool kResetHook = [] {
    Vell::Engine::AddResetHook([] { GravityStats::_isInit = false; });
    return true;
}();

}  // namespace

StatsProperties ThinkingDataStats::PayProperties(const PayEventData& data) {
    const std::int32_t ratio = Settings().tdPriceUnitRatio;
    StatsProperties map;
    map.Add("purchase_placement", data.payReason);
    // A ratio of 0 reports an amount of 0 instead of dividing by zero. The division drops the
    // remainder: 650 with a ratio of 100 gives 6.
    map.Add("purchase_amount", ratio == 0 ? std::int32_t{0} : data.payAmount / ratio);
    // Sent as the integer 1 or 0, unlike is_complete_play below, which is passed on as it is.
    map.Add("first_pay", std::int32_t{data.isFirstPay ? 1 : 0});
    return map;
}

StatsProperties ThinkingDataStats::AdProperties(const AdShowEventData& data) {
    StatsProperties map;
    map.Add("ad_placement_name", data.name);
    map.Add("ad_placement_id", data.adUnitId);
    map.Add("is_complete_play", data.isCompletePlay);
    return map;
}

// The map is a local, so the pointer given to Track is valid only during that call.
void ThinkingDataStats::TrackPay(const PayEventData& data) {
    const StatsProperties map = PayProperties(data);
    Track(TrackEvent::Purchase, &map);
}
void ThinkingDataStats::TrackAdRequest(const AdShowEventData& data) {
    const StatsProperties map = AdProperties(data);
    Track(TrackEvent::AdRequest, &map);
}
void ThinkingDataStats::TrackAdShow(const AdShowEventData& data) {
    const StatsProperties map = AdProperties(data);
    Track(TrackEvent::AdShow, &map);
}
void ThinkingDataStats::TrackAdClose(const AdShowEventData& data) {
    const StatsProperties map = AdProperties(data);
    Track(TrackEvent::AdClose, &map);
}
void ThinkingDataStats::TrackLogin() {
    (void)StoredUserIdText();
}

// A null pointer gives an empty map, so callers need no check of their own.
Vell::Lang::OrderedMap<std::string, std::string> UmengStats::TextProperties(
    const StatsProperties* properties) {
    Vell::Lang::OrderedMap<std::string, std::string> texts;
    if (properties)
        for (const auto& [key, value] : *properties) texts.Set(key, ToText(value));
    return texts;
}

void UmengStats::Track(std::string_view, const StatsProperties* properties) {
    (void)TextProperties(properties);
}

void U8Stats::TrackAdShow(const AdShowEventData&) {
    SendU8("98");
}
void U8Stats::TrackAdClose(const AdShowEventData&) {
    SendU8("99");
}

// The amount goes out undivided, unlike the purchase report of OceanEngineStats.
void U8AndroidStats::TrackPay(const PayEventData& data) {
    SubmitRole(6, data.payAmount);
}
void U8AndroidStats::TrackRegister(const void*) {
    SubmitRole(2, 1);
}
void U8AndroidStats::TrackLogin() {
    SubmitRole(3, 0);
}

// Wraps a Java object that already exists; the other constructor has the base create one from
// ClassName and the arguments.
OceanEngineStats::OceanEngineStats(std::shared_ptr<Vell::INativeObject> javaObject)
    : JavaObjectWrapper(std::move(javaObject)) {}

OceanEngineStats::OceanEngineStats(std::span<const Vell::NativeValue> args)
    : JavaObjectWrapper(ClassName, args) {}

// This function is not itself a coroutine: the Java "init" call runs as soon as it is called, and
// an exception from it reaches the caller directly, not through the task. Only the one-frame wait
// belongs to the returned task. That lambda captures nothing, so its temporary closure may vanish
// while the task is suspended.
Vell::Task<void> OceanEngineStats::Startup() {
    const Vell::NativeValue activity =
        Vell::Native::Host().GetStatic(Settings().nativePlayerClass, "currentActivity");
    const auto& channel = Environment().gameChannelName;
    // The order must match the parameters of the Java method. Without a channel hook the name is
    // "Default".
    const std::vector<Core::Native::JavaArg> args = {
        activity, Vell::NativeValue(Settings().oeAppIdForAndroid),
        Vell::NativeValue(channel ? channel() : std::string("Default")), Vell::NativeValue(false)};
    Call("init", args);
    return []() -> Vell::Task<void> { co_await Vell::NextFrame(); }();
}

void OceanEngineStats::TrackPay(const PayEventData& data) {
    // Values are positional, so reordering them changes their meaning to the Java side. Literals
    // are wrapped in std::string so that they arrive as text. The amount is divided by 100 without
    // remainder, so 650 is reported as 6.
    const std::vector<Vell::NativeValue> values = {data.payReason,
                                                   data.payReason,
                                                   data.orderId,
                                                   data.quantity,
                                                   std::string(PayChannelName(data.payChannel)),
                                                   std::string("￥"),
                                                   true,
                                                   data.payAmount / 100};
    const std::vector<Core::Native::JavaArg> args(values.begin(), values.end());
    Call("onEventPurchase", args);
}

void OceanEngineStats::TrackRegister(const void*) {
    const std::vector<Core::Native::JavaArg> args = {Vell::NativeValue(std::string(TrackEvent::Register)),
                                                     Vell::NativeValue(true)};
    Call("onEventRegister", args);
}

bool GravityStats::_isInit = false;

// Checks the flag once per frame and completes without waiting if it is already set. Until
// something sets it, whoever awaits this task stays suspended.
Vell::Task<void> GravityStats::Startup() {
    while (!_isInit) co_await Vell::NextFrame();
}

}  // namespace Oru::App::Stats
