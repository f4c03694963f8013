#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Oru/Core/EventSystems/IUnregister.h"

namespace Oru::App::Stats {

// The analytics settings this layer reads. The settings asset will fill them;
// until then the defaults below stand. Signing secrets are configuration and
// stay empty here.
struct StatsSettings {
    // Signed statistics service.
    std::string numeriUrl = "https://stats.oru-game.com/v1";
    std::string numeriAppIdForAndroid;
    std::string numeriSecretKeyForAndroid;
    // Channel providers.
    std::int32_t tdPriceUnitRatio = 1;
    std::string oeAppIdForAndroid;
    // Channel state log service and ad-conversion endpoints.
    std::string stateLogUrl = "http://log.oru-game.com";
    std::string adClueRelayUrl = "https://clue.oru-game.com/";
    std::string adConversionUrl = "https://analytics.oceanengine.com/api/v2/conversion";
    // The client version reported in logs; the application's version when blank.
    std::string version;
    // The native class whose static field "currentActivity" is the running activity.
    std::string nativePlayerClass = "oru.app.GamePlayer";
    // The application's product name, sent to the ad-attribution relay.
    std::string productName = "oru";
};

// One report through the server's U8 channel endpoint.
struct U8Report {
    std::optional<std::string> u8UserId;
    std::string eventType;
    std::string payAmount;
    std::string orderId;
    std::string serverId;
    std::string extension;
};

// A hero's level change, an item count change and a chapter result, as the
// game's events carry them.
struct HeroLevelChange {
    std::int32_t orginLevel = 0;
    std::int32_t targetLevel = 0;
};
struct ItemCountChange {
    bool IsAdd = false;
    std::int64_t OffsetCount = 0;
    std::optional<std::string> Reason;
};
struct ChapterResult {
    std::int32_t ChallengeChapterID = 0;
    bool IsVictory = false;
};
struct BattleHeroNames {
    std::string name;
    std::optional<std::string> skill;  // none when the hero has no exclusive skill
};

// What analytics needs from layers built elsewhere (the stored account, the
// channel SDK, the item bag, the server). Each default answers "nothing yet".
struct StatsEnvironment {
    // The stored account's user id and auth id; nullopt with no stored account
    // (the auth id also when the stored record has none).
    std::function<std::optional<std::int64_t>()> userId;
    std::function<std::optional<std::string>()> authId;
    // The channel SDK's login channel id; nullopt before its login.
    std::function<std::optional<std::int32_t>()> sdkChannelId;
    // The count and table name of the item the state log reports as total.
    std::function<std::int64_t(std::int32_t itemId)> itemCount;
    std::function<std::optional<std::string>(std::int32_t itemId)> itemName;
    // Hands every item count change to the sink until the handle is released.
    std::function<Core::EventSystems::UnregisterHandle(std::function<void(const ItemCountChange&)>)>
        itemChanges;
    // The same for every chapter result, where the game sends them.
    std::function<Core::EventSystems::UnregisterHandle(std::function<void(const ChapterResult&)>)>
        chapterResults;
    // The battle hero's display name and the name of its first exclusive
    // skill; nullopt with no battle hero.
    std::function<std::optional<BattleHeroNames>()> battleHero;
    // The device's own IPv4 address; the host lookup when unset.
    std::function<std::optional<std::string>()> localIPv4;
    // The distribution channel as its member name ("TapTap", "DouYin").
    std::function<std::string()> gameChannelName;
    // Sends one report through the server's U8 endpoint; the reply is ignored.
    std::function<void(const U8Report&)> u8Report;
    // Role records handed to the channel SDKs.
    std::function<void(bool isNewRole)> setGameRoleInfo;
    std::function<void()> exitGame;
};

// The process's settings and environment, back to their defaults for each test.
StatsSettings& Settings();
StatsEnvironment& Environment();

}  // namespace Oru::App::Stats
