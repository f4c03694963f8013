/*
 * Builds the ordered property maps behind the state log lines. A report starts with Begin, whose
 * first entry holds the service address, time and version, and then adds its fields in a fixed
 * order. QuickAndroidState joins the values without their keys, so the order and number of Add
 * calls are the line format, and an unknown value must still be added. User, channel and item data
 * come from Environment hooks that may be absent. ReportLogin and ReportLogout are tied together
 * by loginTime.
 */
#include "Oru/App/Stats/QuickAndroidStateReporter.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <unordered_map>

#include <fmt/format.h>

#include "Oru/App/Stats/StatsSettings.h"
#include "Oru/Core/Storage/PlayerPrefs.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Engine.h"
#include "Vell/Platform/Application.h"
#include "Vell/Platform/DeviceInfo.h"

namespace Oru::App::Stats {

using Core::Storage::PlayerPrefs;

double QuickAndroidStateReporter::loginTime = 0.0;

namespace {

// The constant exists to run this lambda during static initialization, which registers the hook
// that puts loginTime back to its starting value.
[[maybe_unused]] const bool kResetHook = [] {
    Vell::Engine::AddResetHook([] { QuickAndroidStateReporter::loginTime = 0.0; });
    return true;
}();

// Without a user id this gives an empty value, not "0"; callers add it all the same, so the fields
// after it do not shift.
StatsValue UserIdText() {
    const auto& hook = Environment().userId;
    const std::optional<std::int64_t> id = hook ? hook() : std::nullopt;
    return id ? StatsValue(std::to_string(*id)) : StatsValue();
}

StatsValue ChannelText() {
    return std::to_string(QuickAndroidStateReporter::GetChannelID());
}

// The name is stored as both key and value because only values reach the line. An empty name
// leaves the field out altogether, which ReportChargetry uses.
StatsProperties Begin(std::string_view name) {
    StatsProperties map;
    map.Add("basicContent", QuickAndroidStateReporter::GetBasicLogContent());
    if (!name.empty()) map.Add(std::string(name), std::string(name));
    return map;
}

// Common layout of loadsource and regispage, which differ in the name field alone. It has no
// account field.
StatsProperties DeviceReport(std::string_view name) {
    StatsProperties map = Begin(name);
    map.Add("channelid", ChannelText());
    map.Add("IMEI", QuickAndroidStateReporter::GetDeviceIdForLog());
    map.Add("DeviceModel", QuickAndroidStateReporter::GetDeviceModelForLog());
    map.Add("ip", QuickAndroidStateReporter::GetLocalIPv4ForLog());
    return map;
}

// Common layout of rolepage and choosez: the device layout with the account id inserted after the
// channel.
StatsProperties RolePageReport(std::string_view name) {
    StatsProperties map = Begin(name);
    map.Add("channelid", ChannelText());
    map.Add("accountid", UserIdText());
    map.Add("IMEI", QuickAndroidStateReporter::GetDeviceIdForLog());
    map.Add("DeviceModel", QuickAndroidStateReporter::GetDeviceModelForLog());
    map.Add("ip", QuickAndroidStateReporter::GetLocalIPv4ForLog());
    return map;
}

// Common layout of acquire and moneycost. The name is what tells a gain from a cost.
StatsProperties ItemReport(std::string_view name, std::int64_t amount,
                           const std::optional<std::string>& cause) {
    StatsProperties map = Begin(name);
    const StatsValue user = UserIdText();
    map.Add("serverid", std::string("1"));
    map.Add("channelid", ChannelText());
    map.Add("accountid", user);
    map.Add("roleid", user);
    map.Add("level", std::string("1"));
    // A missing cause is added as an empty value to hold its position.
    map.Add("cause", cause ? StatsValue(*cause) : StatsValue());
    map.Add("count", std::to_string(amount));
    const auto& env = Environment();
    // The total and the type below describe TotalItemId, while the count comes from the reported
    // change. Without the hook the total is 0.
    const std::int64_t total = env.itemCount ? env.itemCount(QuickAndroidStateReporter::TotalItemId) : 0;
    map.Add("total", std::to_string(total));
    const std::optional<std::string> type =
        env.itemName ? env.itemName(QuickAndroidStateReporter::TotalItemId) : std::nullopt;
    map.Add("Type", type ? StatsValue(*type) : StatsValue());
    // A single blank fills a field that has no content here.
    map.Add("cause_detailed", std::string(" "));
    return map;
}

// Resolves the machine's own host name and returns its first IPv4 address, or an empty text when a
// step fails.
std::string LookUpLocalIPv4() {
    char host[256] = {};
    // The last byte of the zeroed buffer is kept back, so the name stays terminated even if it is
    // cut off.
    if (gethostname(host, sizeof host - 1) != 0) return {};
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) return {};
    std::string text;
    for (addrinfo* a = found; a; a = a->ai_next) {
        if (a->ai_family != AF_INET) continue;
        char buf[INET_ADDRSTRLEN] = {};
        // The cast relies on the family test above: only an AF_INET entry holds a sockaddr_in.
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
        if (inet_ntop(AF_INET, &in->sin_addr, buf, sizeof buf)) {
            text = buf;
            // Leaves the loop instead of returning, so that the list is still freed below.
            break;
        }
    }
    freeaddrinfo(found);
    return text;
}

}  // namespace

