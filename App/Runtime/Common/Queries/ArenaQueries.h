#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "Oru/Core/Architecture/Rules.h"
#include "Oru/Core/UI/UIViewParam.h"

namespace App {
class ArenaPlayerBattleInfoData;
}
namespace google::protobuf {
template <typename T>
class RepeatedPtrField;
}

// What the other features and the shared services read of the arena.
// The feature registers its system or model in the game architecture under
// these interfaces as well; while it is not registered an interface is
// missing, which the readers take as "nothing to show".
namespace App::Runtime::Common {

using Oru::Core::Architecture::IUtility;

class IArenaQueries : public IUtility {
public:
    virtual bool IsContentDayReeward() const = 0;
    virtual bool IsContentWeekReeward() const = 0;
    virtual bool IsArenaTokenReward() const = 0;
};

// The arena's screens for features that link to them.
class IArenaOpener : public IUtility {
public:
    // The arena's own entry, with its unlock check and toast; true once it opens.
    virtual bool OpenArenaView() = 0;
    // The leaderboard screen on one board.
    virtual void OpenLeaderboard(std::int32_t leaderboardType) = 0;
};

// The player's combat power from the local models, computed at each call.
class IPlayerPowerQueries : public IUtility {
public:
    virtual std::int64_t CalcPlayerPower() = 0;
};

// The arena's result was taken and its rankings refreshed.
struct ArenaChallengeResultEvent {};

// Both sides' faces while a challenge is answered.
struct ArenaMatchViewParams : Oru::Core::UI::UIViewParam {
    std::string Name1;
    std::string Name2;
    std::int32_t Head1 = 0;
    std::int32_t Head2 = 0;
    // True once the challenge's reply has come, whatever it said.
    std::function<bool()> WaitAct;
    // Enters the duel; a refused challenge enters nothing.
    std::function<void()> Callback;
};

// The arena as the combat preparation's challenge and result reach it.
class IArenaCombat : public IUtility {
public:
    // The match screen's faces: the player's own ranking entry and the
    // opponent's, a revenge's from the battle history.
    virtual void MatchFaces(std::int64_t ChallengeArenaid, bool IsRevenge,
                            ArenaMatchViewParams& match) const = 0;
    virtual bool IsContentBattleData(std::int64_t ChallengeArenaid, bool IsRevenge) const = 0;
    virtual void SetTokenChallengeCount(std::int32_t count) = 0;
    // The reply's loadouts taken and the duel entered; `entered` runs once it is.
    virtual void UpdateBattleDataAndEnterBattle(
        std::int64_t ChallengeArenaid,
        const google::protobuf::RepeatedPtrField<::App::ArenaPlayerBattleInfoData>& arenaPlayerBattleDatas,
        bool IsRevenge, std::function<void()> entered) = 0;
    // The running duel is a revenge.
    virtual bool IsRevengeDuel() const = 0;
    // The arena's own state after a taken result; `completion` runs once it is refreshed.
    virtual void ArenaChallengeResult(std::function<void()> completion) = 0;
};

}  // namespace App::Runtime::Common
