#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/BattleTokenQueries.h"
#include "App/Runtime/Common/Queries/DungeonQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "App/Runtime/Dungeons/ArtifactDungeonApi.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Async/Timer.h"

namespace google::protobuf {
class Message;
}

namespace App::Runtime::Dungeons {

class ArtifactDungeonModel;

// What the system shows outside the feature; a test replaces it.
struct ArtifactDungeonSystemHooks {
    std::function<void(const std::string& text)> Toast;
};

// Keeps the artifact dungeon in step with the server (the weekly shop reset, the day mark and the token
// period, checked every frame), checks and sends exchanges and token claims, and stores the picks.
class ArtifactDungeonSystem final : public Oru::Core::Architecture::AbstractSystem,
                                    public Common::ICommonBattleTokenSystem,
                                    public Common::IClearData,
                                    public Common::IArtifactDungeonQueries {
public:
    // Least seconds between two shop refreshes and between two token-period requests.
    static constexpr std::int32_t kTimeOffset = 60;
    // Failed sync replies in a row after which the syncs stop.
    static constexpr std::int32_t kMaxExceptionCount = 10;

    ArtifactDungeonSystem();
    ~ArtifactDungeonSystem() override;

    // The login start state; anything else is ignored.
    void GetArtifactDungeonData(const google::protobuf::Message* o);
    // One frame of `deltaSeconds` real time.
    void Update(float deltaSeconds);
    // The pushes, as the transport delivers them.
    void UpdateArtifactDungeonTokenData(const google::protobuf::Message& o);
    void BuyArtifactDungeonTokonReward(const google::protobuf::Message& o);
    void OnTrialReelChange(std::int64_t obj);

    void ExchnageArtifactDungeonShopItem(std::int32_t ArtifactDungeonid, std::int32_t ShopItemid);
    void ReceiveTokenReward(std::int32_t ArtifactDungeonTokenRewardID,
                            std::int32_t ArtifactDungeonTokenRewardIndex) override;
    void QuickReceiveTokenReward() override;
    bool IsAritfactdungeonTokenReward() const override;
    Panel GetLevelAndToIndexAndPrecess() const override;
    // Null is no list. The skills are reduced in place to the ids of hero skills.
    void RecordArtifactDungeonPrepareCheats(std::int32_t Dungeonid,
                                            const std::vector<std::int32_t>* Cheatsids);
    void RecordArtifactDungeonPrepareSkills(std::int32_t Dungeonid, std::vector<std::int32_t>* Skillids);
    bool DungeonIsUnlock(std::int32_t dungeonId) const override;

    void ClearData() override;

    // Set while the token screen is shown: the period is not renewed under it.
    bool IsTokenView = false;
    std::int32_t ExceptionCount() const { return _exceptionCount; }

    // Replaces the endpoint, for tests that answer in place of the server.
    void SetApi(std::unique_ptr<ArtifactDungeonApi> api) { _artifactDungeonApi = std::move(api); }

    ArtifactDungeonSystemHooks Hooks;

protected:
    void OnInit() override;

private:
    std::int32_t PassHighestChapter() const;
    bool FeatureOpen() const;
    bool HasOpenReward(std::int32_t tokenId) const;
    void RefreshArtifactDungeonShop();
    void UpdateArtifactDungeonTokenData();
    void RefreshArtifactDungeonTime();
    void SendTokenClaimEvents() const;
    // A sync reply's outcome for the failure count.
    void CountSync(bool ok);

    ArtifactDungeonModel* _artifactDungeonModel = nullptr;
    std::unique_ptr<ArtifactDungeonApi> _artifactDungeonApi;
    Vell::Timer _timer;
    bool _isRefreshShopData = false;
    bool _isUpdateTokenData = false;
    float _timeStep = 1;
    float _refreshShopDataTimeOffset = kTimeOffset;
    float _updateTokenDataTimeOffset = kTimeOffset;
    std::int32_t _exceptionCount = 0;
    Common::Subscriptions subscriptions_;
    Common::ItemManager::ValueListener trialReelListener_;
    bool registered_ = false;
    // Callbacks and listeners that outlive the system find it gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace App::Runtime::Dungeons