// QuickAndroidState::Report looks for this exact text at the start of a line to know where
// escaping begins, so both sides must take it from here.
std::string QuickAndroidStateReporter::LogServiceAddress() {
    return Settings().stateLogUrl + "/DravelGameStatsHttpLog/save?log=";
}

// One map value that brings three fields to the line: the local time, the fixed text zqv and the
// version, with the address directly before the time.
std::string QuickAndroidStateReporter::GetBasicLogContent() {
    const std::string time = Core::Utils::TimeUtil::LocalNow().ToString("yyyy-MM-dd HH:mm:ss");
    const std::string& configured = Settings().version;
    // An empty version and one made only of whitespace both fall back to the application's
    // version.
    const std::string version = configured.find_first_not_of(" \t\r\n") == std::string::npos
                                    ? Vell::Application::version()
                                    : configured;
    return fmt::format("{}{},zqv,{}", LogServiceAddress(), time, version);
}

std::string QuickAndroidStateReporter::GetDeviceIdForLog() {
    return Vell::DeviceInfo::Current().deviceUniqueIdentifier();
}

std::string QuickAndroidStateReporter::GetDeviceModelForLog() {
    return Vell::DeviceInfo::Current().deviceModel();
}

std::string QuickAndroidStateReporter::GetLocalIPv4ForLog() {
    const auto& hook = Environment().localIPv4;
    // An installed hook has the last word: if it returns nothing the address is empty, and the
    // lookup is not tried.
    if (hook) return hook().value_or("");
    return LookUpLocalIPv4();
}

// Translates the SDK's channel id into the id used in the log: 9 gives 255. No hook, no id or an
// id outside the table, such as 5, gives 0.
std::int32_t QuickAndroidStateReporter::GetChannelID() {
    static const std::unordered_map<std::int32_t, std::int32_t> table = {
        {4, 3},    {9, 255},   {12, 23},   {15, 66},    {17, 368},   {23, 20},    {24, 54},   {26, 84},
        {27, 108}, {29, 16},   {32, 550},  {43, 78},    {52, 357},   {70, 14},    {114, 936}, {131, 110},
        {200, 35}, {259, 109}, {926, 366}, {1003, 364}, {1382, 416}, {2376, 541},
    };
    const auto& hook = Environment().sdkChannelId;
    const std::optional<std::int32_t> sdk = hook ? hook() : std::nullopt;
    if (!sdk) return 0;
    const auto it = table.find(*sdk);
    return it == table.end() ? 0 : it->second;
}

// Shorter than the other first-run reports: just the channel and the device id follow the name.
StatsProperties QuickAndroidStateReporter::ReportActivate() {
    StatsProperties map = Begin("activate");
    map.Add("ChannelID", ChannelText());
    map.Add("DeviceID", GetDeviceIdForLog());
    return map;
}

StatsProperties QuickAndroidStateReporter::ReportLoadsource() {
    return DeviceReport("loadsource");
}
StatsProperties QuickAndroidStateReporter::ReportRegispage() {
    return DeviceReport("regispage");
}

StatsProperties QuickAndroidStateReporter::ReportRoleBuild() {
    StatsProperties map = Begin("rolebuild");
    // Read once and used for account, role and role name, so the three agree within a report.
    const StatsValue user = UserIdText();
    map.Add("serverid", std::string("1"));
    map.Add("channelid", ChannelText());
    map.Add("accountid", user);
    map.Add("roleid", user);
    map.Add("rolename", user);
    return map;
}

StatsProperties QuickAndroidStateReporter::ReportRolepage() {
    return RolePageReport("rolepage");
}
StatsProperties QuickAndroidStateReporter::ReportChoosez() {
    return RolePageReport("choosez");
}

