#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Oru/Core/Architecture/Rules.h"

namespace Oru::App::Ads {

// Rewarded video ads, so that the game never depends on an ad SDK.
class IAd : public Oru::Core::Architecture::IUtility {
public:
    using RewardCallback = std::function<void(bool)>;
    using Callback = std::function<void()>;

    virtual void InitSDK() = 0;
    virtual void ClearAdCache() = 0;
    // onReward, when set, runs exactly once with whether the reward is earned.
    virtual void ShowVideoAd(RewardCallback onReward, std::string adPlacementId, std::string adName,
                             Callback onPlay, Callback onClick) = 0;
    // Empty when the provider knows no placements.
    virtual std::optional<std::vector<std::string>> GetPlacementIds() = 0;

    // The process-wide provider; a DefaultAd until one is set.
    static std::shared_ptr<IAd> Current();
    static void SetCurrent(std::shared_ptr<IAd> provider);
};

// Shows nothing and grants the reward at once.
class DefaultAd final : public IAd {
public:
    void InitSDK() override {}
    void ClearAdCache() override {}
    void ShowVideoAd(RewardCallback onReward, std::string adPlacementId, std::string adName, Callback onPlay,
                     Callback onClick) override;
    std::optional<std::vector<std::string>> GetPlacementIds() override { return std::nullopt; }
};

// A provider whose videos end when the test says so.
class FakeAd final : public IAd {
public:
    enum class Outcome { Reward, NoReward, Hold };
    struct Shown {
        std::string adPlacementId;
        std::string adName;
    };

    void InitSDK() override { ++initCount; }
    void ClearAdCache() override { ++clearCount; }
    void ShowVideoAd(RewardCallback onReward, std::string adPlacementId, std::string adName, Callback onPlay,
                     Callback onClick) override;
    std::optional<std::vector<std::string>> GetPlacementIds() override { return placementIds; }

    // Ends the oldest held video; false when none is held.
    bool Finish(bool rewarded);

    Outcome outcome = Outcome::Reward;
    std::optional<std::vector<std::string>> placementIds;
    std::vector<Shown> shown;
    int initCount = 0;
    int clearCount = 0;

private:
    std::vector<RewardCallback> held_;
};

}  // namespace Oru::App::Ads
