/*
 * Gathers event names as compile-time constants, plus a lookup from tutorial step id to event
 * name. The texts are what a provider receives when a constant is passed to StatsService::Track,
 * so editing one changes the reported event, while renaming a member does not.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Oru::App::Stats {

// The framework's own event names.
struct TrackEvent {
    // StatsService::OnHide uses this text twice, as the event name and as the key of the duration
    // inside it.
    static constexpr std::string_view OnlineTime = "online_time";
    static constexpr std::string_view GameStart = "game_start";
    static constexpr std::string_view CheckUpdate = "check_update";
    static constexpr std::string_view UpdateStart = "update_start";
    static constexpr std::string_view UpdateDone = "update_done";
    static constexpr std::string_view StartLoading = "start_loading";
    static constexpr std::string_view SdkStart = "sdk_start";
    static constexpr std::string_view GameNotice = "game_notice";
    static constexpr std::string_view GetServerList = "get_server_list";
    static constexpr std::string_view Register = "register";
    // The text is not always the member's name in lower case: Login and Logout carry a "game_"
    // prefix, while Register has none. Take the constant instead of building the text.
    static constexpr std::string_view Login = "game_login";
    static constexpr std::string_view Logout = "game_logout";
    static constexpr std::string_view EnterGame = "enter_game";
    static constexpr std::string_view RoleNew = "role_new";
    static constexpr std::string_view Purchase = "purchase";
    static constexpr std::string_view AdRequest = "ad_request";
    static constexpr std::string_view AdLoad = "ad_load";
    static constexpr std::string_view AdShow = "ad_show";
    static constexpr std::string_view AdClose = "ad_close";
    static constexpr std::string_view AdRewards = "ad_rewards";
    static constexpr std::string_view GameAddiction = "game_addiction";
    static constexpr std::string_view NextDayOpen = "next_day_open";
    // The numbered series runs from 2 to 7 without a gap; there is no constant for day 1.
    static constexpr std::string_view Retention2d = "retention_2d";
    static constexpr std::string_view Retention3d = "retention_3d";
    static constexpr std::string_view Retention4d = "retention_4d";
    static constexpr std::string_view Retention5d = "retention_5d";
    static constexpr std::string_view Retention6d = "retention_6d";
    static constexpr std::string_view Retention7d = "retention_7d";

    // The event of a reported tutorial step ("guide_01" to "guide_13"); a step
    // outside the table reports nothing.
    static std::optional<std::string_view> GuideStep(std::int32_t stepId);
};

}  // namespace Oru::App::Stats
