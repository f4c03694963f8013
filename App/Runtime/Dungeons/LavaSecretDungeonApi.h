#pragma once
#include <cstdint>
#include <span>

#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Dungeons {

// The lava secret dungeon's service. A floor's result goes through the
// combat service; a test takes the requests at ApiBase::Send.
class LavaSecretDungeonApi : public Oru::App::ApiBase {
public:
    void ChangeCheats(std::span<const std::int32_t> cheats, Oru::App::ReplyCallback callBack);
    void ChangeSkills(std::span<const std::int32_t> skills, Oru::App::ReplyCallback callBack);
    void ReceiveReward(std::int32_t id, Oru::App::ReplyCallback callBack);
    void Challenge(Oru::App::ReplyCallback callBack);
    void ReceiveTokenReward(std::int32_t rewardid, std::int32_t rewardIndex,
                            Oru::App::ReplyCallback callBack);
    void QuickReceiveGrowthFund(Oru::App::ReplyCallback callBack);
};

}  // namespace App::Runtime::Dungeons
