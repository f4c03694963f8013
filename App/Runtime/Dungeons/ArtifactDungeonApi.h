#pragma once
#include <cstdint>
#include <span>

#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Dungeons {

// The artifact dungeon's shop, battle-token, pick and day-mark requests. Every reply goes to the callback
// of its request; the virtual calls let a test answer in place of the transport.
class ArtifactDungeonApi : public Oru::App::ApiBase {
public:
    virtual ~ArtifactDungeonApi() = default;
    virtual void RefreshArtifactDungeonShop(Oru::App::ReplyCallback callback);
    virtual void ExchnageArtifactDungeonShopItem(std::int32_t ArtifactDungeonid, std::int32_t ShopItemid,
                                                 Oru::App::ReplyCallback callback);
    virtual void ReceiveArtifactDungeonTokenReward(std::int32_t ArtifactDungeonTokenRewardID,
                                                   std::int32_t ArtifactDungeonTokenRewardIndex,
                                                   Oru::App::ReplyCallback callback);
    virtual void QuickReceiveArtifactDungeonTokenReward(Oru::App::ReplyCallback callback);
    virtual void RecordArtifactDungeonPrepareCheats(std::int32_t DungeonLevelid,
                                                    std::span<const std::int32_t> Cheatsids,
                                                    Oru::App::ReplyCallback callback);
    virtual void RecordArtifactDungeonPrepareSkill(std::int32_t DungeonLevelid,
                                                   std::span<const std::int32_t> Skillids,
                                                   Oru::App::ReplyCallback callback);
    virtual void UpdateArtifactDungeonTokenData(Oru::App::ReplyCallback callback);
    virtual void RefreshArtifactDungeonTime(Oru::App::ReplyCallback callBack);
};

}  // namespace App::Runtime::Dungeons
