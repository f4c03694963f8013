/*
 * Answers questions about the installed package and passes a few actions on to the Android host
 * class, handing it the player's current activity. Two things are shared between calls: the
 * channel, read once and then kept, and the account-switch handler. Both live in one State that an
 * engine reset puts back to its defaults, so afterwards the channel is read again and the handler
 * has to be installed again.
 */
#include "Oru/App/Native/PluginBridgeService.h"

#include <charconv>

#include "Oru/App/Settings/AppPreferences.h"
#include "Oru/App/Stats/StatsSettings.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Application.h"
#include "Vell/Platform/Native/NativeHost.h"

namespace Oru::App {
namespace {

struct State {
    ::Oru::GameChannel gameChannel = ::Oru::GameChannel_None;
    // Kept apart from the value because None is also a result of a finished read.
    bool hasGetChannel = false;
    std::function<void()> switchLogin;
};

State& S() {
    static State* s = [] {
        auto* p = new State();
        // The hook assigns over the object and never replaces it, so references already handed out
        // stay valid.
        Vell::Engine::AddResetHook([p] { *p = State(); });
        return p;
    }();
    return *s;
}

bool IsBlank(std::string_view s) {
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
    return true;
}

Vell::NativeValue CurrentActivity() {
    return Vell::Native::Host().GetStatic(Stats::Settings().nativePlayerClass, "currentActivity");
}

}  // namespace

::Oru::GameChannel PluginBridgeService::ParseChannel(std::string_view text) {
    ::Oru::GameChannel value{};
    const std::string prefixed = "GameChannel_" + std::string(text);
    // Text with an underscore is not tried as a name, so one that already carries the prefix falls
    // through to the number parse and ends as None.
    if (!text.empty() && text.find('_') == std::string_view::npos &&
        ::Oru::GameChannel_Parse(prefixed, &value))
        return value;
    int number = 0;
    const char* end = text.data() + text.size();
    const char* begin = text.data();
    // from_chars takes a minus sign but no plus, so one plus is skipped: "+7" gives 7, and "+"
    // alone gives None.
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, number);
    // The whole text must be used up: "12" becomes value 12 even if no member has it, while "12a"
    // or a number too large for int gives None.
    if (begin != end && ec == std::errc() && ptr == end) return static_cast<::Oru::GameChannel>(number);
    return ::Oru::GameChannel_None;
}

std::string PluginBridgeService::ChannelName(::Oru::GameChannel channel) {
    if (::Oru::GameChannel_IsValid(channel)) {
        const std::string& full = ::Oru::GameChannel_Name(channel);
        return full.substr(std::string_view("GameChannel_").size());
    }
    return std::to_string(static_cast<int>(channel));
}

::Oru::GameChannel PluginBridgeService::GetChannel() {
    State& s = S();
    if (s.hasGetChannel) return s.gameChannel;
    const Vell::NativeValue activity = CurrentActivity();
    const Vell::NativeValue args[] = {activity};
    const Vell::NativeValue text = Vell::Native::Host().CallStatic(kAndroidUtil, "getChannel", args);
    const std::string* str = std::get_if<std::string>(&text);
    s.gameChannel = str ? ParseChannel(*str) : ::Oru::GameChannel_None;
    // Set last, so a host call that throws leaves the channel unread and the next call tries
    // again.
    s.hasGetChannel = true;
    return s.gameChannel;
}

std::string PluginBridgeService::GetVersion() {
    const std::string& v = Settings::AppPreferences::Instance().general.appVersion;
    if (!v.empty() && !IsBlank(v)) return v;
    return Vell::Application::version();
}

void PluginBridgeService::ExitGame() {
    Vell::Application::Quit();
}

// Returns the stored handler itself: assigning to it installs one, assigning nullptr removes it.
std::function<void()>& PluginBridgeService::SwitchLoginHandler() {
    return S().switchLogin;
}

void PluginBridgeService::SwitchLogin() {
    // A copy: the switch may install a new handler while it runs.
    if (const std::function<void()> f = S().switchLogin)
        f();
    else
        Vell::Log::Warning("the native side asked for an account switch before the game installed one");
}

bool PluginBridgeService::JoinQQGroup(const std::string& key, const std::string& uid) {
    (void)uid;
    const Vell::NativeValue args[] = {CurrentActivity(), key};
    return Vell::NativeAs<bool>(Vell::Native::Host().CallStatic(kAndroidUtil, "joinQQGroup", args));
}

Vell::Ref<Vell::Texture2D> PluginBridgeService::GenQRCode(const std::string& content, int pixelsPerModule,
                                                          Vell::QrErrorCorrection level) {
    return Vell::Texture2D::FromPixels(Vell::QrCode::Generate(content, pixelsPerModule, level));
}

Vell::Task<std::pair<bool, std::string>> PluginBridgeService::SensitiveWordCheck(std::string content,
                                                                                 std::string openid) {
    (void)content;
    (void)openid;
    co_await Vell::NextFrame();
    co_return std::pair<bool, std::string>{true, std::string()};
}

void PluginBridgeService::CreateWXGameClubButton(Vell::Vector3 worldPos, Vell::Vector2 size) {
    (void)worldPos;
    (void)size;
}

}  // namespace Oru::App
