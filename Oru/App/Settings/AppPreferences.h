#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Vell/Assets/ScriptableAsset.h"
#include "Vell/Async/Task.h"
#include "Vell/Core/Ref.h"

namespace Oru::App::Settings {

struct GeneralSettings {
    std::int32_t targetFrameRate = 30;
    bool runInBackground = true;
    bool multiTouchEnabled = false;
    std::string appIdentifier;
    // When blank, the application's own version string is used.
    std::string appVersion;
};

struct ServerSettings {
    bool enableProdServer = true;
    bool enableDynamicServer = true;
    std::string devServerUrl;
    std::string stgServerUrl;
    std::string prodServerUrl;
    std::string dynamicServerlUrl;
};

struct TapTapSettings {
    std::string clientId;
};

struct AdSettings {
    std::string toponAppIdForAndroid;
    std::string toponAppKeyForAndroid;
    std::optional<std::vector<std::string>> toponRewardVideoIdsForAndroid;
    std::string toponAppIdForIos;
    std::string toponAppKeyForIos;
    std::optional<std::vector<std::string>> toponRewardVideoIdsForIos;
    std::string wechatRewardVideoId;
    std::string byteRewardVideoId;
};

// Only the analytics keys something here reads; the back ends' other keys
// would be secrets shipped for nothing.
struct StatsSettings {
    std::int32_t tdPriceUnitRatio = 1;
    std::string numeriUrl;
    std::string numeriAppIdForAndroid;
    std::string numeriSecretKeyForAndroid;
    std::string oeAppIdForAndroid;
};

struct StatsSettingsItem {
    std::string appIdentifier;
    StatsSettings stats;
};

struct PaySettings {
    std::string wechatAppId;
    std::string universalLink;
    std::string alipayAppId;
    std::string wechatMiniGameOfferId;
    std::string wechatMiniGameZoneId = "1";
    bool isWechatMiniGameSandbox = false;
};

struct MiscSettings {
    std::string qqGroupAndroidKey;
    std::string qqGroupIosKey;
    std::string qqGroupIosUid;
};

// Keys that guard what the client keeps on the device. Kept out of the code:
// the shipped asset carries them.
struct SecuritySettings {
    // The password of the stored account record and of the local save.
    std::string encryptionKey;
};

// The application's build configuration, the settings asset at the catalog
// address "AppPreferences".
class AppPreferences : public Vell::ScriptableAsset {
public:
    GeneralSettings general;
    ServerSettings server;
    TapTapSettings taptap;
    AdSettings ad;
    std::optional<std::vector<StatsSettingsItem>> stats;
    PaySettings pay;
    MiscSettings misc;
    SecuritySettings security;

    // Absent fields keep their defaults; a field of the wrong kind throws
    // FormatError naming it.
    void FromJson(const nlohmann::json& json) override;

    // Loads the asset and holds it, replacing an earlier one. A missing asset
    // fails the task and keeps the one held before.
    static Vell::Task<void> Init();
    // Throws "AppPreferences is null" before Init has finished.
    static AppPreferences& Instance();
    static bool IsLoaded();
    // Runs on every loaded asset before it is held: the desktop run points
    // the server addresses at the play server it started beside the game.
    static void AdjustOnLoad(std::function<void(AppPreferences&)> adjust);
    // Installs an instance directly (tests, tools).
    static void SetInstance(Vell::Ref<AppPreferences> instance);

    // The analytics entry of the running application, or null (with the
    // error logged).
    const StatsSettings* Stats() const;
};

}  // namespace Oru::App::Settings
