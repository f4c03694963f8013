/*
 * Parses the application's settings asset and keeps the one in use. FromJson fills an asset
 * section by section through the Read overloads. Init loads the asset, runs the AdjustOnLoad
 * callback on it and stores it in Held, where Instance and IsLoaded look. The callback therefore
 * has to be set before the load finishes to have an effect on it. Both statics are cleared on an
 * engine reset.
 */
#include "Oru/App/Settings/AppPreferences.h"

#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"

namespace Oru::App::Settings {
namespace {

Vell::Ref<AppPreferences>& Held() {
    static Vell::Ref<AppPreferences> instance = [] {
        // The hook is added once, when the static is first made, and lets go of the asset on a
        // reset.
        Vell::Engine::AddResetHook([] { Held().Reset(); });
        return Vell::Ref<AppPreferences>{};
    }();
    return instance;
}

std::function<void(AppPreferences&)>& Adjust() {
    static std::function<void(AppPreferences&)> adjust = [] {
        Vell::Engine::AddResetHook([] { Adjust() = nullptr; });
        return std::function<void(AppPreferences&)>();
    }();
    return adjust;
}

// The argument is the dotted path, so a bad frame rate is reported as "general.targetFrameRate".
[[noreturn]] void WrongKind(const std::string& where) {
    throw Vell::FormatError("AppPreferences field \"" + where + "\" has a value of the wrong kind");
}

// Null counts as absent here and leaves the default; the bool and integer overloads below refuse
// it.
void Read(const nlohmann::json& j, const char* name, const std::string& at, std::string& v) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_string()) WrongKind(at + name);
    v = it->get<std::string>();
}
void Read(const nlohmann::json& j, const char* name, const std::string& at, bool& v) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (!it->is_boolean()) WrongKind(at + name);
    v = it->get<bool>();
}
void Read(const nlohmann::json& j, const char* name, const std::string& at, std::int32_t& v) {
    auto it = j.find(name);
    if (it == j.end()) return;
    // A number written with a fraction, even 30.0, is not an integer to the JSON library.
    if (!it->is_number_integer()) WrongKind(at + name);
    const auto n = it->get<std::int64_t>();
    // The range is tested in 64 bits before narrowing: 3000000000 exceeds 2147483647 and throws
    // instead of wrapping to a negative number.
    if (n < INT32_MIN || n > INT32_MAX) WrongKind(at + name);
    v = static_cast<std::int32_t>(n);
}
void Read(const nlohmann::json& j, const char* name, const std::string& at,
          std::optional<std::vector<std::string>>& v) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_array()) WrongKind(at + name);
    // Built aside and moved in once every element has proved to be a string. An empty array gives
    // an empty list, which differs from the unset optional left by an absent key.
    std::vector<std::string> out;
    for (const auto& e : *it) {
        if (!e.is_string()) WrongKind(at + name);
        out.push_back(e.get<std::string>());
    }
    v = std::move(out);
}

// The section object, or null when absent.
const nlohmann::json* Section(const nlohmann::json& j, const char* name) {
    // Null and absent sections are alike, so the section's fields keep their defaults; another
    // kind, such as an array, throws.
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return nullptr;
    if (!it->is_object()) WrongKind(name);
    return &*it;
}

// The text in at goes in front of the field name in errors, giving "stats[].stats.numeriUrl"; the
// entry's index is not reported.
void ReadStats(const nlohmann::json& j, const std::string& at, StatsSettings& s) {
    Read(j, "tdPriceUnitRatio", at, s.tdPriceUnitRatio);
    Read(j, "numeriUrl", at, s.numeriUrl);
    Read(j, "numeriAppIdForAndroid", at, s.numeriAppIdForAndroid);
    Read(j, "numeriSecretKeyForAndroid", at, s.numeriSecretKeyForAndroid);
    Read(j, "oeAppIdForAndroid", at, s.oeAppIdForAndroid);
}

// Registers the type from a static's initialiser; the comma expression supplies the bool to store.
[[maybe_unused]] const bool registered =
    (Vell::ScriptableAssetRegistry::Register<AppPreferences>("AppPreferences"), true);

}  // namespace

