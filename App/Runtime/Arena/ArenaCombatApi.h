/*
 * Declares the two arena battle calls, a challenge and the report of its result, as thin wrappers
 * over ApiBase that each take a callback for the reply.
 */
#pragma once
#include <cstdint>

#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Arena {

// The battle service's arena challenges and results.
class ArenaCombatApi : public Oru::App::ApiBase {
public:
    void ArenaChallenge(std::int64_t challengeArenaID, bool isRefreshChallengePlayerData,
                        Oru::App::ReplyCallback callback);
    void ArenaChallengeResult(bool IsVictory, std::int64_t SelfArenaID, std::int64_t ChallengeArenaID,
                              bool IsRevenge, Oru::App::ReplyCallback callback);
};

}  // namespace App::Runtime::Arena
