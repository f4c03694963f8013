#pragma once
#include <cstdint>
#include <memory>

namespace App::Runtime::Common {

// The items a tutorial step hands out. The client never grants them: the
// server grants a step's reward once per account when it records the step's
// guide group as completed (the hero level-up group as soon as its overlay
// opens), and the bag follows its item pushes. Steps call this so that the
// place of each grant stays visible.
class TutorialRewardApi {
public:
    virtual ~TutorialRewardApi() = default;
    virtual void GrantStepReward(std::int32_t step, std::int32_t itemId, std::int64_t count) = 0;

    static TutorialRewardApi& Instance();
    // Tests put a recorder in its place.
    static void SetInstance(std::unique_ptr<TutorialRewardApi> api);
};

// Sends nothing: the grant is the server's.
class ServerCheckedTutorialReward final : public TutorialRewardApi {
public:
    void GrantStepReward(std::int32_t step, std::int32_t itemId, std::int64_t count) override;
};

}  // namespace App::Runtime::Common
