/*
 * Declares the calls that send dungeon challenges and their results, each taking the values to
 * send and a callback for the reply. The class adds no data members, so an instance holds only
 * what ApiBase holds.
 */
#pragma once
#include <cstdint>

#include "App/Runtime/BattleModes/BattleShopCtrls.h"
#include "App/Runtime/BattleModes/ResultReplyWait.h"
#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Dungeons {

using BattleModes::kResultReplyWaitSeconds;

// The battle service's dungeon challenges and results.
class DungeonCombatApi : public Oru::App::ApiBase {
public:
    void ArtifactDungeonChallenge(std::int32_t ArtifactDungeonLevelId, Oru::App::ReplyCallback callback);
    void ArtifactDungeonChallengeResult(std::int32_t ArtifactDungeonLevelId, bool IsSuccess,
                                        Oru::App::ReplyCallback callback);
    void GodWarDungeonChallengeResult(std::int32_t dungeonId, Oru::App::ReplyCallback callback);
    void LavaSecretDungeonChallengeResult(std::int32_t dungeonId, Oru::App::ReplyCallback callback);
};

}  // namespace App::Runtime::Dungeons