void AppPreferences::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) throw Vell::FormatError("AppPreferences is not a JSON object");
    // Read into a copy so that a bad field leaves this asset as it was.
    struct {
        // The members start from their types' defaults, not from this asset, so a second FromJson
        // resets whatever its JSON leaves out.
        GeneralSettings general;
        ServerSettings server;
        TapTapSettings taptap;
        AdSettings ad;
        std::optional<std::vector<StatsSettingsItem>> stats;
        PaySettings pay;
        MiscSettings misc;
        SecuritySettings security;
    } next;
    if (const auto* s = Section(json, "general")) {
        Read(*s, "targetFrameRate", "general.", next.general.targetFrameRate);
        Read(*s, "runInBackground", "general.", next.general.runInBackground);
        Read(*s, "multiTouchEnabled", "general.", next.general.multiTouchEnabled);
        Read(*s, "appIdentifier", "general.", next.general.appIdentifier);
        Read(*s, "appVersion", "general.", next.general.appVersion);
    }
    if (const auto* s = Section(json, "server")) {
        Read(*s, "enableProdServer", "server.", next.server.enableProdServer);
        Read(*s, "enableDynamicServer", "server.", next.server.enableDynamicServer);
        Read(*s, "devServerUrl", "server.", next.server.devServerUrl);
        Read(*s, "stgServerUrl", "server.", next.server.stgServerUrl);
        Read(*s, "prodServerUrl", "server.", next.server.prodServerUrl);
        Read(*s, "dynamicServerlUrl", "server.", next.server.dynamicServerlUrl);
    }
    if (const auto* s = Section(json, "taptap")) Read(*s, "clientId", "taptap.", next.taptap.clientId);
    if (const auto* s = Section(json, "ad")) {
        Read(*s, "toponAppIdForAndroid", "ad.", next.ad.toponAppIdForAndroid);
        Read(*s, "toponAppKeyForAndroid", "ad.", next.ad.toponAppKeyForAndroid);
        Read(*s, "toponRewardVideoIdsForAndroid", "ad.", next.ad.toponRewardVideoIdsForAndroid);
        Read(*s, "toponAppIdForIos", "ad.", next.ad.toponAppIdForIos);
        Read(*s, "toponAppKeyForIos", "ad.", next.ad.toponAppKeyForIos);
        Read(*s, "toponRewardVideoIdsForIos", "ad.", next.ad.toponRewardVideoIdsForIos);
        Read(*s, "wechatRewardVideoId", "ad.", next.ad.wechatRewardVideoId);
        Read(*s, "byteRewardVideoId", "ad.", next.ad.byteRewardVideoId);
    }
    // Stays unset when absent or null, which Stats reports differently from a list without a
    // match.
    if (auto it = json.find("stats"); it != json.end() && !it->is_null()) {
        if (!it->is_array()) WrongKind("stats");
        std::vector<StatsSettingsItem> items;
        for (const auto& e : *it) {
            if (!e.is_object()) WrongKind("stats[]");
            StatsSettingsItem item;
            Read(e, "appIdentifier", "stats[].", item.appIdentifier);
            // An entry without a stats section is kept with default stats.
            if (const auto* s = Section(e, "stats")) ReadStats(*s, "stats[].stats.", item.stats);
            items.push_back(std::move(item));
        }
        next.stats = std::move(items);
    }
    if (const auto* s = Section(json, "pay")) {
        Read(*s, "wechatAppId", "pay.", next.pay.wechatAppId);
        Read(*s, "universalLink", "pay.", next.pay.universalLink);
        Read(*s, "alipayAppId", "pay.", next.pay.alipayAppId);
        Read(*s, "wechatMiniGameOfferId", "pay.", next.pay.wechatMiniGameOfferId);
        Read(*s, "wechatMiniGameZoneId", "pay.", next.pay.wechatMiniGameZoneId);
        Read(*s, "isWechatMiniGameSandbox", "pay.", next.pay.isWechatMiniGameSandbox);
    }
    if (const auto* s = Section(json, "misc")) {
        Read(*s, "qqGroupAndroidKey", "misc.", next.misc.qqGroupAndroidKey);
        Read(*s, "qqGroupIosKey", "misc.", next.misc.qqGroupIosKey);
        Read(*s, "qqGroupIosUid", "misc.", next.misc.qqGroupIosUid);
    }
    if (const auto* s = Section(json, "security"))
        Read(*s, "encryptionKey", "security.", next.security.encryptionKey);
    // Nothing is left to parse from here on; the sections are moved over together after the last
    // check has passed.
    general = std::move(next.general);
    server = std::move(next.server);
    taptap = std::move(next.taptap);
    ad = std::move(next.ad);
    stats = std::move(next.stats);
    pay = std::move(next.pay);
    misc = std::move(next.misc);
    security = std::move(next.security);
}

Vell::Task<void> AppPreferences::Init() {
    Vell::Ref<AppPreferences> loaded =
        co_await Core::Manager::ResManager::LoadAssetAsync<AppPreferences>("AppPreferences");
    if (!loaded.IsSet()) throw Vell::Exception("AppPreferences could not be loaded");
    // Adjusted before it is held, so Instance does not hand out the asset half prepared.
    if (Adjust()) Adjust()(*loaded);
    Held() = loaded;
}

void AppPreferences::AdjustOnLoad(std::function<void(AppPreferences&)> adjust) {
    Adjust() = std::move(adjust);
}

// The reference belongs to the held asset, so do not keep it across a later Init, SetInstance or
// engine reset, which can release that asset.
AppPreferences& AppPreferences::Instance() {
    Vell::Ref<AppPreferences>& held = Held();
    if (!held.IsSet()) throw Vell::NullReferenceError("AppPreferences is null");
    return *held;
}

bool AppPreferences::IsLoaded() {
    return Held().IsSet();
}

void AppPreferences::SetInstance(Vell::Ref<AppPreferences> instance) {
    Held() = std::move(instance);
}

// The pointer leads into the stats vector and is good only until that vector is replaced.
const StatsSettings* AppPreferences::Stats() const {
    if (!stats) {
        Vell::Log::Error("StatsSettings don't exist");
        return nullptr;
    }
    // A lone entry is used without comparing its appIdentifier.
    if (stats->size() == 1) return &stats->front().stats;
    const StatsSettingsItem* found = nullptr;
    // The search goes on after a hit to catch duplicates: two entries for the same identifier
    // throw rather than let their order decide. An empty list falls through to the error below.
    for (const auto& item : *stats) {
        if (item.appIdentifier != general.appIdentifier) continue;
        if (found) throw Vell::InvalidOperationError("Sequence contains more than one matching element");
        found = &item;
    }
    if (!found) {
        Vell::Log::Error("Not found StatsSettings by: " + general.appIdentifier);
        return nullptr;
    }
    return &found->stats;
}

}  // namespace Oru::App::Settings
