/*
 * Turns each call into a protobuf request and hands it to Send with the matching endpoint constant
 * and the caller's callback. The methods keep nothing between calls, so they need no particular
 * order on this side. Arguments go into the request as given, without a range check.
 */
#include "App/Runtime/Dungeons/ArtifactDungeonApi.h"

#include <utility>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Endpoints.h"

namespace App::Runtime::Dungeons {

using Oru::App::ReplyCallback;
namespace E = Oru::Endpoints;

namespace {

// Appends without clearing, so it relies on a freshly made message. Order and duplicates are kept:
// level 3 with ids 7, 7, 2 gives three entries in that order. An empty span leaves only the level
// id.
void Fill(::App::ArtifactDungeonPrepareData& data, std::int32_t levelId, std::span<const std::int32_t> ids) {
    data.set_dungeonlevelid(levelId);
    for (const std::int32_t id : ids) data.add_spreparedatas(id);
}

}  // namespace

void ArtifactDungeonApi::RefreshArtifactDungeonShop(ReplyCallback callback) {
    Send(E::kRefreshArtifactDungeonShop, ::Client::RefreshArtifactDungeonShopRequest(), std::move(callback));
}

void ArtifactDungeonApi::ExchnageArtifactDungeonShopItem(std::int32_t ArtifactDungeonid,
                                                         std::int32_t ShopItemid, ReplyCallback callback) {
    ::Client::ExchnageArtifactDungeonShopItemRequest req;
    req.set_artifactdungeonid(ArtifactDungeonid);
    req.set_shopitemid(ShopItemid);
    Send(E::kExchnageArtifactDungeonShopItem, req, std::move(callback));
}

void ArtifactDungeonApi::ReceiveArtifactDungeonTokenReward(std::int32_t ArtifactDungeonTokenRewardID,
                                                           std::int32_t ArtifactDungeonTokenRewardIndex,
                                                           ReplyCallback callback) {
    ::Client::ReceiveArtifactDungeonTokenRewardRequest req;
    req.set_artifactdungeontokenrewardid(ArtifactDungeonTokenRewardID);
    req.set_artifactdungeontokenrewardindex(ArtifactDungeonTokenRewardIndex);
    Send(E::kReceiveArtifactDungeonTokenReward, req, std::move(callback));
}

// Unlike the single claim above, this request carries no id or index, so the choice of rewards is
// not made here.
void ArtifactDungeonApi::QuickReceiveArtifactDungeonTokenReward(ReplyCallback callback) {
    Send(E::kQuickReceiveArtifactDungeonTokenReward,
         ::Client::QuickReceiveArtifactDungeonTokenRewardRequest(), std::move(callback));
}

void ArtifactDungeonApi::RecordArtifactDungeonPrepareCheats(std::int32_t DungeonLevelid,
                                                            std::span<const std::int32_t> Cheatsids,
                                                            ReplyCallback callback) {
    ::Client::RecordArtifactDungeonPrepareCheatsRequest req;
    // The mutable accessor creates the nested message, so it is present in the request even when
    // there are no ids. Fill copies the ids, so the span need only live until this call returns.
    Fill(*req.mutable_cheatsprepare(), DungeonLevelid, Cheatsids);
    Send(E::kRecordArtifactDungeonPrepareCheats, req, std::move(callback));
}

void ArtifactDungeonApi::RecordArtifactDungeonPrepareSkill(std::int32_t DungeonLevelid,
                                                           std::span<const std::int32_t> Skillids,
                                                           ReplyCallback callback) {
    ::Client::RecordArtifactDungeonPrepareSkillRequest req;
    // The payload has the same type as the cheats record; the field it sits in and the endpoint
    // tell the two apart.
    Fill(*req.mutable_skillprepare(), DungeonLevelid, Skillids);
    Send(E::kRecordArtifactDungeonPrepareSkill, req, std::move(callback));
}

void ArtifactDungeonApi::UpdateArtifactDungeonTokenData(ReplyCallback callback) {
    Send(E::kUpdateArtifactDungeonTokenData, ::Client::UpdateArtifactDungeonTokenDataRequest(),
         std::move(callback));
}

void ArtifactDungeonApi::RefreshArtifactDungeonTime(ReplyCallback callBack) {
    Send(E::kRefreshArtifactDungeonTime, ::Client::RefreshArtifactDungeonTimeRequest(), std::move(callBack));
}

}  // namespace App::Runtime::Dungeons
