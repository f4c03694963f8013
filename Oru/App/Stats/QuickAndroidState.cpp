/*
 * Turns game milestones into one-line reports for the log service. The Track methods and the event
 * handlers set up in Startup get an ordered property map from QuickAndroidStateReporter; Track
 * checks the event name and joins the values, and Report escapes and sends the line. Startup must
 * run first, because it fills the name list without which Track drops everything.
 */
#include "Oru/App/Stats/QuickAndroidState.h"

#include "Oru/App/IAP/PaymentEvents.h"
#include "Oru/App/Stats/StatsSettings.h"
#include "Oru/App/Stats/UriEscape.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/Storage/PlayerPrefs.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Http/Http.h"

namespace Oru::App::Stats {

using Core::Storage::PlayerPrefs;

// isInited keeps a second call from subscribing again, which would send reports twice.
Vell::Task<void> QuickAndroidState::Startup() {
    if (!isInited) {
        // These names are the allow-list that Track checks; a new event has to be added here as
        // well as in the header.
        for (std::string_view name : {activate, rolebuild, login, logout, recharge, chargetry, levelup,
                                      acquire, moneycost, pvefight, loadsource, regispage, choosez, rolepage})
            _eventNames.Set(std::string(name), std::string(name));
        _handles.push_back(Core::EventSystems::TypeEventSystem::Global().Register<IAP::PurchaseStatusEvent>(
            [this](const IAP::PurchaseStatusEvent& e) {
                if (!e.clientTransaction) return;
                const IAP::ClientTransaction& t = *e.clientTransaction;
                ChargeTryInfo info;
                // Without transaction info the cents stay unset, and the reporter writes the
                // amount as 0.
                if (t.transactionInfo) info.cents = t.transactionInfo->cents();
                info.channel = static_cast<PayChannel>(t.channel);
                info.transactionId = t.transactionId;
                TrackChargeTry(info);
            }));
        _handles.push_back(Core::EventSystems::TypeEventSystem::Global().Register<HeroLevelChange>(
            [this](const HeroLevelChange& e) { RoleLevelUp(&e); }));
        // The bag and the chapters live in a layer above this one; they hand
        // their changes over here.
        if (const auto& changes = Environment().itemChanges)
            if (auto handle = changes([this](const ItemCountChange& c) { TrackStick(&c); }))
                _handles.push_back(std::move(handle));
        if (const auto& results = Environment().chapterResults)
            if (auto handle = results([this](const ChapterResult& r) { ChapterChallangeResult(&r); }))
                _handles.push_back(std::move(handle));
        // The hooks above are read once: a source installed later is not subscribed, since this
        // flag skips the block from now on.
        isInited = true;
    }
    co_await Vell::NextFrame();
}

QuickAndroidState::~QuickAndroidState() {
    for (const auto& handle : _handles)
        if (handle) handle->Unregister();
}

// The keys are dropped, so a value is known by its position alone. The flag is needed because an
// empty first value leaves the line empty: "" and "a" must give ",a", not "a".
std::string QuickAndroidState::JoinReport(const StatsProperties& report) {
    std::string line;
    bool first = true;
    for (const auto& [key, value] : report) {
        if (!first) line += ',';
        line += ToText(value);
        first = false;
    }
    return line;
}

// Null properties or an unlisted name end the call silently. The line is joined before returning,
// so callers may pass a local map.
void QuickAndroidState::Track(std::string_view eventName, const StatsProperties* properties) {
    if (!properties || !_eventNames.ContainsKey(std::string(eventName))) return;
    Report(JoinReport(*properties)).Forget();
}

Vell::Task<void> QuickAndroidState::Report(std::string reportContent) {
    Vell::Log::Warning(reportContent);
    Vell::HttpRequest request;
    // The line after the address carries blanks, commas and outside text that
    // a query value cannot hold as they are.
    const std::string address = QuickAndroidStateReporter::LogServiceAddress();
    // Only the part after the address is escaped, which keeps the address usable as a URL. Maps
    // from the reporter start with that address; a line without it is sent unchanged.
    request.url = reportContent.starts_with(address)
                      ? address + EscapeDataString(std::string_view(reportContent).substr(address.size()))
                      : reportContent;
    (void)co_await Vell::Http::SendAsync(std::move(request));
}

// Sends the three first-run reports once per device. Startup has to come first: otherwise Track
// drops them while the flag is still set, and they are not sent again.
void QuickAndroidState::TrackActive() {
    if (GetDeviceActivate()) return;
    {
        const StatsProperties r = QuickAndroidStateReporter::ReportActivate();
        Track(activate, &r);
    }
    {
        const StatsProperties r = QuickAndroidStateReporter::ReportLoadsource();
        Track(loadsource, &r);
    }
    {
        const StatsProperties r = QuickAndroidStateReporter::ReportRegispage();
        Track(regispage, &r);
    }
    // Set once the reports are handed over, not once they have arrived.
    SetDeviceActivate();
}

void QuickAndroidState::TrackRegister(const void*) {
    {
        const StatsProperties r = QuickAndroidStateReporter::ReportRoleBuild();
        Track(rolebuild, &r);
    }
    {
        const StatsProperties r = QuickAndroidStateReporter::ReportRolepage();
        Track(rolepage, &r);
    }
    {
        const StatsProperties r = QuickAndroidStateReporter::ReportChoosez();
        Track(choosez, &r);
    }
    // The hook gets true after registration and false after login.
    if (const auto& hook = Environment().setGameRoleInfo) hook(true);
}

void QuickAndroidState::TrackLogin() {
    {
        // Building this report also records the login time that the logout report counts from.
        const StatsProperties r = QuickAndroidStateReporter::ReportLogin();
        Track(login, &r);
    }
    if (const auto& hook = Environment().setGameRoleInfo) hook(false);
}

void QuickAndroidState::TrackLogout() {
    {
        const StatsProperties r = QuickAndroidStateReporter::ReportLogout();
        Track(logout, &r);
    }
    if (const auto& hook = Environment().exitGame) hook();
}

void QuickAndroidState::TrackPay(const PayEventData& data) {
    const StatsProperties report = QuickAndroidStateReporter::ReportRecharge(data);
    Track(recharge, &report);
}

// Reached from the purchase event handler for any event that has a client transaction; its status
// is not looked at.
void QuickAndroidState::TrackChargeTry(const ChargeTryInfo& sender) {
    const StatsProperties report = QuickAndroidStateReporter::ReportChargetry(sender);
    Track(chargetry, &report);
}

void QuickAndroidState::RoleLevelUp(const HeroLevelChange* e) {
    if (!e) return;
    const StatsProperties report = QuickAndroidStateReporter::ReportLevelUp(e->orginLevel, e->targetLevel);
    Track(levelup, &report);
}

// IsAdd alone picks the report; OffsetCount is passed on with its sign unchanged.
void QuickAndroidState::TrackStick(const ItemCountChange* e) {
    if (!e) return;
    if (e->IsAdd) {
        const StatsProperties report = QuickAndroidStateReporter::ReportAcquire(e->OffsetCount, e->Reason);
        Track(acquire, &report);
    } else {
        const StatsProperties report = QuickAndroidStateReporter::ReportMoneycost(e->OffsetCount, e->Reason);
        Track(moneycost, &report);
    }
}

// A victory is written as "0" and a defeat as "1". Without a hero the name is empty and the skill
// unset, but both fields keep their place.
void QuickAndroidState::ChapterChallangeResult(const ChapterResult* e) {
    if (!e) return;
    std::optional<BattleHeroNames> hero;
    if (const auto& battleHero = Environment().battleHero) hero = battleHero();
    const StatsProperties report = QuickAndroidStateReporter::ReportPvefight(
        e->ChallengeChapterID, e->IsVictory ? "0" : "1", hero ? hero->name : std::string(),
        hero ? hero->skill : std::nullopt);
    Track(pvefight, &report);
}

bool QuickAndroidState::GetDeviceActivate() {
    // An unset key reads as 0, so a new device counts as not activated.
    return PlayerPrefs::GetInt(DeviceActivateKey, 0) == 1;
}

void QuickAndroidState::SetDeviceActivate() {
    PlayerPrefs::SetInt(DeviceActivateKey, 1);
    // Saved at once, because the next run relies on the flag to skip the first-run reports.
    PlayerPrefs::Save();
}

}  // namespace Oru::App::Stats
