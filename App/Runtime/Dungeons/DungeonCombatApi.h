#pragma once
#include <cstdint>

#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Dungeons {

// A won dungeon battle waits this long (unscaled seconds) for its result's
// reply, past the transport's own connect and reply limits, and then shows
// its result without rewards: a lost reply never holds the player in battle.
inline constexpr float kResultReplyWaitSeconds = 60.0f;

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
