#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Oru/Core/Architecture/Rules.h"
#include "Oru/Core/Interface/ISetting.h"
#include "Vell/Assets/ScriptableAsset.h"
#include "Vell/Assets/Texture2D.h"
#include "Vell/Async/Task.h"
#include "Vell/Core/Ref.h"

// The cross-promotion source and its settings; the panel lives in GamePushView.
namespace Oru::App::GamePush::Runtime::Core {

// The promotion service's addresses, the built-in resource "GamePushSetting". Promoted icons are fetched
// only over https from the hosts of these addresses.
class GamePushSetting : public Vell::ScriptableAsset, public Oru::Core::Interface::ISetting {
public:
    std::string versionUrl = "https://gamepush.invalid/wx-pay/product-sdk-conf";
    std::string configUrl = "https://gamepush.invalid/cdn/conf";
    std::string resUrl = "https://gamepush.invalid/cdn/images";
    std::string productId;
    float scrollSpeed = 0.15f;

    void FromJson(const nlohmann::json& json) override;

    // Loaded on first use and held; the defaults above when the resource is missing.
    static Vell::Ref<GamePushSetting> Instance();
    // Whether an icon may be fetched from the address: https, and a host of one of the three addresses.
    bool IsAllowedResUrl(const std::string& url) const;
};

// One promoted game, as the promotion service describes it.
struct GamePushData {
    std::string pid, id, title, description, sort, icon, image, button, coins, count, appid, page, category,
        banner, ad_image, plan_number;
    nlohmann::json table;
    std::string platform, sex, audi, video_address, video_image, points_number, default_points_number,
        classify, city_show, city_hide, gender_tag, jump_url, openTimes, resUrl;
    // The downloaded icon, kept so that the record is fetched once.
    Vell::Ref<Vell::Texture2D> texture;
};

struct NavigationData {
    std::string appid;
    std::string path;
};

// Sent on the global bus when an entry is tapped.
struct GamePushItemClickedEvent {};

using GamePushList = std::vector<std::shared_ptr<GamePushData>>;

class IGamePush : public Oru::Core::Architecture::IUtility {
public:
    virtual Vell::Task<void> PullData() = 0;
    // None when the source holds no list.
    virtual std::optional<GamePushList> GetData() = 0;
    virtual void ClearRes() = 0;
    virtual void NavigateToMiniProgram(const NavigationData& data) = 0;

    // The process-wide source; a DefaultGamePush until one is set.
    static IGamePush& Current();
    static void SetCurrent(std::shared_ptr<IGamePush> source);
};

// No promotion service: ten empty entries that lead nowhere.
class DefaultGamePush final : public IGamePush {
public:
    Vell::Task<void> PullData() override;
    std::optional<GamePushList> GetData() override;
    void ClearRes() override {}
    void NavigateToMiniProgram(const NavigationData&) override {}
};

}  // namespace Oru::App::GamePush::Runtime::Core