StatsProperties QuickAndroidStateReporter::ReportLogin() {
    // A side effect of building the report: each call restarts the online time, so call it for a
    // real login only.
    loginTime = Core::Utils::TimeUtil::CurrentUnixTime();
    StatsProperties map = Begin("login");
    const StatsValue user = UserIdText();
    map.Add("serverid", std::string("1"));
    map.Add("ChannelID", ChannelText());
    map.Add("accountid", user);
    map.Add("accname", user);
    map.Add("roleid", user);
    map.Add("rolename", user);
    map.Add("level", std::string("1"));
    map.Add("DeviceModel", GetDeviceModelForLog());
    map.Add("IMEI", GetDeviceIdForLog());
    map.Add("ip", GetLocalIPv4ForLog());
    return map;
}

StatsProperties QuickAndroidStateReporter::ReportLogout() {
    StatsProperties map = Begin("logout");
    const StatsValue user = UserIdText();
    map.Add("serverid", std::string("1"));
    map.Add("channelid", ChannelText());
    map.Add("accountid", user);
    map.Add("accname", user);
    map.Add("roleid", user);
    map.Add("rolename", user);
    map.Add("level", std::string("1"));
    // Added as a number, not a text. With a login at 1000 and a logout at 1600 it is 600.
    // loginTime is not cleared, so a second logout counts from the same login.
    map.Add("onlinetime", Core::Utils::TimeUtil::CurrentUnixTime() - loginTime);
    return map;
}

StatsProperties QuickAndroidStateReporter::ReportRecharge(const PayEventData& data) {
    StatsProperties map = Begin("recharge");
    const StatsValue user = UserIdText();
    map.Add("serviceid", std::string("1"));
    map.Add("channelid", ChannelText());
    map.Add("accountid", user);
    map.Add("roleid", user);
    map.Add("level", std::string("1"));
    // Integer division turns cents into whole units and drops the rest: 1250 gives "12" and 99
    // gives "0".
    map.Add("Amount", std::to_string(data.payAmount / 100));
    map.Add("RechargeChannel", std::string(PayChannelName(data.payChannel)));
    map.Add("rolename", user);
    map.Add("orderID", data.orderId);
    // The blank keeps the last position filled.
    map.Add("isDaily", std::string(" "));
    return map;
}

// Follows the recharge layout with two differences: there is no event name after the version, and
// the line ends with the order id.
StatsProperties QuickAndroidStateReporter::ReportChargetry(const ChargeTryInfo& sender) {
    StatsProperties map = Begin({});
    const StatsValue user = UserIdText();
    map.Add("serviceid", std::string("1"));
    map.Add("channelid", ChannelText());
    map.Add("accountid", user);
    map.Add("roleid", user);
    map.Add("level", std::string("1"));
    // A purchase that failed before the order existed has no amount yet.
    map.Add("Amount", std::to_string(sender.cents.value_or(0) / 100));
    map.Add("RechargeChannel", std::string(PayChannelName(sender.channel)));
    map.Add("rolename", user);
    // The order field carries the transaction id, as ChargeTryInfo is filled from the client
    // transaction.
    map.Add("orderID", sender.transactionId);
    return map;
}

// The old level goes before the new one: a rise from 4 to 5 ends in "4" and "5". This layout has
// no channel field.
StatsProperties QuickAndroidStateReporter::ReportLevelUp(std::int32_t prevLevel, std::int32_t curLevel) {
    StatsProperties map = Begin("levelup");
    const StatsValue user = UserIdText();
    map.Add("serviceid", std::string("1"));
    map.Add("accountid", user);
    map.Add("roleid", user);
    map.Add("rolename", user);
    map.Add("level", std::to_string(prevLevel));
    map.Add("level1", std::to_string(curLevel));
    return map;
}

StatsProperties QuickAndroidStateReporter::ReportAcquire(std::int64_t amount,
                                                         const std::optional<std::string>& Cause) {
    return ItemReport("acquire", amount, Cause);
}

StatsProperties QuickAndroidStateReporter::ReportMoneycost(std::int64_t amount,
                                                           const std::optional<std::string>& Cause) {
    return ItemReport("moneycost", amount, Cause);
}

// Result is written as given; the caller has already turned the outcome into "0" or "1".
StatsProperties QuickAndroidStateReporter::ReportPvefight(std::int32_t ChapterId, const std::string& Result,
                                                          const std::string& battleRole,
                                                          const std::optional<std::string>& skill) {
    StatsProperties map = Begin("pvefight");
    const StatsValue user = UserIdText();
    map.Add("serverid", std::string("1"));
    map.Add("channelid", ChannelText());
    map.Add("accountid", user);
    map.Add("roleid", user);
    map.Add("level", std::string("1"));
    map.Add("guanqiaID", std::to_string(ChapterId));
    map.Add("Battlerole", battleRole);
    // A hero without a skill still fills this position, so the result stays the last field.
    map.Add("Skill", skill ? StatsValue(*skill) : StatsValue());
    map.Add("result", Result);
    return map;
}

}  // namespace Oru::App::Stats
