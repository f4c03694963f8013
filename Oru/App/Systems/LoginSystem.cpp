/*
 * Runs the login flow and keeps the account record in PlayerPrefs, enciphered under the configured
 * key. A StartLoginEvent drops the old record and opens the SDK login; the SDK result is verified
 * with the server, turned into a LoginReq and passed to Login. Login stores the record before it
 * sends LoginSuccessEvent, because the handler of that event reads the record back for the user
 * id, the daily report and the first scene. The decoded record, its cipher and the event handles
 * share one state object, which an engine reset empties.
 */
#include "Oru/App/Systems/LoginSystem.h"

#include <fmt/format.h>
#include <charconv>
#include <memory>

#include "Oru/App/Api/FunctionApi.h"
#include "Oru/App/Api/ServiceApis.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Native/AntiAddictionService.h"
#include "Oru/App/Native/PluginBridgeService.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/App/Pay/QuickAndroidSDKManager.h"
#include "Oru/App/Scenes/SceneSetting.h"
#include "Oru/App/Settings/AppPreferences.h"
#include "Oru/App/Stats/StatsService.h"
#include "Oru/App/Stats/TrackEvent.h"
#include "Oru/App/Storage/SaveCipher.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/Storage/PlayerPrefs.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"

namespace Oru::App::Systems {
namespace {

using Core::Storage::PlayerPrefs;
using Core::Utils::TimeUtil;

// The decoded record is a cache over the stored text, and aesKey is the key the current cipher was
// built from, kept so that a changed key can be noticed.
struct State {
    std::optional<Systems::UserInfo> userInfo;
    std::unique_ptr<Storage::SaveCipher> aes;
    std::string aesKey;
    bool registered = false;
    std::vector<Core::EventSystems::UnregisterHandle> handles;
};

State& S() {
    // Allocated once and never freed, so references from S() stay valid; a reset assigns a fresh
    // State into the same object, which also lets RegisterHandlers run again.
    static State* s = [] {
        auto* p = new State();
        // The global bus is cleared by the same reset.
        Vell::Engine::AddResetHook([p] { *p = State(); });
        return p;
    }();
    return *s;
}

// The cipher of the record, made on first need with the configured key;
// null (with the error logged) when the build configures none.
Storage::SaveCipher* Aes() {
    State& s = S();
    // The settings are looked at only once loaded; before that the key counts as empty and callers
    // get null.
    const std::string key = Settings::AppPreferences::IsLoaded()
                                ? Settings::AppPreferences::Instance().security.encryptionKey
                                : "";
    if (key.empty()) {
        Vell::Log::Error("The account record's key is not configured (security.encryptionKey)");
        return nullptr;
    }
    // The cipher is rebuilt when the configured key differs from the one it was made with. State
    // owns it, so callers use the pointer at once and don't keep it.
    if (!s.aes || s.aesKey != key) {
        s.aes = std::make_unique<Storage::SaveCipher>(key);
        s.aesKey = key;
    }
    return s.aes.get();
}

// True for the empty string as well, since the loop then finds nothing to object to.
bool IsBlank(std::string_view s) {
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
    return true;
}

void Track(std::string_view name) {
    if (auto stats = Stats::StatsService::Instance(); stats.IsAlive()) stats->Track(name);
}

// Shows an alert whose single button quits the game. It stays open on confirm, so the player
// cannot get past it to a half-finished login. Without a current dialog service nothing is shown.
void ShowQuitAlert(std::string content) {
    AlertParam p;
    p.content = std::move(content);
    p.onlyOneButton = true;
    p.btnConfirmText = "退出游戏";
    p.dontCloseOnConfirm = true;
    p.btnConfirmCallback = [] { PluginBridgeService::ExitGame(); };
    if (IAppDialogs* d = AppDialogs::Current()) d->ShowAlert(std::move(p));
}

// Seconds since the epoch of the last daily report; older builds kept it as a float.
double ReadReportTime() {
    const std::string text = PlayerPrefs::GetString(LoginSystem::REPORT_TIME_KEY, "");
    std::int64_t v = 0;
    if (!text.empty()) {
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // The whole text must be a number: "1700000000" is taken, while "17.5" stops at the dot
        // and falls through to the float entry, as does a number too large for 64 bits.
        if (ec == std::errc() && ptr == text.data() + text.size()) return static_cast<double>(v);
    }
    return static_cast<double>(PlayerPrefs::GetFloat(LoginSystem::REPORT_TIME_KEY, 0.0f));
}

}  // namespace

std::optional<Systems::UserInfo> LoginSystem::UserInfo() {
    // The key is checked before the cache, so deleting "Oru.Login" is enough to make the record
    // absent even while a decoded copy is still in memory.
    if (!PlayerPrefs::HasKey(LOGIN_KEY)) return std::nullopt;
    State& s = S();
    if (!s.userInfo) {
        Storage::SaveCipher* aes = Aes();
        // A missing key leaves the stored text untouched, unlike a failed decode, so the record
        // can be read once the settings are loaded.
        if (!aes) return std::nullopt;
        const std::string stored = PlayerPrefs::GetString(LOGIN_KEY, "");
        try {
            // Deciphering and parsing both happen inside the try, so a wrong key and malformed
            // JSON end in the same handler. The cache is assigned only when both succeed.
            s.userInfo = Systems::UserInfo::FromJson(aes->DecodeString(stored));
        } catch (const std::exception& e) {
            // One unreadable record must not break every request head.
            Vell::Log::Error(std::string("The stored account record cannot be read and is set aside: ") +
                             e.what());
            PlayerPrefs::SetString(std::string(LOGIN_KEY) + ".corrupt", stored);
            PlayerPrefs::DeleteKey(LOGIN_KEY);
            PlayerPrefs::Save();
            return std::nullopt;
        }
    }
    return s.userInfo;
}

void LoginSystem::SaveLoaderInfo(const std::optional<Systems::UserInfo>& info) {
    if (!info) return;
    Storage::SaveCipher* aes = Aes();
    // Without a key the record is not stored at all rather than in the clear.
    if (!aes) return;
    PlayerPrefs::SetString(LOGIN_KEY, aes->EncodeString(info->ToJson()));
    PlayerPrefs::Save();
    // The cache is replaced together with the stored text, so the next UserInfo() returns this
    // record without deciphering it.
    S().userInfo = info;
}

void LoginSystem::SaveLoaderInfo(const ::Oru::LoginReply& loginReply) {
    Systems::UserInfo info;
    info.userId = loginReply.userid();
    info.authId = loginReply.authid();
    info.unionId = loginReply.unionid();
    info.authSource = loginReply.authsource();
    info.createAt = loginReply.createat();
    info.accessToken = loginReply.tokendata().accesstoken();
    SaveLoaderInfo(std::optional<Systems::UserInfo>(std::move(info)));
}

void LoginSystem::RegisterHandlers() {
    State& s = S();
    if (s.registered) return;
    s.registered = true;
    auto& bus = Core::EventSystems::TypeEventSystem::Global();
    // Handlers are plain calls while the steps are coroutines, so each one is started detached
    // with Forget() and the sender does not wait for it.
    s.handles.push_back(bus.Register<Events::StartLoginEvent>(
        [](const Events::StartLoginEvent&) { OnStartLogin().Forget(); }));
    s.handles.push_back(bus.Register<Events::LoginSuccessEvent>(
        [](const Events::LoginSuccessEvent& e) { OnLoginSuccess(e.isNewUser).Forget(); }));
}

std::string LoginSystem::ErrorCodeText(int errCode) {
    if (::Oru::ErrorCode_IsValid(errCode)) {
        const std::string& full = ::Oru::ErrorCode_Name(static_cast<::Oru::ErrorCode>(errCode));
        // Cuts the enum's common prefix, so ErrorCode_Fail becomes "Fail".
        return full.substr(std::string_view("ErrorCode_").size());
    }
    return std::to_string(errCode);
}

Vell::Task<void> LoginSystem::InitSDK() {
    Track(Stats::TrackEvent::SdkStart);
    co_return;
}

Vell::Task<void> LoginSystem::OnStartLogin() {
    Track(Stats::TrackEvent::GetServerList);
    co_await InitSDK();
    // With the record gone, the Login call that follows the SDK result finds no access token and
    // takes the register branch.
    PlayerPrefs::DeleteKey(LOGIN_KEY);
    auto sdk = Pay::QuickAndroidSDKManager::Instance();
    // Set before Login() is called, so that a result arriving at once already finds its listener.
    sdk->loginListener = [](const Pay::QuickAndroidLoginResult& result) {
        OnSdkLogin(std::optional<Pay::QuickAndroidLoginResult>(result)).Forget();
    };
    sdk->Login();
}

Vell::Task<void> LoginSystem::OnSdkLogin(std::optional<Pay::QuickAndroidLoginResult> result) {
    if (!result || !result->isSuc) {
        ShowQuitAlert("登录失败");
        co_return;
    }
    auto verify = co_await Api::QuickAndroidApi::Instance().VerifyAccount(result->sdkUserID, result->token);
    // No reply at all and a reply with an error code are treated alike: the account is unverified
    // and no login request is sent.
    if (!verify || verify->errcode() != 0) {
        ShowQuitAlert("登录失败");
        co_return;
    }
    ::Oru::LoginReq req;
    req.set_authsource(::Oru::AuthSource_Quick_Android);
    // Joins channel and SDK user, so equal user ids from two channels stay distinct: channel 12
    // with user "abc" gives "12_abc".
    req.set_authid(fmt::format("{0}_{1}", result->channelID, result->sdkUserID));
    Login(std::move(req), true).Forget();
}

// Chooses the request by the stored record: with a non-blank access token it logs in, without one
// it registers if allowed, and otherwise it fails locally. The returned bool is true only after
// the record was handed to SaveLoaderInfo and LoginSuccessEvent was sent.
Vell::Task<bool> LoginSystem::Login(::Oru::LoginReq req, bool allowRegister) {
    Api::ReplyPart<::Oru::Result> result;
    Api::ReplyPart<::Oru::LoginReply> reply;
    const std::optional<Systems::UserInfo> stored = UserInfo();
    if (stored && stored->accessToken && !IsBlank(*stored->accessToken)) {
        std::tie(result, reply) = co_await Api::UserApi::Instance().Login(std::move(req));
    } else if (allowRegister) {
        std::tie(result, reply) =
            co_await Api::UserApi::Instance().Register(std::make_shared<::Oru::LoginReq>(std::move(req)));
    } else {
        // No request is sent here; a made-up failed result lets this case share the error handling
        // below.
        auto local = std::make_shared<::Oru::Result>();
        local->set_errcode(::Oru::ErrorCode_Fail);
        local->set_errmsg("信息错误");
        result = local;
    }
    // A reply without its result, or a success without the account, is no login.
    const int errCode =
        result ? static_cast<int>(result->errcode()) : static_cast<int>(::Oru::ErrorCode_Fail);
    // A zero code without an account is reported as ErrorCode_Fail, so the alert never names
    // success as the error. Past this check both result and reply are set.
    if (errCode != 0 || !reply) {
        Core::EventSystems::TypeEventSystem::Global().Send(Events::LoginFailureEvent{});
        ShowQuitAlert(fmt::format("{0}: {1}", ErrorCodeText(errCode != 0 ? errCode : ::Oru::ErrorCode_Fail),
                                  result ? result->errmsg() : std::string()));
        co_return false;
    }
    // A reply without its time would set the server clock to 1970 under every day check.
    if (result->timestamp() > 0) TimeUtil::SetServerTime(static_cast<double>(result->timestamp()));
    // A frozen account stops before the record is saved, and neither login event is sent for it.
    if (reply->isfreezing()) {
        ShowQuitAlert(fmt::format("账号（{0}）已冻结", reply->userid()));
        co_return false;
    }
    SaveLoaderInfo(*reply);
    Core::EventSystems::TypeEventSystem::Global().Send(Events::LoginSuccessEvent{reply->isnewuser()});
    co_return true;
}

// Registration is not allowed on this path, so it succeeds only with a stored access token. The
// openid is merely checked for content; the request is sent as the caller built it.
Vell::Task<bool> LoginSystem::ReLogin(bool suc, std::string openid, ::Oru::LoginReq req) {
    if (!suc) {
        ShowQuitAlert("登录失败");
        co_return false;
    }
    if (openid.empty() || IsBlank(openid)) {
        ShowQuitAlert("openid获取失败");
        co_return false;
    }
    co_return co_await Login(std::move(req), false);
}

void LoginSystem::ReportEvent() {
    // Counted on every call; the daily limit below covers only the retention events.
    if (auto stats = Stats::StatsService::Instance(); stats.IsAlive()) stats->TrackLogin();
    const double last = ReadReportTime();
    const double now = TimeUtil::DateTimeToUnixTime(TimeUtil::UtcNow());
    // Both times are epoch seconds, but the days compared are local ones. With no earlier report
    // the last time is 0, in 1970, so the first run goes on.
    if (TimeUtil::IsLocalSameDay(last, now)) return;
    // Whole seconds as text: a float would move a report near midnight into another day.
    PlayerPrefs::SetString(REPORT_TIME_KEY, std::to_string(static_cast<std::int64_t>(now)));
    PlayerPrefs::Save();
    const std::optional<Systems::UserInfo> info = UserInfo();
    const double createAt = info ? static_cast<double>(info->createAt) : 0.0;
    // Only spans 2 to 7 send an event, and 2 sends two. The report time is already saved by now,
    // so a second login on the same day cannot send them again.
    switch (TimeUtil::GetCrossDaysSpan(createAt, now, false)) {
        case 2:
            Track(Stats::TrackEvent::Retention2d);
            Track(Stats::TrackEvent::NextDayOpen);
            break;
        case 3:
            Track(Stats::TrackEvent::Retention3d);
            break;
        case 4:
            Track(Stats::TrackEvent::Retention4d);
            break;
        case 5:
            Track(Stats::TrackEvent::Retention5d);
            break;
        case 6:
            Track(Stats::TrackEvent::Retention6d);
            break;
        case 7:
            Track(Stats::TrackEvent::Retention7d);
            break;
        default:
            break;
    }
}

Vell::Task<void> LoginSystem::OnLoginSuccess(bool isNewUser) {
    Track(Stats::TrackEvent::Login);
    if (isNewUser) {
        if (auto stats = Stats::StatsService::Instance(); stats.IsAlive()) stats->TrackRegister();
        Track(Stats::TrackEvent::RoleNew);
    }
    const std::optional<Systems::UserInfo> info = UserInfo();
    const std::string userId = info ? std::to_string(info->userId) : std::string();
    PluginBridgeService::InitBugly(userId);
    bool started = false;
    // The callback sets a flag in this coroutine's frame, and the loop below holds the flow, frame
    // by frame, until that happens. Reporting and scene loading therefore wait for this service.
    AntiAddictionService::Instance().Startup(userId, info && info->authSource == ::Oru::AuthSource_TapTap,
                                             [&started] { started = true; });
    while (!started) co_await Vell::NextFrame();
    ReportEvent();
    Track(Stats::TrackEvent::EnterGame);
    const bool transition = co_await Api::FunctionApi::Instance().OpenTransitionGame();
    auto setting = Scenes::SceneSetting::Instance();
    const std::string scene =
        transition ? setting->transitionSceneAddressableName : setting->entrySceneAddressableName;
    auto handle = Core::Manager::ResManager::LoadSceneAsync(scene, Vell::LoadSceneMode::Single, true, 100);
    co_await handle;
}

}  // namespace Oru::App::Systems
