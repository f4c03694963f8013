#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/DungeonQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonApi.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace google::protobuf {
class Message;
}

namespace App::Runtime::Dungeons {

class LavaSecretDungeonModel;

struct LavaSecretDungeonSystemHooks {
    std::function<void(const std::string& text)> Toast;
};

// The lava dungeon's progress outside its battles: the floor rewards and
// the growth fund. Local checks come first so that only requests that can
// succeed are sent.
class LavaSecretDungeonSystem final : public Oru::Core::Architecture::AbstractSystem,
                                      public Common::IClearData,
                                      public Common::ICommonGrowthFundSystem,
                                      public Common::ILavaSecretDungeonQueries {
public:
    LavaSecretDungeonSystem();

    void ClearData() override;

    void ReceiveReward(std::int32_t id);
    bool HaveRewardCanReceive() const override;
    bool IsGrowthFundReward() const override;

    void QuickReceiveTokenReward() override;
    void ReceiveTokenReward(std::int32_t RewardId, std::int32_t RewardIndex) override;
    std::int32_t GetToIndex() const override;

    // The fund-bought push; other messages are ignored.
    void BuyLavaSecretDungeonGrowthFundReward(const google::protobuf::Message& message);

    // Replaces the endpoint, for tests that answer in place of the server.
    void SetApi(std::unique_ptr<LavaSecretDungeonApi> api) { _api = std::move(api); }
    LavaSecretDungeonApi& Api() { return *_api; }

    LavaSecretDungeonSystemHooks Hooks;

protected:
    void OnInit() override;

private:
    bool HasOpenReward(std::int32_t rowId) const;
    void SendClaimEvents() const;

    LavaSecretDungeonModel* _model = nullptr;
    std::unique_ptr<LavaSecretDungeonApi> _api;
    Common::Subscriptions subscriptions_;
    // Replies that arrive after this system is gone find it expired.
    std::shared_ptr<LavaSecretDungeonSystem*> self_ = std::make_shared<LavaSecretDungeonSystem*>(this);
};

}  // namespace App::Runtime::Dungeons
