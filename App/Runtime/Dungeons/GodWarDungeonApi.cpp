/*
 * Turns each tower action into one protobuf request and sends it to its own endpoint through
 * ApiBase. Arguments are copied into the message unchecked, so ids, indexes and slots must be
 * right before they get here. The class remembers nothing between calls, and the caller's callback
 * is moved on with the request.
 */
#include "App/Runtime/Dungeons/GodWarDungeonApi.h"

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Endpoints.h"

namespace App::Runtime::Dungeons {

namespace E = Oru::Endpoints;
using Oru::App::ReplyCallback;

void GodWarDungeonApi::ChangeGodWarDungeonCheats(std::span<const std::int32_t> cheats,
                                                 ReplyCallback callBack) {
    ::Client::ChangeGodWarDungeonCheatsRequest req;
    // The span is copied into the message, so the caller's list need only live until this call
    // returns. An empty span sends an empty list.
    req.mutable_cheats()->Add(cheats.begin(), cheats.end());
    Send(E::kChangeGodWarDungeonCheats, req, std::move(callBack));
}

void GodWarDungeonApi::ChangeGodWarDungeonSkills(std::span<const std::int32_t> skills,
                                                 ReplyCallback callBack) {
    ::Client::ChangeGodWarDungeonSkillsRequest req;
    req.mutable_skills()->Add(skills.begin(), skills.end());
    Send(E::kChangeGodWarDungeonSkills, req, std::move(callBack));
}

void GodWarDungeonApi::FastChallengeGodWarDungeon(ReplyCallback callBack) {
    // The request has no fields set: which floor is meant is not part of the message.
    Send(E::kFastChallengeGodWarDungeon, ::Client::FastChallengeGodWarDungeonRequest(), std::move(callBack));
}

void GodWarDungeonApi::GiveUpSelectEnhance(ReplyCallback callBack) {
    Send(E::kGiveUpSelectEnhance, ::Client::GiveUpEnhanceRequest(), std::move(callBack));
}

void GodWarDungeonApi::SelectEnhance(std::int32_t id, std::int32_t replaceEnhance, std::int32_t slot,
                                     ReplyCallback callBack) {
    ::Client::SelectEnhanceRequest req;
    req.set_id(id);
    // All three values are set on every call, including a zero, so the caller decides what each
    // one holds.
    req.set_replaceenhance(replaceEnhance);
    req.set_slot(slot);
    Send(E::kSelectEnhance, req, std::move(callBack));
}

void GodWarDungeonApi::EnterNewDay(ReplyCallback callBack) {
    Send(E::kGodWarDungeonEnterNewDay, ::Client::GodWarDungeonTimeChangeRequest(), std::move(callBack));
}

void GodWarDungeonApi::Challenge(ReplyCallback callBack) {
    Send(E::kChallengeGodWarDungeon, ::Client::ChallengeGodWarDungeonRequest(), std::move(callBack));
}

void GodWarDungeonApi::ReceiveTokenReward(std::int32_t rewardid, std::int32_t rewardIndex,
                                          ReplyCallback callBack) {
    ::Client::ReceiveGodwarDungeonGrowthFundRewardRequest req;
    // The reward id goes out in the field called tokenid; the index is passed unchanged beside it.
    req.set_tokenid(rewardid);
    req.set_index(rewardIndex);
    Send(E::kReceiveGodwarDungeonGrowthFundReward, req, std::move(callBack));
}

void GodWarDungeonApi::QuickReceiveGodwarDungeonGrowthFund(ReplyCallback callBack) {
    Send(E::kQuickReceiveGodwarDungeonGrowthFundReward,
         ::Client::QuickReceiveGodwarDungeonGrowthFundRewardRequest(), std::move(callBack));
}

}  // namespace App::Runtime::Dungeons
