/*
 * Packs dungeon ids and outcomes into protobuf requests and passes each to Send with its endpoint
 * constant. The methods keep no state and read no reply: the caller's callback is moved on to
 * Send, so handling the answer is left to the caller.
 */
#include "App/Runtime/Dungeons/DungeonCombatApi.h"
#include "App/Protobuf/Endpoints.h"

#include <utility>

namespace App::Runtime::Dungeons {

using Oru::App::ReplyCallback;

void DungeonCombatApi::ArtifactDungeonChallenge(std::int32_t ArtifactDungeonLevelId, ReplyCallback callback) {
    ::Client::ArtifactDungeonChallengeRequest req;
    req.set_artifactdungeonlevelid(ArtifactDungeonLevelId);
    Send(Oru::Endpoints::kArtifactDungeonChallenge, req, std::move(callback));
}

void DungeonCombatApi::ArtifactDungeonChallengeResult(std::int32_t ArtifactDungeonLevelId, bool IsSuccess,
                                                      ReplyCallback callback) {
    ::Client::ArtifactDungeonChallengeResultRequest req;
    req.set_artifactdungeonlevelid(ArtifactDungeonLevelId);
    // The outcome travels as a flag, so a loss can be reported as well as a win.
    req.set_issuccess(IsSuccess);
    Send(Oru::Endpoints::kArtifactDungeonChallengeResult, req, std::move(callback));
}

// Takes no outcome: the message carries the dungeon id alone, so a caller cannot tell a loss from
// a win through it.
void DungeonCombatApi::GodWarDungeonChallengeResult(std::int32_t dungeonId, ReplyCallback callback) {
    ::Client::GodWarDungeonBattleResultRequest req;
    req.set_dungeonid(dungeonId);
    Send(Oru::Endpoints::kGodWarDungeonChallengeResult, req, std::move(callback));
}

void DungeonCombatApi::LavaSecretDungeonChallengeResult(std::int32_t dungeonId, ReplyCallback callback) {
    ::Client::LavaSecretDungeonChallengeRequest req;
    req.set_dungeonid(dungeonId);
    Send(Oru::Endpoints::kLavaSecretDungeonChallengeResult, req, std::move(callback));
}

}  // namespace App::Runtime::Dungeons
