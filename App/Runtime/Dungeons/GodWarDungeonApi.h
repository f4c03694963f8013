#pragma once
#include <cstdint>
#include <span>

#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Dungeons {

// The god-war tower's service. A battle's result goes through the combat
// service, not here; a test takes the requests at ApiBase::Send.
class GodWarDungeonApi : public Oru::App::ApiBase {
public:
    void ChangeGodWarDungeonCheats(std::span<const std::int32_t> cheats, Oru::App::ReplyCallback callBack);
    void ChangeGodWarDungeonSkills(std::span<const std::int32_t> skills, Oru::App::ReplyCallback callBack);
    void FastChallengeGodWarDungeon(Oru::App::ReplyCallback callBack);
    void GiveUpSelectEnhance(Oru::App::ReplyCallback callBack);
    void SelectEnhance(std::int32_t id, std::int32_t replaceEnhance, std::int32_t slot,
                       Oru::App::ReplyCallback callBack);
    // The reply is applied through the day-change subscription.
    void EnterNewDay(Oru::App::ReplyCallback callBack);
    void Challenge(Oru::App::ReplyCallback callBack);
    void ReceiveTokenReward(std::int32_t rewardid, std::int32_t rewardIndex,
                            Oru::App::ReplyCallback callBack);
    void QuickReceiveGodwarDungeonGrowthFund(Oru::App::ReplyCallback callBack);
};

}  // namespace App::Runtime::Dungeons
