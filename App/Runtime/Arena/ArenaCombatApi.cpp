/*
 * Packs the arguments of an arena challenge, or of its result, into a protobuf request and passes
 * it with the matching endpoint to the inherited Send. Nothing is checked or stored here; the
 * outcome reaches the caller through the callback.
 */
#include "App/Runtime/Arena/ArenaCombatApi.h"
#include "App/Protobuf/Endpoints.h"

#include <utility>

namespace App::Runtime::Arena {

using Oru::App::ReplyCallback;

void ArenaCombatApi::ArenaChallenge(std::int64_t challengeArenaID, bool isRefreshChallengePlayerData,
                                    ReplyCallback callback) {
    ::Client::ArenaChallengeRequest req;
    req.set_challengearenaid(challengeArenaID);
    req.set_isrefreshchallengeplayerdata(isRefreshChallengePlayerData);
    Send(Oru::Endpoints::kArenaChallenge, req, std::move(callback));
}

void ArenaCombatApi::ArenaChallengeResult(bool IsVictory, std::int64_t SelfArenaID,
                                          std::int64_t ChallengeArenaID, bool IsRevenge,
                                          ReplyCallback callback) {
    ::Client::ArenaChallengeResultRequest req;
    req.set_isvictory(IsVictory);
    req.set_selfarenaid(SelfArenaID);
    req.set_challengearenaid(ChallengeArenaID);
    req.set_isrevenge(IsRevenge);
    // The request is a local filled just before sending, and the callback is moved, so neither can
    // be used after this call.
    Send(Oru::Endpoints::kArenaChallengeResult, req, std::move(callback));
}

}  // namespace App::Runtime::Arena
