/*
 * Turns each call for the lava secret dungeon into one protobuf request and hands it to ApiBase's
 * Send with its endpoint constant. The caller's callback is moved along untouched, so whoever
 * calls must handle a failed reply. Nothing is checked, remembered or merged here: two equal calls
 * make two requests, and ids and indexes go out as given.
 */
#include "App/Runtime/Dungeons/LavaSecretDungeonApi.h"

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Endpoints.h"

namespace App::Runtime::Dungeons {

namespace E = Oru::Endpoints;
using Oru::App::ReplyCallback;

void LavaSecretDungeonApi::ChangeCheats(std::span<const std::int32_t> cheats, ReplyCallback callBack) {
    ::Client::ChangeLavaSecretDungeonCheatsRequest req;
    // The span is copied into the message before Send, so the caller's list only has to live until
    // this call returns. An empty span sends an empty list.
    req.mutable_cheats()->Add(cheats.begin(), cheats.end());
    Send(E::kChangeLavaSecretDungeonCheats, req, std::move(callBack));
}

void LavaSecretDungeonApi::ChangeSkills(std::span<const std::int32_t> skills, ReplyCallback callBack) {
    ::Client::ChangeLavaSecretDungeonSkillsRequest req;
    req.mutable_skills()->Add(skills.begin(), skills.end());
    Send(E::kChangeLavaSecretDungeonSkills, req, std::move(callBack));
}

void LavaSecretDungeonApi::ReceiveReward(std::int32_t id, ReplyCallback callBack) {
    ::Client::ReceiveLavaSecretRewardRequest req;
    req.set_id(id);
    Send(E::kReceiveLavaSecretReward, req, std::move(callBack));
}

void LavaSecretDungeonApi::Challenge(ReplyCallback callBack) {
    Send(E::kChallengeLavaSecretDungeon, ::Client::ChallengeLavaSecretDungeonRequest(), std::move(callBack));
}

void LavaSecretDungeonApi::ReceiveTokenReward(std::int32_t rewardid, std::int32_t rewardIndex,
                                              ReplyCallback callBack) {
    ::Client::ReceiveLavaSecretDungeonGrowthFundRewardRequest req;
    req.set_tokenid(rewardid);
    req.set_index(rewardIndex);
    Send(E::kReceiveLavaSecretDungeonGrowthFundReward, req, std::move(callBack));
}

void LavaSecretDungeonApi::QuickReceiveGrowthFund(ReplyCallback callBack) {
    Send(E::kQuickReceiveLavaSecretDungeonGrowthFundReward,
         ::Client::QuickReceiveLavaSecretDungeonGrowthFundRewardRequest(), std::move(callBack));
}

}  // namespace App::Runtime::Dungeons
